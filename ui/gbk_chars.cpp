/*
 * Walks GBK bytes one character at a time, every function stepping with CharByteLength, so a lead
 * byte at the very end counts as a single-byte character. From that rule come the double-byte
 * count, the character count, 1-based byte positions, whole-character prefixes, character spans
 * and the split into one text per character.
 */
#include "ui/gbk_chars.h"

#include <algorithm>

namespace ui {

int CharByteLength(std::string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    // Past the end it gives 0; each caller loops only while `at` is below the size, so none steps
    // by 0.
    return rt::IsLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

int CountDoubleByteChars(std::string_view text) {
    int count = 0;
    for (std::size_t at = 0; at < text.size();) {
        const int n = CharByteLength(text, at);
        count += n == 2;
        at += n;
    }
    return count;
}

int CharCount(std::string_view text) { return static_cast<int>(text.size()) - CountDoubleByteChars(text); }

int BytePosOfChar(std::string_view text, int index) {
    if (index < 0) return 0;
    int i = 0;
    for (std::size_t at = 0; at < text.size(); at += CharByteLength(text, at), ++i)
        if (i == index) return static_cast<int>(at) + 1;
    return 0;
}

int WholeCharPrefix(std::string_view text, int maxBytes) {
    const std::size_t limit = static_cast<std::size_t>(std::max(maxBytes, 0));
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t next = at + CharByteLength(text, at);
        // Stops before a character that would cross the limit: limit 2 on "a" plus a double-byte
        // character gives 1, not 2.
        if (next > limit) break;
        at = next;
    }
    return static_cast<int>(at);
}

CharSpan CharSpanText(std::string_view text, int a, int b) {
    const int first = std::max(std::min(a, b), 0);
    const int last = std::max(a, b);
    CharSpan span;
    if (first >= last) return span;
    int i = 0;
    std::size_t at = 0;
    std::size_t from = text.size(), to = text.size();
    // The walk stops at character `last` or at the text's end, so a `last` past the text is
    // clamped to it; if `first` is never reached, `from` stays at the size and the test below
    // returns an empty span.
    for (; at < text.size() && i < last; at += CharByteLength(text, at), ++i)
        if (i == first) from = at;
    to = at;
    if (from >= to) return span;
    span.start = static_cast<int>(from) + 1;
    span.end = static_cast<int>(to) + 1;
    span.text = AnsiText(text.substr(from, to - from));
    return span;
}

int SplitChars(std::string_view text, std::vector<AnsiText>& out) {
    out.clear();
    for (std::size_t at = 0; at < text.size();) {
        const int n = CharByteLength(text, at);
        out.emplace_back(text.substr(at, n));
        at += n;
    }
    return static_cast<int>(out.size());
}

}  // namespace ui
