#include "runtime/ansi_text.h"

#include <algorithm>

namespace rt {
namespace {

constexpr size_t kNone = std::string_view::npos;

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// True when `needle` stands at byte `at`, a character start of `text`. Single-byte
// characters are compared folded when ignoring case, both bytes of a double-byte
// character exactly; the match must end at a character boundary.
bool MatchesAt(std::string_view text, size_t at, std::string_view needle, bool ignoreCase) {
    if (at + needle.size() > text.size()) return false;
    for (size_t k = 0; k < needle.size();) {
        const size_t width = CharacterWidth(text, at + k);
        if (k + width > needle.size()) return false;
        if (width == 1) {
            char a = text[at + k], b = needle[k];
            if (ignoreCase) { a = FoldAscii(a); b = FoldAscii(b); }
            if (a != b) return false;
        } else if (text[at + k] != needle[k] || text[at + k + 1] != needle[k + 1]) {
            return false;
        }
        k += width;
    }
    return true;
}

// Offset of the first match at or after `from`, which must be a character start.
// Every walk goes forward once, so a whole split or replace is linear in the text.
size_t FindFrom(std::string_view text, std::string_view needle, size_t from, bool ignoreCase) {
    const char first = ignoreCase ? FoldAscii(needle[0]) : needle[0];
    for (size_t at = from; at + needle.size() <= text.size(); at += CharacterWidth(text, at)) {
        const char c = text[at];
        if ((ignoreCase ? FoldAscii(c) : c) != first) continue;
        if (MatchesAt(text, at, needle, ignoreCase)) return at;
    }
    return kNone;
}

// First character start at or after byte offset `offset`.
size_t CharacterStartFrom(std::string_view text, size_t offset) {
    size_t at = 0;
    while (at < offset && at < text.size()) at += CharacterWidth(text, at);
    return at;
}

}  // namespace

int FindText(std::string_view text, std::string_view needle, int start, bool ignoreCase) {
    if (needle.empty() || start < 1 || start > static_cast<int>(text.size())) return -1;
    const size_t at = FindFrom(text, needle, CharacterStartFrom(text, static_cast<size_t>(start - 1)), ignoreCase);
    return at == kNone ? -1 : static_cast<int>(at) + 1;
}

int FindTextReverse(std::string_view text, std::string_view needle, int start, bool ignoreCase) {
    if (needle.empty() || text.empty()) return -1;
    if (start < 0) start = static_cast<int>(text.size());
    if (start < 1) return -1;
    // The last match that starts at or before `start`, found in one forward walk.
    const size_t last = static_cast<size_t>(start - 1);
    int found = -1;
    for (size_t at = FindFrom(text, needle, 0, ignoreCase); at != kNone && at <= last;
         at = FindFrom(text, needle, at + CharacterWidth(text, at), ignoreCase)) {
        found = static_cast<int>(at) + 1;
    }
    return found;
}

AnsiText LeftBytes(std::string_view text, int count) {
    if (count <= 0) return {};
    return AnsiText(text.substr(0, static_cast<size_t>(count)));
}

AnsiText RightBytes(std::string_view text, int count) {
    if (count <= 0) return {};
    size_t n = std::min(text.size(), static_cast<size_t>(count));
    return AnsiText(text.substr(text.size() - n));
}

AnsiText MidBytes(std::string_view text, int start, int count) {
    if (start < 1 || count <= 0 || start > static_cast<int>(text.size())) return {};
    return AnsiText(text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(count)));
}

AnsiText ToUpperAscii(std::string_view text) {
    AnsiText out(text);
    for (size_t i = 0; i < out.size(); i += CharacterWidth(out, i)) out[i] = FoldAscii(out[i]);
    return out;
}

AnsiText ToLowerAscii(std::string_view text) {
    AnsiText out(text);
    for (size_t i = 0; i < out.size(); i += CharacterWidth(out, i)) {
        const char c = out[i];
        if (c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ToUpperAscii(a) == ToUpperAscii(b);
}

namespace {
// Width of the space character at `i` (the blank or A1 A1), 0 when it is none.
size_t SpaceWidth(std::string_view text, size_t i) {
    if (text[i] == ' ') return 1;
    if (CharacterWidth(text, i) == 2 && static_cast<unsigned char>(text[i]) == 0xA1 &&
        static_cast<unsigned char>(text[i + 1]) == 0xA1)
        return 2;
    return 0;
}
}  // namespace

AnsiText TrimLeft(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const size_t w = SpaceWidth(text, i);
        if (w == 0) break;
        i += w;
    }
    return AnsiText(text.substr(i));
}

AnsiText TrimRight(std::string_view text) {
    // Walk forward so that A1 A1 is only taken where it really is one character.
    size_t keep = 0;
    for (size_t i = 0; i < text.size();) {
        if (const size_t w = SpaceWidth(text, i)) { i += w; continue; }
        i += CharacterWidth(text, i);
        keep = i;
    }
    return AnsiText(text.substr(0, keep));
}

AnsiText Trim(std::string_view text) { return TrimRight(TrimLeft(text)); }

std::vector<AnsiText> SplitText(std::string_view text, std::string_view separator) {
    std::vector<AnsiText> parts;
    if (text.empty()) return parts;
    if (separator.empty()) { parts.emplace_back(text); return parts; }
    // A match ends at a character boundary, so the next search starts at one.
    size_t from = 0;
    for (;;) {
        const size_t at = FindFrom(text, separator, from, false);
        if (at == kNone) { parts.emplace_back(text.substr(from)); break; }
        parts.emplace_back(text.substr(from, at - from));
        from = at + separator.size();
        if (from >= text.size()) { parts.emplace_back(); break; }
    }
    return parts;
}

AnsiText ReplaceAll(std::string_view text, std::string_view from, std::string_view to, bool ignoreCase) {
    if (from.empty()) return AnsiText(text);
    AnsiText out;
    out.reserve(text.size());
    size_t pos = 0;
    for (;;) {
        const size_t at = pos < text.size() ? FindFrom(text, from, pos, ignoreCase) : kNone;
        if (at == kNone) { out.append(text.substr(std::min(pos, text.size()))); break; }
        out.append(text.substr(pos, at - pos));
        out.append(to);
        pos = at + from.size();
    }
    return out;
}

}  // namespace rt
