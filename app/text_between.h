// Cuts a field out of a text between two marker texts.
#pragma once

#include <string_view>

#include "runtime/ansi_text.h"

namespace skelvane {

using rt::AnsiText;

// Stands for a double quote inside a marker, so markers can be written without escapes.
inline constexpr char kQuoteWord[] = "#引号";

// The text between the first `left` at or after the 1-based byte `start` and
// the first `right` after it; empty when either marker is missing. A start
// below 1 means the beginning. Without `caseSensitive`, ASCII letters compare
// without case. Markers are only found at character boundaries.
AnsiText TextBetween(std::string_view text, std::string_view left, std::string_view right, int start = 1,
                     bool caseSensitive = false);

}  // namespace skelvane
