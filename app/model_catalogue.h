// The built-in model catalogue: archive names and the readable labels shown
// beside them in the result list.
#pragma once

#include <string_view>

#include "runtime/ansi_text.h"

namespace skelvane {

struct CatalogueRow {
    const char* archiveName;
    const char* label;
};

constexpr int ModelCatalogueRowCount = 561;
extern const CatalogueRow ModelCatalogue[ModelCatalogueRowCount];

// Where the labels go: the newest row of the result list.
class CatalogueTarget {
public:
    virtual ~CatalogueTarget() = default;
    virtual int RowCount() = 0;
    virtual void SetCellText(int row, int column, const rt::AnsiText& text) = 0;
};

// Label of the last row whose archive name is exactly `key` (case and blanks
// included); null when no row matches.
const char* CatalogueLabelFor(std::string_view key);

// Writes the label for `key` into column 2 of the target's last row. Every row
// is tried and each match writes again, so the last matching row's label stays.
// A null key counts as the empty text.
void LabelFromCatalogue(const char* key, CatalogueTarget& resultList);

}  // namespace skelvane
