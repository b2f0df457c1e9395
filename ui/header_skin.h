// The toolkit-wide registry of image strips that list views draw their header
// and cell icons from. A list stores a key; each entry knows how to draw one
// cell of its strip and how big a cell is.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/records.h"

namespace ui {

// Draws cell `cellIndex` of strip `key` with its top-left corner at (x, y).
using HeaderSkinDrawCallback = void (*)(int key, GpGraphics* graphics, int cellIndex, int x, int y);

// The record an entry's strip info points at: its second and third 32-bit
// fields are a cell's width and height in pixels.
struct HeaderSkinStripInfo {
    std::int32_t first = 0;
    std::int32_t cellWidth = 0;
    std::int32_t cellHeight = 0;
};

struct HeaderSkinEntry {
    int key = 0;
    FieldValue drawCallback = 0;  // a HeaderSkinDrawCallback
    int third = 0;                // not read by the toolkit
    const HeaderSkinStripInfo* stripInfo = nullptr;
};

// Empty at start; whoever owns a strip adds and removes its entry.
std::vector<HeaderSkinEntry>& HeaderSkinRegistry();

// 1-based index of the first entry with `key`, 0 when none.
int FindHeaderSkin(int key);
int HeaderSkinCellWidth(int key);
int HeaderSkinCellHeight(int key);
void DrawHeaderSkinCell(int key, GpGraphics* graphics, int cellIndex, int x, int y);

}  // namespace ui
