// GBK text helpers. Lengths and positions count bytes; positions are 1-based;
// searching never matches inside a double-byte character.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rt {

using AnsiText = std::string;
using ByteSet = std::vector<unsigned char>;

// 0x81-0xFE starts a double-byte GBK character.
constexpr bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Width in bytes (1 or 2) of the character that starts at byte offset `at`.
// A lead byte stands alone at the end of the text and before CR, LF, NUL or a
// blank: a broken character must not swallow a line break or a separator.
constexpr size_t CharacterWidth(std::string_view text, size_t at) {
    if (!IsLeadByte(static_cast<unsigned char>(text[at])) || at + 1 >= text.size()) return 1;
    const char next = text[at + 1];
    return (next == '\r' || next == '\n' || next == '\0' || next == ' ') ? 1 : 2;
}

inline int ByteLength(std::string_view text) { return static_cast<int>(text.size()); }

// 1-based position of `needle` in `text`, starting at byte `start` (1-based),
// stepping over both bytes of a double-byte character; -1 when absent or when
// the needle is empty or the start is out of range. A match starts and ends at
// character boundaries; ignoring case folds ASCII letters that are characters
// of their own, never the trail byte of a double-byte character.
int FindText(std::string_view text, std::string_view needle, int start = 1, bool ignoreCase = false);
// Same, searching backwards from `start` (default: the end).
int FindTextReverse(std::string_view text, std::string_view needle, int start = -1, bool ignoreCase = false);

AnsiText LeftBytes(std::string_view text, int count);
AnsiText RightBytes(std::string_view text, int count);
// `count` bytes from 1-based `start`; out-of-range parts are cut off.
AnsiText MidBytes(std::string_view text, int start, int count);

// ASCII letters only; GBK trail bytes in the letter range are left alone.
AnsiText ToUpperAscii(std::string_view text);
AnsiText ToLowerAscii(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Spaces are the ASCII blank and the full-width space (A1 A1).
AnsiText TrimLeft(std::string_view text);
AnsiText TrimRight(std::string_view text);
AnsiText Trim(std::string_view text);

// Splits at every occurrence of `separator`; an empty text gives no parts.
std::vector<AnsiText> SplitText(std::string_view text, std::string_view separator);
// Replaces every occurrence, left to right, without rescanning the replacement.
AnsiText ReplaceAll(std::string_view text, std::string_view from, std::string_view to, bool ignoreCase = false);

}  // namespace rt
