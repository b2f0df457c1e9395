/*
 * Keeps the image-strip entries in one static vector and finds a key by a linear scan for its
 * first match. Size queries read the entry's strip info and give 0 when the key or the info is
 * absent; drawing calls the stored address as a HeaderSkinDrawCallback.
 */
#include "ui/header_skin.h"

namespace ui {
namespace {

const HeaderSkinEntry* EntryOf(int key) {
    const int index = FindHeaderSkin(key);
    // Turns FindHeaderSkin's 1-based result into a vector index; 0 means no entry.
    return index ? &HeaderSkinRegistry()[static_cast<size_t>(index - 1)] : nullptr;
}

}  // namespace

std::vector<HeaderSkinEntry>& HeaderSkinRegistry() {
    static std::vector<HeaderSkinEntry> registry;
    return registry;
}

int FindHeaderSkin(int key) {
    const auto& registry = HeaderSkinRegistry();
    for (size_t i = 0; i < registry.size(); ++i)
        if (registry[i].key == key) return static_cast<int>(i) + 1;
    return 0;
}

int HeaderSkinCellWidth(int key) {
    const HeaderSkinEntry* entry = EntryOf(key);
    return entry && entry->stripInfo ? entry->stripInfo->cellWidth : 0;
}

int HeaderSkinCellHeight(int key) {
    const HeaderSkinEntry* entry = EntryOf(key);
    return entry && entry->stripInfo ? entry->stripInfo->cellHeight : 0;
}

void DrawHeaderSkinCell(int key, GpGraphics* graphics, int cellIndex, int x, int y) {
    const HeaderSkinEntry* entry = EntryOf(key);
    if (entry) CallAddress<HeaderSkinDrawCallback>(entry->drawCallback, key, graphics, cellIndex, x, y);
}

}  // namespace ui
