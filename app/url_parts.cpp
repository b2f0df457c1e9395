#include "app/url_parts.h"

#include <cstddef>

namespace skelvane {
namespace {

bool IsHttps(std::string_view url) { return rt::ToLowerAscii(rt::LeftBytes(url, 5)) == "https"; }

// Leading digits of `text` (ASCII or full-width A3 B0-B9) as a number; 0 when none.
int LeadingNumber(std::string_view text) {
    long long value = 0;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
            i += 1;
        } else if (c == 0xA3 && i + 1 < text.size()) {
            const auto t = static_cast<unsigned char>(text[i + 1]);
            if (t >= 0xB0 && t <= 0xB9) digit = t - 0xB0;
            i += 2;
        }
        if (digit < 0) break;
        value = value * 10 + digit;
        if (value > 0x7FFFFFFF) return 0;
    }
    return static_cast<int>(value);
}

}  // namespace

AnsiText UrlAuthority(std::string_view url) {
    const AnsiText lower = rt::ToLowerAscii(url);
    std::size_t start = 0;
    if (lower.rfind("https://", 0) == 0) {
        start = 8;
    } else if (const int http = rt::FindText(lower, "http://"); http > 0) {
        start = static_cast<std::size_t>(http - 1) + 7;
    }
    const std::size_t end = url.find_first_of("/?#", start);
    return AnsiText(url.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

AnsiText UrlHost(std::string_view url, bool mainDomainOnly, bool keepPort) {
    AnsiText host = rt::ToLowerAscii(UrlAuthority(url));
    const int at = rt::FindTextReverse(host, "@");
    if (at > 0) host.erase(0, static_cast<std::size_t>(at));
    if (mainDomainOnly) {
        const auto labels = rt::SplitText(host, ".");
        if (labels.size() >= 2) host = labels[labels.size() - 2] + "." + labels.back();
    }
    if (!keepPort) {
        const int colon = rt::FindText(host, ":");
        if (colon > 0) host = rt::LeftBytes(host, colon - 1);
    }
    return host;
}

int UrlPort(std::string_view url) {
    const AnsiText host = UrlHost(url, false, true);
    const int colon = rt::FindTextReverse(host, ":");
    if (colon > 0) return LeadingNumber(std::string_view(host).substr(static_cast<size_t>(colon)));
    return IsHttps(url) ? 443 : 80;
}

AnsiText UrlPath(std::string_view url) {
    const AnsiText host = UrlHost(url);
    // Look for the host after the scheme: a short host such as "h" or "tt"
    // would otherwise be found inside "http" and cut the path in the wrong place.
    const int scheme = rt::FindText(url, "://");
    const int after = scheme > 0 ? scheme + 3 : 1;
    int from = after <= rt::ByteLength(url) ? rt::FindText(url, host, after, true) : -1;
    if (from < 0) from = 1;
    const int slash = rt::FindText(url, "/", from);
    if (slash < 0) return "/";
    return AnsiText(url.substr(static_cast<size_t>(slash - 1)));
}

bool IsOpenableWebAddress(std::string_view address) {
    for (const char c : address)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    const AnsiText scheme = rt::ToLowerAscii(rt::LeftBytes(address, 8));
    if (scheme.rfind("http://", 0) != 0 && scheme.rfind("https://", 0) != 0) return false;
    // A user part is refused rather than read: "http://a:80@b/" names a to
    // some readers and b to others.
    if (rt::FindText(UrlAuthority(address), "@") > 0) return false;
    return !UrlHost(address).empty();
}

}  // namespace skelvane
