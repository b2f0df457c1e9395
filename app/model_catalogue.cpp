#include "app/model_catalogue.h"

#include <string_view>
#include <unordered_map>
#include <vector>

namespace skelvane {
namespace {

// Row indices of each archive name, in table order. A scan looks up every
// listed file, so the table is not walked for each one; a name that stands
// twice keeps both rows, and the later one still wins.
const std::unordered_map<std::string_view, std::vector<int>>& RowsByName() {
    static const auto index = [] {
        std::unordered_map<std::string_view, std::vector<int>> rows;
        rows.reserve(ModelCatalogueRowCount);
        for (int i = 0; i < ModelCatalogueRowCount; ++i) rows[ModelCatalogue[i].archiveName].push_back(i);
        return rows;
    }();
    return index;
}

const std::vector<int>* RowsNamed(std::string_view key) {
    const auto& index = RowsByName();
    const auto found = index.find(key);
    return found == index.end() ? nullptr : &found->second;
}

}  // namespace

const char* CatalogueLabelFor(std::string_view key) {
    const std::vector<int>* rows = RowsNamed(key);
    return rows ? ModelCatalogue[rows->back()].label : nullptr;
}

void LabelFromCatalogue(const char* key, CatalogueTarget& resultList) {
    const std::vector<int>* rows = RowsNamed(key ? key : "");
    if (!rows) return;
    for (int row : *rows) resultList.SetCellText(resultList.RowCount(), 2, ModelCatalogue[row].label);
}

}  // namespace skelvane
