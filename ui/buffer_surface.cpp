/*
 * Builds and tears down an off-screen surface in a fixed order. Make creates the memory DC and
 * hands off to Resize. Resize creates a 32-bit DIB section, selects it into the DC while keeping
 * the displaced bitmap, and opens a GDI+ Graphics with antialiasing. ReleaseBitmap undoes the
 * bitmap half in reverse order, so a resize keeps the DC; Release also deletes the DC.
 */
#include "ui/buffer_surface.h"

#include <utility>

namespace ui {

BufferSurface& BufferSurface::operator=(BufferSurface&& other) noexcept {
    // A self-move would release the very handles it is about to take.
    if (this == &other) return *this;
    Release();
    // Each handle is taken and nulled in the source, so the source's destructor frees nothing.
    dc_ = std::exchange(other.dc_, nullptr);
    dib_ = std::exchange(other.dib_, nullptr);
    displaced_ = std::exchange(other.displaced_, nullptr);
    graphics_ = std::exchange(other.graphics_, nullptr);
    bits_ = std::exchange(other.bits_, nullptr);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    return *this;
}

bool BufferSurface::Make(int width, int height, HDC compatible) {
    Release();
    dc_ = CreateCompatibleDC(compatible);
    if (!dc_) return false;
    return Resize(width, height);
}

bool BufferSurface::Resize(int width, int height) {
    // Make creates the DC and calls back here, so this cannot loop; the new DC is compatible with
    // the screen.
    if (!dc_) return Make(width, height);
    ReleaseBitmap();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // Four bytes a pixel: a 100 by 50 surface gives 20000.
    info.bmiHeader.biSizeImage = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 4;
    dib_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    if (!dib_) {
        // The DC is kept, so the surface still tests true without a bitmap.
        bits_ = nullptr;
        return false;
    }
    displaced_ = SelectObject(dc_, dib_);
    width_ = width;
    height_ = height;
    // On failure the DIB stays selected and the size is kept, but with no Graphics, Clear does
    // nothing.
    if (gp::GdipCreateFromHDC(dc_, &graphics_) != kGpOk) {
        graphics_ = nullptr;
        return false;
    }
    gp::GdipSetSmoothingMode(graphics_, Gdiplus::SmoothingModeAntiAlias);
    gp::GdipSetTextRenderingHint(graphics_, Gdiplus::TextRenderingHintAntiAliasGridFit);
    return true;
}

void BufferSurface::ReleaseBitmap() {
    // The Graphics goes before the bitmap it draws on; the DC gets its own
    // bitmap back before ours is deleted (a selected bitmap is not deleted).
    if (graphics_) gp::GdipDeleteGraphics(graphics_);
    if (displaced_) SelectObject(dc_, displaced_);
    if (dib_) DeleteObject(dib_);
    graphics_ = nullptr;
    displaced_ = nullptr;
    dib_ = nullptr;
    bits_ = nullptr;
    width_ = height_ = 0;
}

void BufferSurface::Release() {
    ReleaseBitmap();
    if (dc_) DeleteDC(dc_);
    dc_ = nullptr;
}

void BufferSurface::Clear(std::uint32_t argb) const {
    if (graphics_) gp::GdipGraphicsClear(graphics_, argb);
}

}  // namespace ui
