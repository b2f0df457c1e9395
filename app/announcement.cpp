#include "app/announcement.h"

#include <algorithm>

#include "app/text_between.h"
#include "app/web_access.h"
#include "app/web_addresses.h"

namespace skelvane {

AnsiText PageText(const rt::ByteSet& body) {
    const auto end = std::find(body.begin(), body.end(), 0);
    return AnsiText(body.begin(), end);
}

AnsiText AnnouncementMessageText(const AnsiText& page) {
    const AnsiText version = TextBetween(page, "版本头", "本尾");
    const AnsiText notes = TextBetween(page, "Ravel", "Lomra");
    return "最新公告：1000人上限补丁模型群：" + AnsiText(kAnnouncementGroupNumber) + "\r\n更新说明：" + version +
           "\r\n" + notes;
}

AnsiText FetchAnnouncementText() { return AnnouncementMessageText(PageText(WebAccess(AnnouncementPageAddress()))); }

}  // namespace skelvane
