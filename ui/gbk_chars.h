// Character-level views of GBK text for the edit box: a byte 0x81-0xFE starts a
// double-byte character and takes the next byte with it (when there is one),
// every other byte is a character of its own. Indices count characters from 0;
// byte positions are 1-based. This is also how code page 936 turns the text
// into UTF-16 (one code unit per character), so the same indices address
// GDI+ character ranges.
#pragma once

#include <string_view>
#include <vector>

#include "runtime/ansi_text.h"

namespace ui {

using rt::AnsiText;

// Bytes (1 or 2) of the character that starts at byte offset `at` (0-based).
int CharByteLength(std::string_view text, std::size_t at);
int CountDoubleByteChars(std::string_view text);
int CharCount(std::string_view text);
// 1-based byte position where character `index` starts; 0 when the index is
// not inside the text.
int BytePosOfChar(std::string_view text, int index);
// Largest byte length not above `maxBytes` that ends between two characters.
int WholeCharPrefix(std::string_view text, int maxBytes);

// The characters from min(a, b) up to (not including) max(a, b), clamped to
// the text. `start` is the 1-based byte position of the first of them and
// `end` the position just behind the last; both are set only when the span is
// not empty.
struct CharSpan {
    AnsiText text;
    int start = 0;
    int end = 0;
};
CharSpan CharSpanText(std::string_view text, int a, int b);

// One text per character, in order; returns their number.
int SplitChars(std::string_view text, std::vector<AnsiText>& out);

}  // namespace ui
