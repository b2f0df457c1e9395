#include "app/date_text.h"

#include <string>

namespace skelvane {

AnsiText DateText(const FILETIME& lastWrite) {
    FILETIME local{};
    SYSTEMTIME date{};
    // A time that is no time shows the earliest date in every zone: it is
    // refused before the zone's shift could wrap it round into a valid one.
    if (!FileTimeToSystemTime(&lastWrite, &date) || !FileTimeToLocalFileTime(&lastWrite, &local) ||
        !FileTimeToSystemTime(&local, &date))
        return kEarliestDateText;
    return std::to_string(date.wYear) + "年" + std::to_string(date.wMonth) + "月" + std::to_string(date.wDay) + "日";
}

}  // namespace skelvane
