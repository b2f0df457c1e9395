// The skinned popup-menu windows that are open now: one record per "#32768"
// window, holding the two drawing surfaces its look is composed on.
#pragma once

#include <windows.h>

#include <memory>

#include "runtime/array1.h"
#include "ui/buffer_surface.h"
#include "ui/records.h"

namespace ui {

struct MenuRecord {
    HWND window = nullptr;  // the "#32768" menu window
    HMENU menu = nullptr;   // what MN_GETHMENU answered
    // The sheet is twice the width: the plain menu on the left, every enabled
    // item highlighted on the right. The frame is what the window shows. Each
    // is a memory DC with its DIB section, displaced bitmap and Graphics.
    BufferSurface sheet;
    BufferSurface frame;
    int width = 0;  // window width, plus 15 on Windows 5 and older
    int height = 0;
    // Pixels the toolkit added to the window's width because a label needs
    // more room in the toolkit's font than the system gave its item; every
    // item is drawn that much wider.
    int widened = 0;
    int hotItem = -1;  // 0-based position of the highlighted item; -1 none
};

using MenuRecordListType = rt::Array1<std::unique_ptr<MenuRecord>>;
// Every record of a skinned menu window now open.
MenuRecordListType& MenuRecordList();
// Releases every record with its surfaces (program end).
void ClearMenuRecordList();

// The menu of the record of `window`, its 1-based position written to `index`;
// null and -1 when there is none.
HMENU FindMenuRecord(HWND window, int& index);
MenuRecord* MenuRecordAt(int index);

}  // namespace ui
