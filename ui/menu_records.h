// The skinned popup-menu windows that are open now: one record per "#32768"
// window, holding the two drawing surfaces its look is composed on.
#pragma once

#include <windows.h>

#include <memory>

#include "runtime/array1.h"
#include "ui/records.h"

namespace ui {

// A memory DC with a 32-bit bottom-up DIB section selected into it and a GDI+
// Graphics on it. Releasing deletes the Graphics, selects the displaced bitmap
// back, deletes the DIB section and then the DC.
class MenuSurface {
public:
    MenuSurface() = default;
    ~MenuSurface() { Release(); }
    MenuSurface(const MenuSurface&) = delete;
    MenuSurface& operator=(const MenuSurface&) = delete;

    bool Make(int width, int height);
    void Release();

    HDC Dc() const { return dc_; }
    HBITMAP Dib() const { return dib_; }
    GpGraphics* Graphics() const { return graphics_; }

private:
    HDC dc_ = nullptr;
    HBITMAP dib_ = nullptr;
    HGDIOBJ displaced_ = nullptr;
    GpGraphics* graphics_ = nullptr;
};

struct MenuRecord {
    HWND window = nullptr;  // the "#32768" menu window
    HMENU menu = nullptr;   // what MN_GETHMENU answered
    // The sheet is twice the width: the plain menu on the left, every enabled
    // item highlighted on the right. The frame is what the window shows.
    MenuSurface sheet;
    MenuSurface frame;
    int width = 0;  // window width, plus 15 on Windows 5 and older
    int height = 0;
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
