// Every web address and contact number the program uses, in one place.
//
// The built-in values are placeholders on a reserved name ("skelvane.example").
// The environment variable SKV_WEB_BASE, when set (for example to
// "http://127.0.0.1:8080"), replaces the scheme and host of every address, so
// tests and trial runs can serve the pages from a local server.
#pragma once

#include "runtime/ansi_text.h"

namespace skelvane {

using rt::AnsiText;

inline constexpr char kWebBaseVariable[] = "SKV_WEB_BASE";
inline constexpr char kBuiltInWebBase[] = "http://skelvane.example";

// Paths below the base.
inline constexpr char kAnnouncementPath[] = "/notice.html";
inline constexpr char kPreviewPagePath[] = "/preview.html";
inline constexpr char kContactPagePath[] = "/contact.html";
inline constexpr char kModelSitePath[] = "/models.html";
inline constexpr char kUpdatePagePath[] = "/update.html";

// The instant-messenger group named in the announcement box.
inline constexpr char kAnnouncementGroupNumber[] = "100000000";

// SKV_WEB_BASE without a trailing "/", or the built-in base when it is unset or empty.
AnsiText WebBase();

AnsiText AnnouncementPageAddress();
AnsiText PreviewPageAddress();
AnsiText ContactPageAddress();
AnsiText ModelSiteAddress();
AnsiText UpdatePageAddress();

}  // namespace skelvane
