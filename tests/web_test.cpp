#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/announcement.h"
#include "app/http_exchange.h"
#include "app/preview_page.h"
#include "app/text_between.h"
#include "app/url_parts.h"
#include "app/web_access.h"
#include "app/web_addresses.h"
#include "app/web_cookies.h"
#include "tests/support/local_http_server.h"
#include "tests/support/wait_until.h"
#include "tests/support/web_exchanges.h"

using namespace skelvane;
using testing_support::HttpAnswer;
using testing_support::HttpRequest;
using testing_support::LocalHttpServer;

namespace {

std::string Text(const rt::ByteSet& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Points the program's web addresses at `base` for the life of the object.
class WebBaseOverride {
public:
    explicit WebBaseOverride(const std::string& base) { SetEnvironmentVariableA(kWebBaseVariable, base.c_str()); }
    ~WebBaseOverride() { SetEnvironmentVariableA(kWebBaseVariable, nullptr); }
};

// Threads of this process, as Toolhelp lists them.
int ThreadCount() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    int count = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        count += entry.th32OwnerProcessID == GetCurrentProcessId();
    CloseHandle(snapshot);
    return count;
}

// The two kinds of web call, each with its own worker: WebAccess and the
// preview picture's plain GET.
struct WebCallKind {
    const char* name;
    ExchangeKind kind;
    rt::ByteSet (*call)(const AnsiText& url);
};
const WebCallKind kWebCallKinds[] = {
    {"WebAccess", ExchangeKind::kWebAccess, [](const AnsiText& url) { return WebAccess(url); }},
    {"preview picture", ExchangeKind::kPreviewPicture, FetchPreviewPicture},
};

}  // namespace

// ---------------------------------------------------------------- TextBetween

struct BetweenCase {
    const char* text;
    const char* left;
    const char* right;
    int start;
    bool caseSensitive;
    const char* expected;
};

TEST(TextBetween, Table) {
    const BetweenCase cases[] = {
        {"x[y]z", "[", "]", 1, false, "y"},
        {"x[yz", "[", "]", 1, false, ""},             // no right marker after the left one
        {"xy]z", "[", "]", 1, false, ""},             // no left marker
        {"]x[", "[", "]", 1, false, ""},              // right marker only before the left one
        {"[a]b]", "[", "]", 1, false, "a"},           // first right marker after the left one
        {"[]", "[", "]", 1, false, ""},               // right marker right after the left one
        {"abcDEFghi", "C", "g", 1, false, "DEF"},     // ASCII case ignored by default
        {"abcDEFghi", "C", "g", 1, true, ""},         // ... but not when asked
        {"abcDEFghi", "c", "g", 1, true, "DEF"},
        {"[a][b]", "[", "]", 2, false, "b"},          // from a start position
        {"[a][b]", "[", "]", 0, false, "a"},          // below 1: from the beginning
        {"[a][b]", "[", "]", -7, false, "a"},
        {"[a][b]", "[", "]", 99, false, ""},          // past the end
        {"v=\"1.2\";", "v=#引号", "#引号", 1, false, "1.2"},  // #引号 stands for a double quote
        {"v=#引号1#引号", "v=#引号", "#引号", 1, false, ""},   // ... and is not itself searched for
        {"前版本头v2.0本尾后", "版本头", "本尾", 1, false, "v2.0"},
        {"本尾v2.0版本头", "版本头", "本尾", 1, false, ""},    // markers in the wrong order
        // 0x81 0x41 is one character whose second byte is "A": no marker is found inside it.
        {"\x81" "AxAyB", "A", "B", 1, false, "y"},
        {"", "[", "]", 1, false, ""},
        {"x[y]z", "", "]", 1, false, ""},
    };
    for (const BetweenCase& c : cases)
        EXPECT_EQ(TextBetween(c.text, c.left, c.right, c.start, c.caseSensitive), c.expected)
            << c.text << " | " << c.left << " | " << c.right << " | " << c.start;
}

// ------------------------------------------------------------- address parts

struct UrlCase {
    const char* url;
    const char* host;
    const char* hostWithPort;
    const char* mainDomain;
    int port;
    const char* path;
};

TEST(UrlParts, Table) {
    const UrlCase cases[] = {
        {"HTTP://Www.Example.COM:8080/A/b", "www.example.com", "www.example.com:8080", "example.com", 8080, "/A/b"},
        {"https://secure.example.com", "secure.example.com", "secure.example.com", "example.com", 443, "/"},
        {"example.com/x", "example.com", "example.com", "example.com", 80, "/x"},
        {"http://host/a/b?c", "host", "host", "host", 80, "/a/b?c"},
        {"http://host?q=1", "host", "host", "host", 80, "/"},  // a query without "/" is dropped
        {"http://host#top", "host", "host", "host", 80, "/"},
        // A user part is no part of the host, and its colon names no port.
        {"http://127.0.0.1:8080@cdn.example/pic.png", "cdn.example", "cdn.example", "cdn.example", 80, "/pic.png"},
        {"http://user:pass@Host.Example/x", "host.example", "host.example", "host.example", 80, "/x"},
        {"https://u@h.example:81/x?a@b", "h.example", "h.example:81", "h.example", 81, "/x?a@b"},
        {"http://127.0.0.1:5000/notice.html", "127.0.0.1", "127.0.0.1:5000", "0.1", 5000, "/notice.html"},
        {"http://h/t/p", "h", "h", "h", 80, "/t/p"},       // a host found inside "http" would cut the path wrongly
        {"http://tt:81/x", "tt", "tt:81", "tt", 81, "/x"},
        {"http://host:８０８１/", "host", "host:８０８１", "host", 8081, "/"},  // full-width digits
        {"http://host:abc/", "host", "host:abc", "host", 0, "/"},
        {"https://host:444/s", "host", "host:444", "host", 444, "/s"},
    };
    for (const UrlCase& c : cases) {
        EXPECT_EQ(UrlHost(c.url), c.host) << c.url;
        EXPECT_EQ(UrlHost(c.url, false, true), c.hostWithPort) << c.url;
        EXPECT_EQ(UrlHost(c.url, true), c.mainDomain) << c.url;
        EXPECT_EQ(UrlPort(c.url), c.port) << c.url;
        EXPECT_EQ(UrlPath(c.url), c.path) << c.url;
    }
}

TEST(UrlParts, RedirectTargets) {
    const struct { const char* from; const char* location; const char* expected; } cases[] = {
        {"http://a.example/old/page.html", "http://b.example/new.html", "http://b.example/new.html"},
        {"http://a.example/old/page.html", "HTTPS://b.example/", "HTTPS://b.example/"},
        {"http://a.example:81/old/page.html", "/top.html", "http://a.example:81/top.html"},
        {"https://a.example/old/page.html", "//c.example/x", "https://c.example/x"},
        {"http://a.example/old/page.html?q=1/2", "next.html", "http://a.example/old/next.html"},
        {"http://a.example", "next.html", "http://a.example/next.html"},
    };
    for (const auto& c : cases) EXPECT_EQ(RedirectTarget(c.from, c.location), c.expected) << c.location;
}

TEST(UrlParts, RedirectsLeadOnlyToPlainWebAddresses) {
    const std::string from = "http://a.example/old/page.html";
    const struct {
        const char* location;
        std::optional<std::string> target;
    } cases[] = {
        {"/top.html", "http://a.example/top.html"},
        {"HTTPS://b.example/", "HTTPS://b.example/"},
        {"next.html?at=b:c", "http://a.example/old/next.html?at=b:c"},  // a colon after "?" names no scheme
        {"x/y:z", "http://a.example/old/x/y:z"},
        {"/mail@box", "http://a.example/mail@box"},                     // "@" in the path is no user part
        {"file:///C:/Windows/win.ini", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"ftp://b.example/f", std::nullopt},
        {"mailto:x@b.example", std::nullopt},
        {"//user@b.example/", std::nullopt},
        {"http://127.0.0.1:8080@cdn.example/", std::nullopt},
        {"https://user:pass@b.example/", std::nullopt},
        {"http://b.example/a b", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(RedirectAddress(from, c.location), c.target) << c.location;
}

TEST(HttpStatus, ReadsBothVersionsOfTheStatusLine) {
    EXPECT_EQ(HttpStatusOf("HTTP/1.1 301 Moved Permanently\r\nLocation: /x\r\n"), 301);
    EXPECT_EQ(HttpStatusOf("HTTP/1.0 301 Moved\r\n"), 301);
    EXPECT_EQ(HttpStatusOf("HTTP/1.0 302 Found\r\n"), 302);
    EXPECT_EQ(HttpStatusOf("HTTP/1.1 200 OK"), 200);
    EXPECT_EQ(HttpStatusOf(std::string(5000, ' ')), 0);  // headers that did not fit
    EXPECT_EQ(HttpStatusOf("HTTP/1.1 30\r\n"), 0);
    EXPECT_EQ(HttpStatusOf("Location: http://x/\r\nHTTP/1.1 301 Moved"), 0);
}

// ------------------------------------------------------------------ cookies

TEST(Cookies, MergeKeepsReceivedFirstAndDropsDeleted) {
    AnsiText cookies = "a=1; b=2", received = "b=3; c=deleted";
    EXPECT_EQ(MergeCookies(cookies, received), "b=3; a=1");
    EXPECT_EQ(cookies, "b=3; a=1");
    EXPECT_EQ(received, "b=3;c=deleted");  // both lose their blanks
}

TEST(Cookies, MergeDropsRepeatsAndFullWidthBlanks) {
    AnsiText cookies = "x=1;　y=2;", received = "";
    EXPECT_EQ(MergeCookies(cookies, received), "x=1; y=2");
    AnsiText same = "k=1; k=1", none = "k=1;k=1";
    EXPECT_EQ(MergeCookies(same, none), "k=1");
}

TEST(Cookies, Pieces) {
    EXPECT_EQ(HeaderValue("Location:  http://x/y  "), "http://x/y");
    EXPECT_EQ(HeaderValue("Set-Cookie: a=b: c"), "a=b: c");
    EXPECT_EQ(HeaderValue("no colon"), "");
    EXPECT_EQ(HeaderName(" Content-Location : /x"), "Content-Location");
    EXPECT_EQ(CookieName(" sid = 42"), "sid");
    EXPECT_EQ(CookieName(" flag "), "flag");
    EXPECT_TRUE(HasCookieNamed({"a=1", "sid=2"}, "sid"));
    EXPECT_FALSE(HasCookieNamed({"a=1", "sid2=2"}, "sid"));
    EXPECT_EQ(DistinctPieces("a; b; a; c; b", "; "), "a; b; c");
    EXPECT_EQ(DistinctPieces("", "; "), "");
}

TEST(Utf8, ConvertsToGbk) {
    const std::string utf8 = "\xE7\x89\x88\xE6\x9C\xAC\xE5\xA4\xB4 v1";  // 版本头 v1
    const rt::ByteSet bytes(utf8.begin(), utf8.end());
    EXPECT_EQ(Text(Utf8ToAnsi(bytes)), "版本头 v1");
    EXPECT_EQ(Utf8ToWide(bytes), std::wstring(L"\u7248\u672c\u5934 v1"));
    EXPECT_TRUE(Utf8ToAnsi({}).empty());
}

// ---------------------------------------------------------------- addresses

TEST(WebAddresses, PlaceholdersUntilTheBaseIsSet) {
    SetEnvironmentVariableA(kWebBaseVariable, nullptr);
    EXPECT_EQ(AnnouncementPageAddress(), "http://skelvane.example/notice.html");
    EXPECT_EQ(PreviewPageAddress(), "http://skelvane.example/preview.html");
    EXPECT_EQ(ContactPageAddress(), "http://skelvane.example/contact.html");
    {
        WebBaseOverride base("http://127.0.0.1:4321/");
        EXPECT_EQ(AnnouncementPageAddress(), "http://127.0.0.1:4321/notice.html");
        EXPECT_EQ(ModelSiteAddress(), "http://127.0.0.1:4321/models.html");
        EXPECT_EQ(UpdatePageAddress(), "http://127.0.0.1:4321/update.html");
    }
    EXPECT_EQ(WebBase(), kBuiltInWebBase);
}

// --------------------------------------------------------- WebAccess, served

class WebAccessServed : public ::testing::Test {
protected:
    static std::string Route(const HttpRequest& request) {
        const std::string& p = request.path;
        if (p == "/plain") return HttpAnswer("200 OK", "hello");
        if (p == "/loop") return HttpAnswer("301 Moved Permanently", "moved", "Location: /loop\r\n");
        if (p.rfind("/hop/", 0) == 0) {
            const int left = std::atoi(p.c_str() + 5);
            if (left == 0) return HttpAnswer("200 OK", "end of hops");
            return HttpAnswer("301 Moved Permanently", "", "Location: /hop/" + std::to_string(left - 1) + "\r\n");
        }
        if (p == "/old10") return HttpAnswer("301 Moved", "", "Location: /plain\r\n", "HTTP/1.0");
        if (p == "/nolocation") return HttpAnswer("301 Moved Permanently", "stay here");
        if (p == "/contentlocation")
            return HttpAnswer("301 Moved Permanently", "not followed", "Content-Location: /plain\r\n");
        if (p == "/found") return HttpAnswer("302 Found", "found body", "Location: /plain\r\n");
        if (p == "/absolute") return HttpAnswer("301 Moved Permanently", "", "Location: " + base + "/target\r\n");
        if (p == "/target") return HttpAnswer("200 OK", "target reached");
        if (p == "/large") return HttpAnswer("200 OK", std::string(5 * 1024 * 1024, 'L'));
        if (p == "/utf8early") return HttpAnswer("200 OK", std::string(100, ' ') + "charset=utf-8 \xE7\x89\x88");
        if (p == "/utf8late") return HttpAnswer("200 OK", std::string(600, ' ') + "charset=utf-8 \xE7\x89\x88");
        if (p == "/utf8capitals") return HttpAnswer("200 OK", "charset=UTF-8 \xE7\x89\x88");
        if (p == "/utf8header")
            return HttpAnswer("200 OK", "\xE7\x89\x88", "Content-Type: text/html; charset=utf-8\r\n");
        if (p == "/bigheaders") {
            std::string filler;
            for (int i = 0; i < 100; ++i) filler += "X-Filler-" + std::to_string(i) + ": " + std::string(50, 'f') + "\r\n";
            return HttpAnswer("301 Moved Permanently", "big", filler + "Set-Cookie: s=1; path=/\r\nLocation: /plain\r\n");
        }
        if (p == "/cookies")
            return HttpAnswer("200 OK", "ok", "Set-Cookie: b=3; path=/\r\nSet-Cookie: c=deleted; path=/\r\n");
        if (p == "/echo") return HttpAnswer("200 OK", request.method + ":" + request.body);
        if (p == "/silent") return LocalHttpServer::kHoldSilently;
        // One byte every 300 ms: the headers alone take 15 s, the body 30 s more.
        if (p == "/dribble-headers") return LocalHttpServer::Dribbled(HttpAnswer("200 OK", "late"), 300);
        if (p == "/dribble-body") {
            const std::string answer = HttpAnswer("200 OK", std::string(100, 'b'));
            return LocalHttpServer::Dribbled(answer, 300, answer.size() - 100);
        }
        if (p.rfind("/slowhop/", 0) == 0) {  // each hop answers after 900 ms
            Sleep(900);
            const int left = std::atoi(p.c_str() + 9);
            if (left == 0) return HttpAnswer("200 OK", "end of slow hops");
            return HttpAnswer("301 Moved Permanently", "", "Location: /slowhop/" + std::to_string(left - 1) + "\r\n");
        }
        if (p == "/notice.html") return HttpAnswer("200 OK", notice);
        if (p.rfind("/status/", 0) == 0) return HttpAnswer(p.substr(8) + " Redirect", "", "Location: /plain\r\n");
        if (p == "/redirect") return HttpAnswer("302 Found", "", "Location: " + redirectTo + "\r\n");
        return HttpAnswer("404 Not Found", "none");
    }

    void SetUp() override {
        // A worker an earlier test gave up on ends once that test's server went.
        ASSERT_TRUE(testing_support::NoWebExchangeRunsWithin(15000));
        server = std::make_unique<LocalHttpServer>(Route);
        ASSERT_TRUE(server->Ok());
        base = server->Base();
    }
    void TearDown() override {
        SetWebCallDeadlineMs(0);
        server.reset();
    }

    // Lets go of the calls given up at their deadline and waits until their workers ended.
    void EndStuckCalls() {
        server->EndOpenConnections();
        ASSERT_TRUE(testing_support::NoWebExchangeRunsWithin(15000));
    }

    static inline std::string base;
    static inline std::string notice;
    static inline std::string redirectTo;  // the Location of /redirect
    std::unique_ptr<LocalHttpServer> server;
};

TEST_F(WebAccessServed, PlainGetWithTheDefaultHeaders) {
    EXPECT_EQ(Text(WebAccess(base + "/plain")), "hello");
    const auto requests = server->Requests();
    ASSERT_EQ(requests.size(), 1u);
    const HttpRequest& r = requests[0];
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path, "/plain");
    EXPECT_EQ(r.Header("User-Agent"), kDefaultUserAgent);
    EXPECT_EQ(r.Header("Referer"), base + "/plain");
    EXPECT_EQ(r.Header("Accept"), "*/*");
    EXPECT_EQ(r.Header("Accept-Language"), "zh-cn");
    EXPECT_EQ(r.Header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST(UserAgent, FromTheCallersHeaderText) {
    struct Case {
        const char* headers;
        std::string agent;
    };
    const Case cases[] = {
        {"", kDefaultUserAgent},
        {"Referer: http://from.example/", kDefaultUserAgent},
        {"User-Agent: SkvTest/1\r\nReferer: x", "SkvTest/1"},
        {"Referer: x\r\nuser-agent:  Low/2 \r\n", "Low/2"},             // any case, trimmed
        {"User-Agent: Only/3", "Only/3"},                                 // no CR LF: the whole text's value
        {"X-Id: 7\r\nUser-Agent: Last/4", "7\r\nUser-Agent: Last/4"},   // ... which starts at its first colon
        {"User-Agent:   \r\nX-Id: 8", "\r\nX-Id: 8"},                     // an empty value: the same
    };
    for (const Case& c : cases) EXPECT_EQ(UserAgentFrom(c.headers), c.agent) << c.headers;
}

TEST_F(WebAccessServed, PostSendsTheTextAndTheCallersHeadersStay) {
    WebOptions options;
    options.method = 1;
    options.postText = "a=1&b=2";
    AnsiText headers = "User-Agent: SkvTest/1\r\nReferer: http://from.example/";
    rt::ByteSet postBytes;
    options.headers = &headers;
    options.postBytes = &postBytes;
    EXPECT_EQ(Text(WebAccess(base + "/echo", options)), "POST:a=1&b=2");
    EXPECT_EQ(Text(postBytes), "a=1&b=2");
    EXPECT_NE(headers.find("Accept-Language: zh-cn"), std::string::npos);
    const HttpRequest r = server->Requests().at(0);
    EXPECT_EQ(r.Header("User-Agent"), "SkvTest/1");
    EXPECT_EQ(r.Header("Referer"), "http://from.example/");
}

TEST_F(WebAccessServed, RedirectLoopEndsAfterFiveHops) {
    AnsiText raw;
    WebOptions options;
    options.rawHeaders = &raw;
    EXPECT_TRUE(WebAccess(base + "/loop", options).empty());
    EXPECT_EQ(server->CountPath("/loop"), 6);  // the request and five redirects
    EXPECT_EQ(HttpStatusOf(raw), 301);
}

TEST_F(WebAccessServed, FiveRedirectsAreFollowedASixthIsNot) {
    EXPECT_EQ(Text(WebAccess(base + "/hop/5")), "end of hops");
    EXPECT_EQ(server->Requests().size(), 6u);
    EXPECT_TRUE(WebAccess(base + "/hop/6").empty());
    EXPECT_EQ(server->CountPath("/hop/0"), 1);  // only from the first call
}

TEST_F(WebAccessServed, Http10StatusLineIsFollowed) {
    EXPECT_EQ(Text(WebAccess(base + "/old10")), "hello");
    EXPECT_EQ(server->CountPath("/plain"), 1);
}

TEST_F(WebAccessServed, NoLocationNoFollow) {
    AnsiText location = "stale";
    WebOptions options;
    options.location = &location;
    EXPECT_EQ(Text(WebAccess(base + "/nolocation", options)), "stay here");
    EXPECT_EQ(location, "");
    EXPECT_EQ(Text(WebAccess(base + "/contentlocation", options)), "not followed");
    EXPECT_EQ(location, "");
    EXPECT_EQ(server->CountPath("/plain"), 0);
    EXPECT_EQ(server->Requests().size(), 2u);
}

TEST_F(WebAccessServed, AbsoluteLocationIsTakenAsItIs) {
    EXPECT_EQ(Text(WebAccess(base + "/absolute")), "target reached");
    EXPECT_EQ(server->CountPath("/target"), 1);
}

TEST_F(WebAccessServed, NoRedirectFollowsOnlyA301) {
    AnsiText location;
    WebOptions options;
    options.noRedirect = true;
    options.location = &location;
    EXPECT_EQ(Text(WebAccess(base + "/found", options)), "found body");
    EXPECT_EQ(location, "/plain");
    EXPECT_EQ(Text(WebAccess(base + "/found")), "hello");
    EXPECT_EQ(Text(WebAccess(base + "/old10", options)), "hello");
}

TEST_F(WebAccessServed, LargeBodyIsCapped) {
    const rt::ByteSet body = WebAccess(base + "/large");
    EXPECT_EQ(body.size(), 4u * 1024 * 1024);
    EXPECT_EQ(std::count(body.begin(), body.end(), 'L'), 4l * 1024 * 1024);
}

TEST_F(WebAccessServed, Utf8OnlyWhenDeclaredEarlyOrInTheHeaders) {
    EXPECT_EQ(Text(WebAccess(base + "/utf8early")), std::string(100, ' ') + "charset=utf-8 版");
    EXPECT_EQ(Text(WebAccess(base + "/utf8late")), std::string(600, ' ') + "charset=utf-8 \xE7\x89\x88");
    EXPECT_EQ(Text(WebAccess(base + "/utf8capitals")), "charset=UTF-8 \xE7\x89\x88");
    EXPECT_EQ(Text(WebAccess(base + "/utf8header")), "版");
}

TEST_F(WebAccessServed, HeadersPastTheBufferGiveNoRedirectAndNoCookies) {
    AnsiText raw, received;
    WebOptions options;
    options.rawHeaders = &raw;
    options.receivedCookies = &received;
    EXPECT_EQ(Text(WebAccess(base + "/bigheaders", options)), "big");
    EXPECT_EQ(raw, std::string(kRawHeaderBufferBytes, ' '));
    EXPECT_EQ(received, "");
    EXPECT_EQ(server->CountPath("/plain"), 0);
}

TEST_F(WebAccessServed, CookiesAreSentAndBroughtUpToDate) {
    AnsiText cookies = "a=1; b=2", received;
    WebOptions options;
    options.cookies = &cookies;
    options.receivedCookies = &received;
    EXPECT_EQ(Text(WebAccess(base + "/cookies", options)), "ok");
    EXPECT_EQ(received, "b=3;c=deleted;");  // merged with the cookie text, so without blanks
    EXPECT_EQ(cookies, "b=3; a=1");
    EXPECT_EQ(server->Requests().at(0).Header("Cookie"), "a=1; b=2");

    WebOptions receivedOnly;
    receivedOnly.receivedCookies = &received;
    WebAccess(base + "/cookies", receivedOnly);
    EXPECT_EQ(received, "b=3; c=deleted; ");
}

TEST_F(WebAccessServed, SilentServerTimesOut) {
    const ULONGLONG started = GetTickCount64();
    EXPECT_TRUE(WebAccess(base + "/silent").empty());
    const ULONGLONG took = GetTickCount64() - started;
    EXPECT_LT(took, 15000ull);  // 10 s of silence, then the request gives up
}

TEST_F(WebAccessServed, OneDeadlineForTheWholeCall) {
    SetWebCallDeadlineMs(0);
    EXPECT_EQ(WebCallDeadlineMs(), 20000u);
    SetWebCallDeadlineMs(2000);
    struct Case {
        const char* path;
        const char* what;
    };
    const Case cases[] = {
        {"/dribble-headers", "headers a byte at a time"},
        {"/dribble-body", "the body a byte at a time"},
        {"/slowhop/4", "four redirects of 900 ms each"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ULONGLONG started = GetTickCount64();
        EXPECT_TRUE(WebAccess(base + c.path).empty());
        const ULONGLONG took = GetTickCount64() - started;
        EXPECT_GE(took, 1900ull);
        EXPECT_LT(took, 3500ull);
        EndStuckCalls();
    }
    SetWebCallDeadlineMs(0);
    // Within the deadline the same kinds of answer arrive whole.
    EXPECT_EQ(Text(WebAccess(base + "/slowhop/1")), "end of slow hops");
}

TEST_F(WebAccessServed, AStuckCallLeavesOneWorkerAndTheNextCallEndsAtOnce) {
    // Each kind warmed up first, so that what the first request of a kind
    // starts once is not counted.
    for (const WebCallKind& k : kWebCallKinds) ASSERT_EQ(Text(k.call(base + "/plain")), "hello") << k.name;
    SetWebCallDeadlineMs(1500);
    for (const WebCallKind& k : kWebCallKinds) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(testing_support::NoWebExchangeRunsWithin(5000));
        const int threadsBefore = ThreadCount();
        ASSERT_GT(threadsBefore, 0);
        const int requestsBefore = server->CountPath("/dribble-headers");
        // The headers come a byte every 300 ms: the call ends at the deadline
        // and its worker stays blocked in the send.
        ULONGLONG started = GetTickCount64();
        EXPECT_TRUE(k.call(base + "/dribble-headers").empty());
        EXPECT_GE(GetTickCount64() - started, 1400ull);
        EXPECT_TRUE(ExchangeRunning(k.kind));
        // Calls of the same kind end at once, without a request, as failed fetches.
        for (int i = 0; i < 4; ++i) {
            started = GetTickCount64();
            EXPECT_TRUE(k.call(base + "/dribble-headers").empty());
            EXPECT_LT(GetTickCount64() - started, 700ull);
        }
        EXPECT_EQ(server->CountPath("/dribble-headers") - requestsBefore, 1);
        // One stuck worker and the server's thread for its connection, not one of each per call.
        EXPECT_LE(ThreadCount(), threadsBefore + 2);
        // The other kind is not held up.
        for (const WebCallKind& other : kWebCallKinds) {
            if (other.kind != k.kind) {
                EXPECT_EQ(Text(other.call(base + "/plain")), "hello") << other.name;
            }
        }

        // Once the server lets go the worker ends, its thread goes, and calls work again.
        server->EndOpenConnections();
        EXPECT_TRUE(testing_support::WaitUntil([&] { return !ExchangeRunning(k.kind); }, 10000));
        EXPECT_TRUE(testing_support::WaitUntil([&] { return ThreadCount() <= threadsBefore; }, 10000))
            << ThreadCount() << " threads, " << threadsBefore << " before";
        EXPECT_EQ(Text(k.call(base + "/plain")), "hello");
        server->EndOpenConnections();
    }
}

TEST_F(WebAccessServed, ACallMadeAfterItsDeadlineSendsNothingAndHoldsNoLane) {
    for (const WebCallKind& k : kWebCallKinds) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(testing_support::NoWebExchangeRunsWithin(5000));
        const std::size_t requestsBefore = server->Requests().size();
        HttpRequestPlan plan;
        plan.agent = kDefaultUserAgent;
        plan.url = base + "/plain";
        plan.maxBodyBytes = 1024;
        EXPECT_FALSE(ExchangeBefore(k.kind, GetTickCount64() - 1, plan).has_value());
        // Ended without starting a worker: nothing holds the lane of its kind...
        EXPECT_FALSE(ExchangeRunning(k.kind));
        // ...so the same call in time right after it is served, and it is the only request.
        const std::optional<HttpResponse> answer = ExchangeBefore(k.kind, GetTickCount64() + 10000, plan);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(Text(answer->body), "hello");
        EXPECT_EQ(server->Requests().size() - requestsBefore, 1u);
    }
}

TEST_F(WebAccessServed, EveryFollowedRedirectStatusIsFollowedByBothKinds) {
    for (const WebCallKind& k : kWebCallKinds) {
        for (const int status : {301, 302, 303, 307, 308}) {
            SCOPED_TRACE(std::string(k.name) + " " + std::to_string(status));
            const int before = server->CountPath("/plain");
            EXPECT_EQ(Text(k.call(base + "/status/" + std::to_string(status))), "hello");
            EXPECT_EQ(server->CountPath("/plain") - before, 1);
        }
    }
}

TEST_F(WebAccessServed, RedirectsToOtherSchemesOrUserPartsEndTheCall) {
    const std::string hostAndPort = base.substr(7);  // after "http://"
    const struct {
        std::string location;
        bool followed;
    } cases[] = {
        {"file:///C:/Windows/win.ini", false},
        {"javascript:alert(1)", false},
        {"ftp://" + hostAndPort + "/plain", false},
        // Read naively, these lead to the test server's /plain.
        {"http://" + hostAndPort + "@cdn.example/plain", false},
        {"http://user@" + hostAndPort + "/plain", false},
        {"//user:pass@" + hostAndPort + "/plain", false},
        {"HTTP://" + hostAndPort + "/plain", true},
        {"//" + hostAndPort + "/plain", true},
    };
    for (const WebCallKind& k : kWebCallKinds) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(k.name) + " to " + c.location);
            redirectTo = c.location;
            const std::size_t before = server->Requests().size();
            EXPECT_EQ(Text(k.call(base + "/redirect")), c.followed ? "hello" : "");
            EXPECT_EQ(server->Requests().size() - before, c.followed ? 2u : 1u);
        }
    }
}

TEST_F(WebAccessServed, NothingListeningGivesAnEmptyBody) {
    const std::string closed = base;
    server.reset();
    EXPECT_TRUE(WebAccess(closed + "/plain").empty());
}

// ------------------------------------------------------------- announcement

TEST_F(WebAccessServed, AnnouncementFromTheServedPage) {
    WebBaseOverride override(base);
    notice = "<html>公告 版本头 v1.01.3 本尾 <p>Ravel修正了清理全部的计数Lomra</p></html>";
    EXPECT_EQ(FetchAnnouncementText(), "最新公告：1000人上限补丁模型群：" + std::string(kAnnouncementGroupNumber) +
                                           "\r\n更新说明： v1.01.3 \r\n修正了清理全部的计数");
    EXPECT_EQ(server->CountPath("/notice.html"), 1);

    // Reversed markers: the version field is empty; a missing second pair empties the notes.
    notice = "本尾 v9 版本头 Ravel只有开头";
    EXPECT_EQ(FetchAnnouncementText(),
              "最新公告：1000人上限补丁模型群：" + std::string(kAnnouncementGroupNumber) + "\r\n更新说明：\r\n");
}

TEST(Announcement, FieldsAreCutToWholeCharactersOfAFewKilobytes) {
    const std::string fixed = "最新公告：1000人上限补丁模型群：" + std::string(kAnnouncementGroupNumber) + "\r\n更新说明：";
    std::string chinese;
    for (int i = 0; i < 3000; ++i) chinese += "版";
    std::string half;  // "x" and 2047 characters: 4095 bytes
    for (int i = 0; i < 2047; ++i) half += "版";
    struct Case {
        const char* name;
        std::string version, notes;              // on the page
        std::string shownVersion, shownNotes;    // in the box
    };
    const Case cases[] = {
        {"short fields stay", "v1.2", "notes", "v1.2", "notes"},
        {"2 MB of notes", "v1", std::string(2 * 1024 * 1024, 'n'), "v1", std::string(4096, 'n')},
        {"a long version", std::string(5000, 'v'), "n", std::string(4096, 'v'), "n"},
        {"double-byte characters", "v", chinese, "v", chinese.substr(0, 4096)},
        {"no half character at the cut", "v", "x" + chinese, "v", "x" + half},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string page = "版本头" + c.version + "本尾 Ravel" + c.notes + "Lomra";
        const std::string shown = AnnouncementMessageText(page), expected = fixed + c.shownVersion + "\r\n" + c.shownNotes;
        EXPECT_EQ(shown.size(), expected.size());
        EXPECT_TRUE(shown == expected);  // not printed: kilobytes of text
    }
}

TEST(Announcement, StopsAtTheFirstZeroByteAndShowsFixedPartsWithoutAPage) {
    const rt::ByteSet body = {'R', 'a', 'v', 'e', 'l', 'x', 0, 'L', 'o', 'm', 'r', 'a'};
    EXPECT_EQ(PageText(body), "Ravelx");
    EXPECT_EQ(AnnouncementMessageText(PageText(body)),
              "最新公告：1000人上限补丁模型群：" + std::string(kAnnouncementGroupNumber) + "\r\n更新说明：\r\n");
    std::string closedBase;
    {
        LocalHttpServer gone([](const HttpRequest&) { return std::string(); });
        closedBase = gone.Base();
    }
    WebBaseOverride override(closedBase);
    EXPECT_EQ(FetchAnnouncementText(),
              "最新公告：1000人上限补丁模型群：" + std::string(kAnnouncementGroupNumber) + "\r\n更新说明：\r\n");
}
