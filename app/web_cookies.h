// Header lines and cookie texts of HTTP answers. A cookie text holds
// name=value pieces separated by "; ".
#pragma once

#include <string_view>
#include <vector>

#include "runtime/ansi_text.h"

namespace skelvane {

using rt::AnsiText;

// The text after the first ":" of a header line, trimmed; empty without ":".
AnsiText HeaderValue(std::string_view line);
// The text before the first ":" of a header line, trimmed; empty without ":".
AnsiText HeaderName(std::string_view line);

// The text before the first "=" of a cookie piece, trimmed (the whole piece without "=").
AnsiText CookieName(std::string_view piece);
bool HasCookieNamed(const std::vector<AnsiText>& pieces, std::string_view name);
bool ContainsText(const std::vector<AnsiText>& list, std::string_view text);
// The pieces of `text` split at `delimiter`, each kept once (first wins), joined again.
AnsiText DistinctPieces(std::string_view text, std::string_view delimiter);

// Brings `cookies` up to date with `received` (a received piece replaces the
// one of the same name; "=deleted" pieces go). Both texts lose their blanks.
// Returns a copy of the new cookie text.
AnsiText MergeCookies(AnsiText& cookies, AnsiText& received);

}  // namespace skelvane
