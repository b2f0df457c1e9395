// The program's HTTP client on WinInet: one request, redirects followed by the
// routine itself (at most kMaxRedirects), a capped body, one deadline for the
// whole call, and a UTF-8 body turned into GBK.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/http_exchange.h"
#include "runtime/ansi_text.h"

namespace skelvane {

using rt::AnsiText;
using rt::ByteSet;

inline constexpr int kMaxRedirects = 5;
inline constexpr std::size_t kMaxBodyBytes = 4u * 1024u * 1024u;
inline constexpr int kRawHeaderBufferBytes = 5000;
// How long one call of WebAccess, or one fetch of the preview picture, may take
// with all its redirects before it ends as a failed fetch.
inline constexpr unsigned kWebCallDeadlineMs = 20000;

// The deadline in force, in milliseconds (kWebCallDeadlineMs unless a test
// shortened it).
unsigned WebCallDeadlineMs();
// Sets it; 0 puts kWebCallDeadlineMs back.
void SetWebCallDeadlineMs(unsigned milliseconds);
// The moment a web call started now must end by.
TickTime WebCallDeadlineFromNow();

inline constexpr char kDefaultUserAgent[] =
    "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1; Z9LQ4; .NET CLR 2.0.50727; .NET CLR 3.0.04506.648; "
    ".NET CLR 3.5.21022)";

// The optional arguments of WebAccess. A null pointer is an argument the
// caller left out; for the cookie text and the proxy, being given matters even
// when the text is empty.
struct WebOptions {
    int method = 0;                        // 0 GET, 1 POST
    AnsiText postText;                     // POST body when postBytes is empty
    AnsiText* cookies = nullptr;           // in/out: sent, then merged with what came back
    AnsiText* receivedCookies = nullptr;   // out: the cookies the answer sets
    AnsiText* headers = nullptr;           // in/out: extra request lines; the defaults are added
    AnsiText* location = nullptr;          // out: the answer's Location value, empty without one
    bool noRedirect = false;               // follow only a 301, not 302/303/307/308
    ByteSet* postBytes = nullptr;          // in/out: POST body; filled from postText when empty
    std::optional<AnsiText> proxy;         // HTTP proxy to use
    AnsiText* rawHeaders = nullptr;        // out: the answer's raw headers, CR LF separated
};

// Body of the answer at `url`, converted from UTF-8 to GBK when the answer is
// UTF-8. Empty when no handle, connection or request could be opened, when
// the redirects go on past kMaxRedirects or to an address that is no plain
// web address (another scheme, a user part), when the call outlasts
// WebCallDeadlineMs(), and at once while the previous call, given up at its
// deadline, still waits for its server.
ByteSet WebAccess(const AnsiText& url, const WebOptions& options = {});
// The same, ending by `deadline`: for a caller that makes several requests
// under one deadline.
ByteSet WebAccessBefore(TickTime deadline, const AnsiText& url, const WebOptions& options = {});

// The User-Agent for the request header text `headers`: the value after
// "User-Agent:" (case ignored) up to the next CR LF, trimmed; when no CR LF
// follows or the value is empty, HeaderValue of the whole header text; the
// default agent when the text names none.
AnsiText UserAgentFrom(const AnsiText& headers);

// True for a redirect status that is followed: 301 always, 302, 303, 307 and
// 308 unless `noRedirect`.
bool IsFollowedRedirect(int status, bool noRedirect);
// Status code of the answer's first line ("HTTP/1.0 301 ...", "HTTP/1.1 200 ..."); 0 when none.
int HttpStatusOf(std::string_view rawHeaders);
// Where a redirect from `from` to `location` leads: an absolute location as it
// is, a location starting with "/" on the same scheme, host and port, any
// other relative to the folder of the old path.
AnsiText RedirectTarget(std::string_view from, std::string_view location);
// The address a followed redirect from `from` leads to; nullopt when the
// Location names a scheme other than http or https (file:, javascript:,
// ftp:...) or the target is not an IsOpenableWebAddress (a user part, no host).
std::optional<AnsiText> RedirectAddress(std::string_view from, std::string_view location);

std::wstring Utf8ToWide(const ByteSet& bytes);
// GBK bytes (code page 936) of UTF-8 bytes, without a NUL.
ByteSet Utf8ToAnsi(const ByteSet& bytes);

}  // namespace skelvane
