// A 32-bit DIB section in a memory DC with a GDI+ Graphics on it, and a pixel
// reader. GDI+ stores premultiplied ARGB there: a fill of 0x80FF0000 reads
// back as 0x80800000.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>

#include "ui/gdiplus_flat.h"

namespace testing_support {

// Inclusive bounding box of the pixels that matched; empty when none did.
struct PixelBox {
    // right at -1 with left at 0 makes a default box empty, and BoxWhere returns this default when
    // nothing matched.
    int left = 0, top = 0, right = -1, bottom = -1;
    bool Empty() const { return right < left || bottom < top; }
    int Width() const { return Empty() ? 0 : right - left + 1; }
    int Height() const { return Empty() ? 0 : bottom - top + 1; }
    // Centre measured on pixel edges: a box from 2 to 5 covers pixels 2 through 5, so (2 + 5 + 1)
    // / 2 = 4.0.
    float CentreX() const { return (left + right + 1) / 2.0f; }
    float CentreY() const { return (top + bottom + 1) / 2.0f; }
};

inline std::ostream& operator<<(std::ostream& out, const PixelBox& b) {
    return out << "[" << b.left << "," << b.top << " - " << b.right << "," << b.bottom << "]";
}

inline std::uint32_t AlphaOf(std::uint32_t argb) { return argb >> 24; }
inline std::uint32_t RedOf(std::uint32_t argb) { return (argb >> 16) & 0xFF; }
inline std::uint32_t GreenOf(std::uint32_t argb) { return (argb >> 8) & 0xFF; }
inline std::uint32_t BlueOf(std::uint32_t argb) { return argb & 0xFF; }

class DibSurface {
public:
    // A negative biHeight asks for a top-down DIB, so memory row 0 is the top. With topDown false
    // the rows are stored bottom-up and Row flips y.
    DibSurface(int width, int height, bool topDown = true) : width_(width), height_(height), topDown_(topDown) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = topDown ? -height : height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // On any failure bits_ or graphics_ stays null, which Ok reports. Check Ok before calling
        // Fill, Pixel or the Where methods, because they dereference bits_.
        if (!dc_ || !bitmap_ || !bits) return;
        bits_ = static_cast<std::uint32_t*>(bits);
        // Keeps the DC's previous bitmap so the destructor can select it back before deleting the
        // DIB section.
        old_ = SelectObject(dc_, bitmap_);
        ui::GpGraphics* graphics = nullptr;
        if (ui::gp::GdipCreateFromHDC(dc_, &graphics) == ui::kGpOk) graphics_ = graphics;
    }
    DibSurface(const DibSurface&) = delete;
    DibSurface& operator=(const DibSurface&) = delete;
    // Tears down in reverse order: the Graphics first, then the DC's old bitmap is restored, then
    // the DIB section and the DC are deleted.
    ~DibSurface() {
        if (graphics_) ui::gp::GdipDeleteGraphics(graphics_);
        if (old_) SelectObject(dc_, old_);
        if (bitmap_) DeleteObject(bitmap_);
        if (dc_) DeleteDC(dc_);
    }

    bool Ok() const { return bits_ && graphics_; }
    HDC Dc() const { return dc_; }
    ui::GpGraphics* Graphics() const { return graphics_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Stores `value` as it is into every pixel.
    void Fill(std::uint32_t value) {
        // Flushes first so that pending GDI+ or GDI drawing cannot land on top of the fill
        // afterwards.
        Flush();
        std::fill(bits_, bits_ + static_cast<std::size_t>(width_) * height_, value);
    }

    // The stored (premultiplied) value at x, y counted from the top left.
    std::uint32_t Pixel(int x, int y) {
        Flush();
        // There is no bounds check, so x and y must lie inside the surface.
        return bits_[static_cast<std::size_t>(Row(y)) * width_ + x];
    }

    // Box and count of the pixels at least `margin` px inside the edges that `match`.
    template <class Match>
    PixelBox BoxWhere(Match match, int margin = 2) {
        // Starts inverted, with left at the width and right at -1, so the first match sets all
        // four sides through min and max.
        PixelBox box{width_, height_, -1, -1};
        ForEachInside(margin, [&](int x, int y, std::uint32_t value) {
            if (!match(value)) return;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
        });
        // right still at -1 means no pixel matched.
        return box.right < 0 ? PixelBox{} : box;
    }
    template <class Match>
    int CountWhere(Match match, int margin = 2) {
        int count = 0;
        ForEachInside(margin, [&](int, int, std::uint32_t value) { count += match(value) ? 1 : 0; });
        return count;
    }
    // Everything that differs from `background`.
    PixelBox InkBox(std::uint32_t background = 0, int margin = 2) {
        return BoxWhere([background](std::uint32_t v) { return v != background; }, margin);
    }

private:
    void Flush() {
        // GDI+ and GDI can both batch drawing, so both are flushed before bits_ is read directly.
        if (graphics_) ui::gp::GdipFlush(graphics_, Gdiplus::FlushIntentionSync);
        GdiFlush();
    }
    int Row(int y) const { return topDown_ ? y : height_ - 1 - y; }
    template <class Visit>
    void ForEachInside(int margin, Visit visit) {
        Flush();
        // With margin 2 on a 10x10 surface, x and y run from 2 to 7. A margin of half the size or
        // more visits no pixel.
        for (int y = margin; y < height_ - margin; ++y)
            for (int x = margin; x < width_ - margin; ++x)
                visit(x, y, bits_[static_cast<std::size_t>(Row(y)) * width_ + x]);
    }

    int width_, height_;
    bool topDown_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    std::uint32_t* bits_ = nullptr;
    ui::GpGraphics* graphics_ = nullptr;
};

}  // namespace testing_support
