/*
 * Splits header lines at their first colon and cookie texts at ";" into name=value pieces.
 * MergeCookies strips blanks from both texts and puts the received pieces first. It then adds each
 * own piece whose name is new, drops "=deleted" pieces, and removes exact repeats with
 * DistinctPieces.
 */
#include "app/web_cookies.h"

namespace skelvane {
namespace {

AnsiText WithoutBlanks(std::string_view text) {
    // Removes ASCII spaces and this two-byte sequence everywhere, inside values too.
    return rt::ReplaceAll(rt::ReplaceAll(text, " ", ""), "\xA1\xA1", "");
}

// Split at ";": consecutive ";" give an empty piece, a trailing ";" none, an empty text none.
std::vector<AnsiText> CookiePieces(std::string_view text) {
    auto pieces = rt::SplitText(text, ";");
    // "a=1;b=2;" gives two pieces, not a third empty one.
    if (!pieces.empty() && pieces.back().empty() && !text.empty() && text.back() == ';') pieces.pop_back();
    return pieces;
}

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

AnsiText HeaderValue(std::string_view line) {
    const int colon = rt::FindText(line, ":");
    if (colon < 0) return {};
    // colon is 1-based, so substr(colon) starts just past it: "Location: /a" gives "/a".
    return rt::Trim(line.substr(static_cast<size_t>(colon)));
}

AnsiText HeaderName(std::string_view line) {
    const int colon = rt::FindText(line, ":");
    if (colon < 0) return {};
    // colon - 1 bytes come before the colon.
    return rt::Trim(line.substr(0, static_cast<size_t>(colon - 1)));
}

AnsiText CookieName(std::string_view piece) {
    const int equals = rt::FindText(piece, "=");
    if (equals < 0) return rt::Trim(piece);
    // "a = 1" gives "a".
    return rt::Trim(piece.substr(0, static_cast<size_t>(equals - 1)));
}

bool HasCookieNamed(const std::vector<AnsiText>& pieces, std::string_view name) {
    for (const AnsiText& piece : pieces)
        if (CookieName(piece) == name) return true;
    return false;
}

bool ContainsText(const std::vector<AnsiText>& list, std::string_view text) {
    for (const AnsiText& entry : list)
        if (entry == text) return true;
    return false;
}

AnsiText DistinctPieces(std::string_view text, std::string_view delimiter) {
    std::vector<AnsiText> kept;
    for (AnsiText& piece : rt::SplitText(text, delimiter))
        if (!ContainsText(kept, piece)) kept.push_back(std::move(piece));
    AnsiText joined;
    for (const AnsiText& piece : kept) joined += piece + AnsiText(delimiter);
    // Removes the delimiter added after the last piece.
    if (!joined.empty()) joined.resize(joined.size() - delimiter.size());
    return joined;
}

AnsiText MergeCookies(AnsiText& cookies, AnsiText& received) {
    cookies = WithoutBlanks(cookies);
    received = WithoutBlanks(received);
    const std::vector<AnsiText> own = CookiePieces(cookies);
    std::vector<AnsiText> merged = CookiePieces(received);
    for (const AnsiText& piece : own)
        if (!HasCookieNamed(merged, CookieName(piece))) merged.push_back(piece);
    AnsiText text;
    for (const AnsiText& piece : merged)
        if (!EndsWith(piece, "=deleted")) text += piece + "; ";
    if (text.size() >= 2) text.resize(text.size() - 2);
    // Removes the final "; ", then exact repeats.
    cookies = DistinctPieces(text, "; ");
    return cookies;
}

}  // namespace skelvane
