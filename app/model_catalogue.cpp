#include "app/model_catalogue.h"

namespace skelvane {

const char* CatalogueLabelFor(std::string_view key) {
    const char* label = nullptr;
    for (const CatalogueRow& row : ModelCatalogue)
        if (key == row.archiveName) label = row.label;
    return label;
}

void LabelFromCatalogue(const char* key, CatalogueTarget& resultList) {
    const std::string_view wanted = key ? key : "";
    for (const CatalogueRow& row : ModelCatalogue) {
        if (wanted != row.archiveName) continue;
        resultList.SetCellText(resultList.RowCount(), 2, row.label);
    }
}

}  // namespace skelvane
