#include "ui/menu_records.h"

namespace ui {

bool MenuSurface::Make(int width, int height) {
    Release();
    dc_ = CreateCompatibleDC(nullptr);
    if (!dc_) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 4;
    void* bits = nullptr;
    dib_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dib_) return false;
    displaced_ = SelectObject(dc_, dib_);
    if (gp::GdipCreateFromHDC(dc_, &graphics_) != kGpOk) {
        graphics_ = nullptr;
        return false;
    }
    gp::GdipSetSmoothingMode(graphics_, Gdiplus::SmoothingModeAntiAlias);
    gp::GdipSetTextRenderingHint(graphics_, Gdiplus::TextRenderingHintAntiAliasGridFit);
    return true;
}

void MenuSurface::Release() {
    if (graphics_) gp::GdipDeleteGraphics(graphics_);
    if (displaced_) SelectObject(dc_, displaced_);
    if (dib_) DeleteObject(dib_);
    if (dc_) DeleteDC(dc_);
    graphics_ = nullptr;
    displaced_ = nullptr;
    dib_ = nullptr;
    dc_ = nullptr;
}

MenuRecordListType& MenuRecordList() {
    static MenuRecordListType list;
    return list;
}

void ClearMenuRecordList() { MenuRecordList().Clear(); }

HMENU FindMenuRecord(HWND window, int& index) {
    MenuRecordListType& list = MenuRecordList();
    for (int i = 1; i <= list.Count(); ++i) {
        if (list[i]->window == window) {
            index = i;
            return list[i]->menu;
        }
    }
    index = -1;
    return nullptr;
}

MenuRecord* MenuRecordAt(int index) {
    MenuRecordListType& list = MenuRecordList();
    return list.IsValid(index) ? list[index].get() : nullptr;
}

}  // namespace ui
