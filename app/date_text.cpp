#include "app/date_text.h"

#include <string>

namespace skelvane {

AnsiText DateText(const FILETIME& lastWrite) {
    FILETIME local{};
    SYSTEMTIME date{};
    if (!FileTimeToLocalFileTime(&lastWrite, &local) || !FileTimeToSystemTime(&local, &date)) return kEarliestDateText;
    return std::to_string(date.wYear) + "年" + std::to_string(date.wMonth) + "月" + std::to_string(date.wDay) + "日";
}

}  // namespace skelvane
