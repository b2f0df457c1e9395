// The announcement page: fetched over HTTP, cut into its version and notes
// fields, and put into the text of the announcement box.
#pragma once

#include <cstddef>

#include "runtime/ansi_text.h"

namespace skelvane {

using rt::AnsiText;

inline constexpr char kAnnouncementTitle[] = "公告栏：";
// Each field of the page is shown up to this many bytes (whole characters):
// a box with megabytes of text would keep the program busy for minutes.
inline constexpr std::size_t kMaxAnnouncementFieldBytes = 4096;

// The page's bytes up to the first zero byte.
AnsiText PageText(const rt::ByteSet& body);
// The box text for a fetched page; empty fields when the markers are missing,
// each field cut to kMaxAnnouncementFieldBytes.
AnsiText AnnouncementMessageText(const AnsiText& page);
// Fetches the announcement page and returns the box text (its fixed parts
// alone when the page cannot be fetched).
AnsiText FetchAnnouncementText();

}  // namespace skelvane
