// An off-screen drawing surface: a memory DC, the 32-bit bottom-up DIB section
// selected into it, the bitmap that selection displaced, and a GDI+ Graphics on
// the DC. Host windows keep three of these; the close animation and the fade-in
// make short-lived ones. Release is the one place that undoes all four.
#pragma once

#include <windows.h>

#include <cstdint>

#include "ui/gdiplus_flat.h"

namespace ui {

class BufferSurface {
public:
    BufferSurface() = default;
    BufferSurface(int width, int height, HDC compatible = nullptr) { Make(width, height, compatible); }
    ~BufferSurface() { Release(); }
    BufferSurface(const BufferSurface&) = delete;
    BufferSurface& operator=(const BufferSurface&) = delete;
    BufferSurface(BufferSurface&& other) noexcept { *this = static_cast<BufferSurface&&>(other); }
    BufferSurface& operator=(BufferSurface&& other) noexcept;

    // Makes the surface (a DC compatible with `compatible`, null for the screen),
    // releasing whatever it held. False when GDI refuses; the surface is then
    // released or holds a DC without a usable bitmap.
    bool Make(int width, int height, HDC compatible = nullptr);
    // A new bitmap of the given size on the same DC (the old picture is gone);
    // makes the whole surface when there is none yet.
    bool Resize(int width, int height);
    void Release();

    HDC Dc() const { return dc_; }
    HBITMAP Dib() const { return dib_; }
    // The bitmap the DIB displaced from the DC (put back on release).
    HGDIOBJ Displaced() const { return displaced_; }
    GpGraphics* Graphics() const { return graphics_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    explicit operator bool() const { return dc_ != nullptr; }
    // The DIB's pixels (premultiplied ARGB, bottom-up rows), null without one.
    const std::uint32_t* Bits() const { return static_cast<const std::uint32_t*>(bits_); }
    // Fills the whole surface with one colour through GDI+ (alpha kept).
    void Clear(std::uint32_t argb) const;

private:
    void ReleaseBitmap();

    HDC dc_ = nullptr;
    HBITMAP dib_ = nullptr;
    HGDIOBJ displaced_ = nullptr;
    GpGraphics* graphics_ = nullptr;
    void* bits_ = nullptr;
    int width_ = 0, height_ = 0;
};

}  // namespace ui
