/*
 * Splits a listed name into its bracket text and the key the catalogue knows, and holds one shared
 * NameParts for the name listed last.
 */
#include "app/name_parts.h"

#include "app/text_between.h"

namespace skelvane {

NameParts SplitNameParts(std::string_view name) {
    NameParts parts;
    parts.bracketText = TextBetween(name, "(", ")");
    parts.nameWithoutBracket =
        parts.bracketText.empty() ? AnsiText(name) : rt::ReplaceAll(name, parts.bracketText, "", true);
    parts.catalogueKey = rt::ReplaceAll(parts.nameWithoutBracket, "()", "");
    return parts;
}

NameParts& CurrentNameParts() {
    static NameParts parts;
    return parts;
}

void ReleaseCurrentNameParts() {
    NameParts& parts = CurrentNameParts();
    parts.bracketText.clear();
    // shrink_to_fit gives back the storage, not just the length.
    parts.bracketText.shrink_to_fit();
    parts.nameWithoutBracket.clear();
    parts.nameWithoutBracket.shrink_to_fit();
    parts.catalogueKey.clear();
    parts.catalogueKey.shrink_to_fit();
}

}  // namespace skelvane
