/*
 * WebAccessBefore runs one request per pass. ExchangeOnce builds an HttpRequestPlan with default
 * headers and the POST body, and sends it through ExchangeBefore under the one shared deadline.
 * The raw headers are then scanned for Location and Set-Cookie, and the cookies are merged when
 * the caller gave a cookie text. A followed redirect status loops to the address RedirectAddress
 * approves, for at most kMaxRedirects passes. The final body is turned into GBK when UTF-8 is
 * declared.
 */
#include "app/web_access.h"

#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <atomic>

#include "app/text_between.h"
#include "app/url_parts.h"
#include "app/web_cookies.h"

namespace skelvane {
namespace {

// Read by WebCallDeadlineMs and written by SetWebCallDeadlineMs; it is atomic so that reads and
// writes from different threads do not race.
std::atomic<unsigned> g_deadlineMs{kWebCallDeadlineMs};

// Only the first five bytes are compared, in lower case, so an address without a scheme counts as
// not https.
bool IsHttps(std::string_view url) { return rt::ToLowerAscii(rt::LeftBytes(url, 5)) == "https"; }

void AddDefaultHeaders(AnsiText& headers, const AnsiText& url, const AnsiText& cookies) {
    // Each default is added only when its name is absent. Referer takes the request's own address.
    // Only this line can start the text without a CR LF; every later line follows it or the
    // caller's lines.
    if (rt::FindText(headers, "Referer:") < 0) headers += (headers.empty() ? "" : "\r\n") + AnsiText("Referer: ") + url;
    if (rt::FindText(headers, "Accept:") < 0) headers += "\r\nAccept: */*";
    if (rt::FindText(headers, "Accept-Language:") < 0) headers += "\r\nAccept-Language: zh-cn";
    if (rt::FindText(headers, "Content-Type:") < 0) headers += "\r\nContent-Type: application/x-www-form-urlencoded";
    if (!cookies.empty()) headers += "\r\nCookie: " + cookies;
}

// References to the caller's header, cookie and POST texts (or to the pass's own empty ones), plus
// the answer's body and raw headers.
struct Exchange {
    AnsiText& headers;
    AnsiText& cookies;
    ByteSet& postBytes;
    ByteSet body;
    AnsiText rawHeaders;
};

// One request and its answer. False when no handle, connection or request
// could be opened, or when the deadline came first.
bool ExchangeOnce(const AnsiText& url, const WebOptions& options, bool cookiesGiven, TickTime deadline,
                  Exchange& x) {
    HttpRequestPlan plan;
    plan.agent = UserAgentFrom(x.headers);
    plan.proxy = options.proxy;
    plan.url = url;
    plan.verb = options.method == 1 ? "POST" : "GET";
    // Redirects are followed here, counted, never by WinInet: it would follow a loop for ever.
    plan.flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NEED_FILE | INTERNET_FLAG_NO_AUTO_REDIRECT;
    // With a given cookie text, WinInet's own cookie handling is turned off, so only that text is
    // sent.
    if (cookiesGiven) plan.flags |= INTERNET_FLAG_NO_COOKIES;
    plan.flags |= IsHttps(url) ? INTERNET_FLAG_SECURE : INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS;
    AnsiText headers = x.headers;
    AddDefaultHeaders(headers, url, x.cookies);
    plan.headers = headers;
    // A POST with an empty byte body sends the bytes of postText.
    const bool fillPost = options.method == 1 && x.postBytes.empty();
    if (options.method == 1)
        plan.body = fillPost ? ByteSet(options.postText.begin(), options.postText.end()) : x.postBytes;
    // A copy is kept because plan is moved into ExchangeBefore.
    const ByteSet postBody = fillPost ? plan.body : ByteSet();
    plan.maxBodyBytes = kMaxBodyBytes;
    plan.rawHeaderBytes = kRawHeaderBufferBytes;

    std::optional<HttpResponse> answer = ExchangeBefore(ExchangeKind::kWebAccess, deadline, std::move(plan));
    // On failure the caller's header and POST texts are left as they were.
    if (!answer || !answer->opened) return false;
    // The caller's header text keeps the default lines, and an empty POST body
    // the bytes of the text, as soon as the request was made.
    x.headers = std::move(headers);
    if (fillPost) x.postBytes = postBody;
    x.body = std::move(answer->body);
    x.rawHeaders = std::move(answer->rawHeaders);
    return true;
}

// A Location with a scheme names that scheme before any "/", "?" or "#";
// one without is relative to the address it came from.
bool NamesOtherScheme(std::string_view location) {
    // For "javascript:x", the colon comes first, so the scheme "javascript" gives true. For
    // "/a:b", the "/" comes before the colon, so the location is relative and gives false.
    const std::size_t colon = location.find(':');
    const std::size_t pathStart = location.find_first_of("/?#");
    if (colon == std::string_view::npos || (pathStart != std::string_view::npos && pathStart < colon)) return false;
    const AnsiText scheme = rt::ToLowerAscii(location.substr(0, colon));
    return scheme != "http" && scheme != "https";
}

bool DeclaresUtf8(const ByteSet& body, const AnsiText& rawHeaders) {
    // Only a declaration starting below byte 500 counts.
    const std::string_view head(reinterpret_cast<const char*>(body.data()), std::min<size_t>(body.size(), 499 + 12));
    const int at = rt::FindText(head, "charset=utf-8");
    if (at > 0 && at < 500) return true;
    // Falls back to the headers, for example a Content-Type line.
    return rt::FindText(rawHeaders, "charset=utf-8") > 0;
}

}  // namespace

int HttpStatusOf(std::string_view rawHeaders) {
    if (rawHeaders.rfind("HTTP/", 0) != 0) return 0;
    const size_t blank = rawHeaders.find(' ');
    const size_t lineEnd = rawHeaders.find("\r\n");
    // The blank must lie on the first line; without any CR LF, lineEnd is npos and any blank
    // passes.
    if (blank == std::string_view::npos || blank > lineEnd) return 0;
    int status = 0, digits = 0;
    // Reads exactly three digits after the first blank: "HTTP/1.1 301 Moved" gives 301, and
    // "HTTP/1.1 30" gives 0.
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

std::optional<AnsiText> RedirectAddress(std::string_view from, std::string_view location) {
    if (NamesOtherScheme(location)) return std::nullopt;
    AnsiText target = RedirectTarget(from, location);
    if (!IsOpenableWebAddress(target)) return std::nullopt;
    return target;
}

std::wstring Utf8ToWide(const ByteSet& bytes) {
    if (bytes.empty()) return {};
    const auto* text = reinterpret_cast<const char*>(bytes.data());
    // The first call only measures; a size of zero or less leaves the result empty.
    const int chars = MultiByteToWideChar(CP_UTF8, 0, text, static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(chars > 0 ? chars : 0), L'\0');
    if (chars > 0) MultiByteToWideChar(CP_UTF8, 0, text, static_cast<int>(bytes.size()), wide.data(), chars);
    return wide;
}

ByteSet Utf8ToAnsi(const ByteSet& bytes) {
    const std::wstring wide = Utf8ToWide(bytes);
    if (wide.empty()) return {};
    // Measured first with no buffer, then filled by the second call.
    const int size = WideCharToMultiByte(936, WC_COMPOSITECHECK, wide.data(), static_cast<int>(wide.size()), nullptr,
                                         0, nullptr, nullptr);
    ByteSet out(static_cast<size_t>(size > 0 ? size : 0));
    if (size > 0)
        WideCharToMultiByte(936, WC_COMPOSITECHECK, wide.data(), static_cast<int>(wide.size()),
                            reinterpret_cast<char*>(out.data()), size, nullptr, nullptr);
    return out;
}

bool IsFollowedRedirect(int status, bool noRedirect) {
    // A 301 is followed even with noRedirect.
    if (status == 301) return true;
    return !noRedirect && (status == 302 || status == 303 || status == 307 || status == 308);
}

unsigned WebCallDeadlineMs() { return g_deadlineMs.load(); }

void SetWebCallDeadlineMs(unsigned milliseconds) { g_deadlineMs = milliseconds ? milliseconds : kWebCallDeadlineMs; }

// GetTickCount64 counts milliseconds, and the deadline is added to it.
TickTime WebCallDeadlineFromNow() { return GetTickCount64() + WebCallDeadlineMs(); }

AnsiText UserAgentFrom(const AnsiText& headers) {
    const int at = rt::FindText(headers, "User-Agent:", 1, true);
    if (at < 0) return kDefaultUserAgent;
    // at is 1-based, so at - 1 indexes "User-Agent:" and + 11 skips its 11 bytes. For "User-Agent:
    // X\r\n", rest is " X\r\n", end is 3, and the trimmed value is "X".
    const std::string_view rest = std::string_view(headers).substr(static_cast<size_t>(at - 1) + 11);
    const int end = rt::FindText(rest, "\r\n");
    const AnsiText agent = end < 0 ? AnsiText() : rt::Trim(rest.substr(0, static_cast<size_t>(end - 1)));
    return agent.empty() ? HeaderValue(headers) : agent;
}

ByteSet WebAccess(const AnsiText& url, const WebOptions& options) {
    // The deadline is counted from the start of this call and covers every redirect.
    return WebAccessBefore(WebCallDeadlineFromNow(), url, options);
}

ByteSet WebAccessBefore(TickTime deadline, const AnsiText& url, const WebOptions& options) {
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
        // Whether a cookie text was given matters even when it is empty.
        if (!ExchangeOnce(address, options, options.cookies != nullptr, deadline, x)) return {};
        raw = std::move(x.rawHeaders);

        // Cleared on each pass, so only the last answer's Location and cookies remain.
        location.clear();
        received.clear();
        for (const AnsiText& line : rt::SplitText(raw, "\r\n")) {
            // By header name: a Content-Location line is not a redirect target.
            if (rt::EqualsIgnoreCase(HeaderName(line), "Location")) location = HeaderValue(line);
            // Only the name=value before the first ";" after "Set-Cookie:" is kept.
            if (rt::FindText(line, "Set-Cookie") > 0) received += rt::Trim(TextBetween(line, "Set-Cookie:", ";")) + "; ";
        }
        // Merged into the caller's text, so the next redirect request sends the updated cookies.
        if (options.cookies) MergeCookies(cookies, received);

        // A redirect status without a Location falls through and returns its body.
        if (IsFollowedRedirect(HttpStatusOf(raw), options.noRedirect) && !location.empty()) {
            // Checked before following: after five redirects have been followed, a sixth ends the
            // call with an empty result.
            if (redirects == kMaxRedirects) return {};
            std::optional<AnsiText> next = RedirectAddress(address, location);
            if (!next) return {};
            address = std::move(*next);
            // A failure on the next request returns before the per-pass clearing, so the caller
            // never sees the location just followed.
            location.clear();
            continue;
        }
        // Without a declaration, the bytes are returned as they came.
        if (DeclaresUtf8(x.body, raw)) return Utf8ToAnsi(x.body);
        return std::move(x.body);
    }
}

}  // namespace skelvane
