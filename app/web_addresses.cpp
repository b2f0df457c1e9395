/*
 * Builds each page address by appending its fixed path to WebBase, which reads SKV_WEB_BASE again
 * on every call.
 */
#include "app/web_addresses.h"

#include <windows.h>

namespace skelvane {
namespace {

AnsiText Under(const char* path) { return WebBase() + path; }

}  // namespace

AnsiText WebBase() {
    char value[1024] = {};
    const DWORD length = GetEnvironmentVariableA(kWebBaseVariable, value, sizeof value);
    // A length of 0 means unset or empty. A length at or above the buffer size means the value did
    // not fit. Both fall back to the built-in base.
    AnsiText base = (length > 0 && length < sizeof value) ? AnsiText(value, length) : AnsiText(kBuiltInWebBase);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base.empty() ? AnsiText(kBuiltInWebBase) : base;
}

AnsiText AnnouncementPageAddress() { return Under(kAnnouncementPath); }
AnsiText PreviewPageAddress() { return Under(kPreviewPagePath); }
AnsiText ContactPageAddress() { return Under(kContactPagePath); }
AnsiText ModelSiteAddress() { return Under(kModelSitePath); }
AnsiText UpdatePageAddress() { return Under(kUpdatePagePath); }

}  // namespace skelvane
