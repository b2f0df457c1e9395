/*
 * Fetches preview pictures over one WinInet session that is shared until ReleasePreviewInternet,
 * following redirects by hand. It also splits a preview page body into its text and three fields
 * found between fixed markers.
 */
#include "app/preview_page.h"

#include <windows.h>
#include <wininet.h>

#include <cstring>

#include "app/text_between.h"
#include "app/url_parts.h"
#include "app/web_access.h"

namespace skelvane {
namespace {

HINTERNET g_internet = nullptr;

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

HINTERNET PreviewInternet() {
    if (!g_internet) {
        // Opens a direct connection with no proxy and sets the timeouts once on the new session. A
        // failed open is tried again on the next call.
        g_internet = InternetOpenA(kPreviewUserAgent, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
        if (g_internet) SetInternetTimeouts(g_internet);
    }
    return g_internet;
}

}  // namespace

PreviewPage ParsePreviewPage(const ByteSet& body) {
    PreviewPage page;
    const auto* bytes = reinterpret_cast<const char*>(body.data());
    // strnlen stops at the first zero byte or at the body's end, so a body with no zero still
    // gives all its bytes.
    page.pageText.assign(bytes, strnlen(bytes, body.size()));
    page.pictureAddress = TextBetween(page.pageText, "Mabel", "Dorrin");
    page.description = TextBetween(page.pageText, "Selwick", "Perrow");
    page.downloadAddress = TextBetween(page.pageText, "Tansy", "Lomrala");
    return page;
}

ByteSet FetchPreviewPicture(const AnsiText& address) {
    // The deadline starts counting now.
    return FetchPreviewPictureBefore(WebCallDeadlineFromNow(), address);
}

ByteSet FetchPreviewPictureBefore(TickTime deadline, const AnsiText& address) {
    if (!IsOpenableWebAddress(address)) return {};
    HINTERNET internet = PreviewInternet();
    if (!internet) return {};
    AnsiText url = address;
    // Redirects are followed here, at most kMaxRedirects and only to web
    // addresses: WinInet would follow a loop without end.
    for (int redirects = 0;; ++redirects) {
        HttpRequestPlan plan;
        plan.session = internet;
        plan.url = url;
        plan.flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_UI |
                     INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_AUTO_REDIRECT;
        if (StartsWithIgnoreCase(url, "https://")) plan.flags |= INTERNET_FLAG_SECURE;
        plan.maxBodyBytes = kMaxPreviewPictureBytes;
        const std::optional<HttpResponse> answer =
            ExchangeBefore(ExchangeKind::kPreviewPicture, deadline, std::move(plan));
        if (!answer || !answer->opened) return {};
        if (IsFollowedRedirect(static_cast<int>(answer->status), false) && !answer->location.empty()) {
            // redirects counts the redirects already followed, so with kMaxRedirects = n, the
            // redirect answer that arrives after n have been followed returns empty.
            if (redirects == kMaxRedirects) return {};
            std::optional<AnsiText> next = RedirectAddress(url, answer->location);
            if (!next) return {};
            url = std::move(*next);
            continue;
        }
        // Only a 200 answer whose body was read fully within the size limit is returned; any other
        // status gives an empty set.
        if (answer->status != 200 || answer->readFailed || answer->bodyTooLong) return {};
        return answer->body;
    }
}

void ReleasePreviewInternet() {
    if (g_internet) InternetCloseHandle(g_internet);
    // The handle is reset to null, so a later fetch opens a new session.
    g_internet = nullptr;
}

}  // namespace skelvane
