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

class UrlHandle {
public:
    explicit UrlHandle(HINTERNET handle) : handle_(handle) {}
    ~UrlHandle() {
        if (handle_) InternetCloseHandle(handle_);
    }
    UrlHandle(const UrlHandle&) = delete;
    UrlHandle& operator=(const UrlHandle&) = delete;
    HINTERNET get() const { return handle_; }

private:
    HINTERNET handle_;
};

HINTERNET PreviewInternet() {
    if (!g_internet) {
        g_internet = InternetOpenA(kPreviewUserAgent, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
        if (g_internet) {
            DWORD connect = kConnectTimeoutMs, receive = kReceiveTimeoutMs;
            InternetSetOptionA(g_internet, INTERNET_OPTION_CONNECT_TIMEOUT, &connect, sizeof connect);
            InternetSetOptionA(g_internet, INTERNET_OPTION_RECEIVE_TIMEOUT, &receive, sizeof receive);
        }
    }
    return g_internet;
}

}  // namespace

PreviewPage ParsePreviewPage(const ByteSet& body) {
    PreviewPage page;
    const auto* bytes = reinterpret_cast<const char*>(body.data());
    page.pageText.assign(bytes, strnlen(bytes, body.size()));
    page.pictureAddress = TextBetween(page.pageText, "Mabel", "Dorrin");
    page.description = TextBetween(page.pageText, "Selwick", "Perrow");
    page.downloadAddress = TextBetween(page.pageText, "Tansy", "Lomrala");
    return page;
}

bool IsOpenableWebAddress(std::string_view address) {
    for (const char c : address)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    std::size_t rest = 0;
    if (StartsWithIgnoreCase(address, "http://"))
        rest = 7;
    else if (StartsWithIgnoreCase(address, "https://"))
        rest = 8;
    else
        return false;
    // The host runs to the first "/", "?" or "#"; a port or user part alone is no host.
    const std::string_view after = address.substr(rest);
    std::string_view host = after.substr(0, after.find_first_of("/?#"));
    if (const auto at = host.rfind('@'); at != std::string_view::npos) host = host.substr(at + 1);
    if (!host.empty() && host.front() != '[') host = host.substr(0, host.find(':'));
    return !host.empty();
}

ByteSet FetchPreviewPicture(const AnsiText& address) {
    if (!IsOpenableWebAddress(address)) return {};
    HINTERNET internet = PreviewInternet();
    if (!internet) return {};
    // Redirects are not followed: WinInet would follow a loop without end.
    const DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_UI |
                        INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_AUTO_REDIRECT;
    UrlHandle request(InternetOpenUrlA(internet, address.c_str(), nullptr, 0, flags, 0));
    if (!request.get()) return {};
    DWORD status = 0, size = sizeof status;
    if (!HttpQueryInfoA(request.get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr) ||
        status != 200)
        return {};
    ByteSet bytes;
    unsigned char chunk[16384];
    for (;;) {
        DWORD read = 0;
        if (!InternetReadFile(request.get(), chunk, sizeof chunk, &read)) return {};
        if (read == 0) break;
        if (bytes.size() + read > kMaxPreviewPictureBytes) return {};
        bytes.insert(bytes.end(), chunk, chunk + read);
    }
    return bytes;
}

void ReleasePreviewInternet() {
    if (g_internet) InternetCloseHandle(g_internet);
    g_internet = nullptr;
}

}  // namespace skelvane
