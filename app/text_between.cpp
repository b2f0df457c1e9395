/*
 * Finds the left marker, then the right marker from the byte just past it, and returns the bytes
 * between them; FindText positions are 1-based and negative when not found.
 */
#include "app/text_between.h"

namespace skelvane {

AnsiText TextBetween(std::string_view text, std::string_view left, std::string_view right, int start,
                     bool caseSensitive) {
    const AnsiText leftMarker = rt::ReplaceAll(left, kQuoteWord, "\"");
    const AnsiText rightMarker = rt::ReplaceAll(right, kQuoteWord, "\"");
    const bool ignoreCase = !caseSensitive;
    int p = rt::FindText(text, leftMarker, start < 1 ? 1 : start, ignoreCase);
    if (p < 0) return {};
    p += rt::ByteLength(leftMarker);
    // A left marker that ends the text puts p one past the end; for "ab[" with "[", p is 4, and
    // the result is empty.
    const int q = p <= rt::ByteLength(text) ? rt::FindText(text, rightMarker, p, ignoreCase) : -1;
    if (q < 0) return {};
    return rt::MidBytes(text, p, q - p);
}

}  // namespace skelvane
