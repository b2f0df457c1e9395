// The announcement page: fetched over HTTP, cut into its version and notes
// fields, and put into the text of the announcement box.
#pragma once

#include "runtime/ansi_text.h"

namespace skelvane {

using rt::AnsiText;

inline constexpr char kAnnouncementTitle[] = "公告栏：";

// The page's bytes up to the first zero byte.
AnsiText PageText(const rt::ByteSet& body);
// The box text for a fetched page; empty fields when the markers are missing.
AnsiText AnnouncementMessageText(const AnsiText& page);
// Fetches the announcement page and returns the box text (its fixed parts
// alone when the page cannot be fetched).
AnsiText FetchAnnouncementText();

}  // namespace skelvane
