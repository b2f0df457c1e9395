#include "app/web_access.h"

#include <windows.h>
#include <wininet.h>

#include <algorithm>

#include "app/text_between.h"
#include "app/url_parts.h"
#include "app/web_cookies.h"

namespace skelvane {
namespace {

class InternetHandle {
public:
    explicit InternetHandle(HINTERNET handle) : handle_(handle) {}
    ~InternetHandle() { if (handle_) InternetCloseHandle(handle_); }
    InternetHandle(const InternetHandle&) = delete;
    InternetHandle& operator=(const InternetHandle&) = delete;
    HINTERNET get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    HINTERNET handle_;
};

bool IsHttps(std::string_view url) { return rt::ToLowerAscii(rt::LeftBytes(url, 5)) == "https"; }

AnsiText UserAgentFrom(const AnsiText& headers) {
    const int at = rt::FindText(headers, "User-Agent:", 1, true);
    if (at < 0) return kDefaultUserAgent;
    // The agent runs to the end of its line, or of the text when it is the last line.
    const std::string_view rest = std::string_view(headers).substr(static_cast<size_t>(at - 1) + 11);
    const int end = rt::FindText(rest, "\r\n");
    return rt::Trim(end < 0 ? rest : rest.substr(0, static_cast<size_t>(end - 1)));
}

void AddDefaultHeaders(AnsiText& headers, const AnsiText& url, const AnsiText& cookies) {
    if (rt::FindText(headers, "Referer:") < 0) headers += (headers.empty() ? "" : "\r\n") + AnsiText("Referer: ") + url;
    if (rt::FindText(headers, "Accept:") < 0) headers += "\r\nAccept: */*";
    if (rt::FindText(headers, "Accept-Language:") < 0) headers += "\r\nAccept-Language: zh-cn";
    if (rt::FindText(headers, "Content-Type:") < 0) headers += "\r\nContent-Type: application/x-www-form-urlencoded";
    if (!cookies.empty()) headers += "\r\nCookie: " + cookies;
}

void SetTimeouts(HINTERNET internet) {
    DWORD connect = kConnectTimeoutMs, receive = kReceiveTimeoutMs;
    InternetSetOptionA(internet, INTERNET_OPTION_CONNECT_TIMEOUT, &connect, sizeof connect);
    InternetSetOptionA(internet, INTERNET_OPTION_SEND_TIMEOUT, &receive, sizeof receive);
    InternetSetOptionA(internet, INTERNET_OPTION_RECEIVE_TIMEOUT, &receive, sizeof receive);
}

struct Exchange {
    AnsiText& headers;
    AnsiText& cookies;
    ByteSet& postBytes;
    ByteSet body;
    AnsiText rawHeaders;
};

// One request and its answer. False when no handle, connection or request could be opened.
bool ExchangeOnce(const AnsiText& url, const WebOptions& options, bool cookiesGiven, Exchange& x) {
    const char* verb = options.method == 1 ? "POST" : "GET";
    const AnsiText agent = UserAgentFrom(x.headers);
    const AnsiText proxyList = options.proxy ? "http=" + *options.proxy : AnsiText();
    InternetHandle internet(InternetOpenA(agent.c_str(), options.proxy ? INTERNET_OPEN_TYPE_PROXY : INTERNET_OPEN_TYPE_DIRECT,
                                          options.proxy ? proxyList.c_str() : nullptr, "", 0));
    if (!internet) return false;
    SetTimeouts(internet.get());
    InternetHandle connection(InternetConnectA(internet.get(), UrlHost(url).c_str(),
                                               static_cast<INTERNET_PORT>(UrlPort(url)), "", "",
                                               INTERNET_SERVICE_HTTP, 0, 0));
    if (!connection) return false;
    SetTimeouts(connection.get());
    // Redirects are followed here, counted, never by WinInet: it would follow a loop for ever.
    DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NEED_FILE | INTERNET_FLAG_NO_AUTO_REDIRECT;
    if (cookiesGiven) flags |= INTERNET_FLAG_NO_COOKIES;
    flags |= IsHttps(url) ? INTERNET_FLAG_SECURE : INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS;
    InternetHandle request(HttpOpenRequestA(connection.get(), verb, UrlPath(url).c_str(), "HTTP/1.1", nullptr,
                                            nullptr, flags, 0));
    if (!request) return false;
    SetTimeouts(request.get());

    AddDefaultHeaders(x.headers, url, x.cookies);
    void* body = nullptr;
    DWORD bodyLength = 0;
    if (options.method == 1) {
        if (x.postBytes.empty()) x.postBytes.assign(options.postText.begin(), options.postText.end());
        body = x.postBytes.empty() ? nullptr : x.postBytes.data();
        bodyLength = static_cast<DWORD>(x.postBytes.size());
    }
    HttpSendRequestA(request.get(), x.headers.c_str(), static_cast<DWORD>(x.headers.size()), body, bodyLength);

    char chunk[1024];
    DWORD got = 0;
    while (x.body.size() < kMaxBodyBytes && InternetReadFile(request.get(), chunk, sizeof chunk, &got) && got > 0) {
        const size_t take = std::min<size_t>(got, kMaxBodyBytes - x.body.size());
        x.body.insert(x.body.end(), chunk, chunk + take);
    }

    x.rawHeaders.assign(kRawHeaderBufferBytes, ' ');
    DWORD length = kRawHeaderBufferBytes;
    if (HttpQueryInfoA(request.get(), HTTP_QUERY_RAW_HEADERS_CRLF, x.rawHeaders.data(), &length, nullptr))
        x.rawHeaders.resize(std::min<DWORD>(length, kRawHeaderBufferBytes));
    return true;
}

bool IsFollowedRedirect(int status, bool noRedirect) {
    if (status == 301) return true;
    return !noRedirect && (status == 302 || status == 303 || status == 307 || status == 308);
}

bool DeclaresUtf8(const ByteSet& body, const AnsiText& rawHeaders) {
    // Only a declaration starting below byte 500 counts.
    const std::string_view head(reinterpret_cast<const char*>(body.data()), std::min<size_t>(body.size(), 499 + 12));
    const int at = rt::FindText(head, "charset=utf-8");
    if (at > 0 && at < 500) return true;
    return rt::FindText(rawHeaders, "charset=utf-8") > 0;
}

}  // namespace

int HttpStatusOf(std::string_view rawHeaders) {
    if (rawHeaders.rfind("HTTP/", 0) != 0) return 0;
    const size_t blank = rawHeaders.find(' ');
    const size_t lineEnd = rawHeaders.find("\r\n");
    if (blank == std::string_view::npos || blank > lineEnd) return 0;
    int status = 0, digits = 0;
    for (size_t i = blank + 1; i < rawHeaders.size() && digits < 3; ++i, ++digits) {
        const char c = rawHeaders[i];
        if (c < '0' || c > '9') return 0;
        status = status * 10 + (c - '0');
    }
    return digits == 3 ? status : 0;
}

AnsiText RedirectTarget(std::string_view from, std::string_view location) {
    const AnsiText lower = rt::ToLowerAscii(location);
    if (lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0) return AnsiText(location);
    const AnsiText scheme = IsHttps(from) ? "https:" : "http:";
    if (lower.rfind("//", 0) == 0) return scheme + AnsiText(location);
    const AnsiText origin = scheme + "//" + UrlHost(from, false, true);
    if (!location.empty() && location.front() == '/') return origin + AnsiText(location);
    AnsiText folder = UrlPath(from);
    const size_t query = folder.find('?');
    if (query != AnsiText::npos) folder.resize(query);
    folder.resize(folder.rfind('/') + 1);
    return origin + folder + AnsiText(location);
}

std::wstring Utf8ToWide(const ByteSet& bytes) {
    if (bytes.empty()) return {};
    const auto* text = reinterpret_cast<const char*>(bytes.data());
    const int chars = MultiByteToWideChar(CP_UTF8, 0, text, static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(chars > 0 ? chars : 0), L'\0');
    if (chars > 0) MultiByteToWideChar(CP_UTF8, 0, text, static_cast<int>(bytes.size()), wide.data(), chars);
    return wide;
}

ByteSet Utf8ToAnsi(const ByteSet& bytes) {
    const std::wstring wide = Utf8ToWide(bytes);
    if (wide.empty()) return {};
    const int size = WideCharToMultiByte(936, WC_COMPOSITECHECK, wide.data(), static_cast<int>(wide.size()), nullptr,
                                         0, nullptr, nullptr);
    ByteSet out(static_cast<size_t>(size > 0 ? size : 0));
    if (size > 0)
        WideCharToMultiByte(936, WC_COMPOSITECHECK, wide.data(), static_cast<int>(wide.size()),
                            reinterpret_cast<char*>(out.data()), size, nullptr, nullptr);
    return out;
}

ByteSet WebAccess(const AnsiText& url, const WebOptions& options) {
    AnsiText address = url;
    for (int redirects = 0;; ++redirects) {
        // Arguments the caller left out start empty again on every request.
        AnsiText ownHeaders, ownCookies, ownReceived, ownLocation, ownRaw;
        ByteSet ownPost;
        AnsiText& cookies = options.cookies ? *options.cookies : ownCookies;
        AnsiText& received = options.receivedCookies ? *options.receivedCookies : ownReceived;
        AnsiText& location = options.location ? *options.location : ownLocation;
        AnsiText& raw = options.rawHeaders ? *options.rawHeaders : ownRaw;
        Exchange x{options.headers ? *options.headers : ownHeaders, cookies,
                   options.postBytes ? *options.postBytes : ownPost, {}, {}};
        if (!ExchangeOnce(address, options, options.cookies != nullptr, x)) return {};
        raw = std::move(x.rawHeaders);

        location.clear();
        received.clear();
        for (const AnsiText& line : rt::SplitText(raw, "\r\n")) {
            // By header name: a Content-Location line is not a redirect target.
            if (rt::EqualsIgnoreCase(HeaderName(line), "Location")) location = HeaderValue(line);
            if (rt::FindText(line, "Set-Cookie") > 0) received += rt::Trim(TextBetween(line, "Set-Cookie:", ";")) + "; ";
        }
        if (options.cookies) MergeCookies(cookies, received);

        if (IsFollowedRedirect(HttpStatusOf(raw), options.noRedirect) && !location.empty()) {
            if (redirects == kMaxRedirects) return {};
            address = RedirectTarget(address, location);
            location.clear();
            continue;
        }
        if (DeclaresUtf8(x.body, raw)) return Utf8ToAnsi(x.body);
        return std::move(x.body);
    }
}

}  // namespace skelvane
