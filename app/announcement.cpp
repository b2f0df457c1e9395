/*
 * Builds the announcement box text. The page body is cut at its first zero byte, and the text
 * between each of two marker pairs becomes the version and notes fields. Each field is shortened
 * to whole characters and both are joined after the fixed heading and group number.
 */
#include "app/announcement.h"

#include <algorithm>

#include "app/text_between.h"
#include "app/web_access.h"
#include "app/web_addresses.h"

namespace skelvane {
namespace {

// The leading whole characters of `text` that fit in kMaxAnnouncementFieldBytes.
AnsiText Capped(const AnsiText& text) {
    std::size_t end = 0;
    while (end < text.size()) {
        // A character that would cross the cap ends the field before it. With 4095 bytes taken and
        // a two-byte character next, next is 4097, so end stays 4095 and no character is split.
        const std::size_t next = end + rt::CharacterWidth(text, end);
        if (next > kMaxAnnouncementFieldBytes) break;
        end = next;
    }
    return text.substr(0, end);
}

}  // namespace

AnsiText PageText(const rt::ByteSet& body) {
    // A body with no zero byte is taken whole; an empty body gives empty text.
    const auto end = std::find(body.begin(), body.end(), 0);
    return AnsiText(body.begin(), end);
}

AnsiText AnnouncementMessageText(const AnsiText& page) {
    const AnsiText version = Capped(TextBetween(page, "版本头", "本尾"));
    const AnsiText notes = Capped(TextBetween(page, "Ravel", "Lomra"));
    return "最新公告：1000人上限补丁模型群：" + AnsiText(kAnnouncementGroupNumber) + "\r\n更新说明：" + version +
           "\r\n" + notes;
}

AnsiText FetchAnnouncementText() { return AnnouncementMessageText(PageText(WebAccess(AnnouncementPageAddress()))); }

}  // namespace skelvane
