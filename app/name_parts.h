// The parts of a listed file name that the catalogue lookup uses.
#pragma once

#include <string_view>

#include "runtime/ansi_text.h"

namespace skelvane {

using rt::AnsiText;

struct NameParts {
    // Between the first "(" and the first ")" after it; empty when either is missing.
    AnsiText bracketText;
    // The name with every occurrence of bracketText removed (ASCII case ignored).
    AnsiText nameWithoutBracket;
    // nameWithoutBracket with every "()" removed: the name the catalogue knows.
    AnsiText catalogueKey;
};

NameParts SplitNameParts(std::string_view name);

// The parts of the name listed last; they keep their values until the next
// listed name and are released at exit.
NameParts& CurrentNameParts();
void ReleaseCurrentNameParts();

}  // namespace skelvane
