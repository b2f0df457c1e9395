#include "runtime/ansi_text.h"

#include <algorithm>

namespace rt {
namespace {

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Width in bytes of the character that starts at byte `i`.
size_t CharacterWidth(std::string_view text, size_t i) {
    return (IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ? 2 : 1;
}

bool MatchesAt(std::string_view text, size_t at, std::string_view needle, bool ignoreCase) {
    if (at + needle.size() > text.size()) return false;
    for (size_t k = 0; k < needle.size(); ++k) {
        char a = text[at + k], b = needle[k];
        if (ignoreCase) { a = FoldAscii(a); b = FoldAscii(b); }
        if (a != b) return false;
    }
    return true;
}

}  // namespace

// Each search walks the text once from its first byte, so that a match is
// only taken at a character boundary, and allocates nothing.
int FindText(std::string_view text, std::string_view needle, int start, bool ignoreCase) {
    if (needle.empty() || start < 1 || start > static_cast<int>(text.size())) return -1;
    const size_t from = static_cast<size_t>(start - 1);
    for (size_t at = 0; at < text.size(); at += CharacterWidth(text, at))
        if (at >= from && MatchesAt(text, at, needle, ignoreCase)) return static_cast<int>(at) + 1;
    return -1;
}

int FindTextReverse(std::string_view text, std::string_view needle, int start, bool ignoreCase) {
    if (needle.empty() || text.empty()) return -1;
    if (start < 0) start = static_cast<int>(text.size());
    if (start < 1) return -1;
    int found = -1;
    for (size_t at = 0; at < text.size() && at <= static_cast<size_t>(start - 1); at += CharacterWidth(text, at))
        if (MatchesAt(text, at, needle, ignoreCase)) found = static_cast<int>(at) + 1;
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
    for (size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (IsLeadByte(c) && i + 1 < out.size()) { ++i; continue; }
        out[i] = FoldAscii(out[i]);
    }
    return out;
}

AnsiText ToLowerAscii(std::string_view text) {
    AnsiText out(text);
    for (size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (IsLeadByte(c) && i + 1 < out.size()) { ++i; continue; }
        if (c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ToUpperAscii(a) == ToUpperAscii(b);
}

namespace {
bool SpaceAt(std::string_view text, size_t i, size_t* width) {
    if (text[i] == ' ') { *width = 1; return true; }
    if (i + 1 < text.size() && static_cast<unsigned char>(text[i]) == 0xA1 &&
        static_cast<unsigned char>(text[i + 1]) == 0xA1) {
        *width = 2;
        return true;
    }
    return false;
}
}  // namespace

AnsiText TrimLeft(std::string_view text) {
    size_t i = 0, w = 0;
    while (i < text.size() && SpaceAt(text, i, &w)) i += w;
    return AnsiText(text.substr(i));
}

AnsiText TrimRight(std::string_view text) {
    // Walk forward so that A1 A1 is only taken where it really is one character.
    size_t keep = 0, w = 0;
    for (size_t i = 0; i < text.size();) {
        if (SpaceAt(text, i, &w)) { i += w; continue; }
        size_t step = (IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ? 2 : 1;
        i += step;
        keep = i;
    }
    return AnsiText(text.substr(0, keep));
}

AnsiText Trim(std::string_view text) { return TrimRight(TrimLeft(text)); }

std::vector<AnsiText> SplitText(std::string_view text, std::string_view separator) {
    std::vector<AnsiText> parts;
    if (text.empty()) return parts;
    if (separator.empty()) { parts.emplace_back(text); return parts; }
    size_t from = 0;  // start of the current part
    for (size_t at = 0; at < text.size(); at += CharacterWidth(text, at)) {
        if (at < from || !MatchesAt(text, at, separator, false)) continue;
        parts.emplace_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    // A text ending with the separator ends with an empty part.
    parts.emplace_back(text.substr(std::min(from, text.size())));
    return parts;
}

AnsiText ReplaceAll(std::string_view text, std::string_view from, std::string_view to, bool ignoreCase) {
    if (from.empty()) return AnsiText(text);
    AnsiText out;
    size_t copied = 0;
    for (size_t at = 0; at < text.size(); at += CharacterWidth(text, at)) {
        if (at < copied || !MatchesAt(text, at, from, ignoreCase)) continue;
        out.append(text.substr(copied, at - copied));
        out.append(to);
        copied = at + from.size();
    }
    if (copied < text.size()) out.append(text.substr(copied));
    return out;
}

}  // namespace rt
