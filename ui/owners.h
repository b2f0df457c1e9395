// Owners of GDI and GDI+ handles: deleters for std::unique_ptr, a clip that is
// put back on scope exit, and a selection that is undone on scope exit; also
// global memory blocks and an open clipboard. Every temporary handle of the
// toolkit lives in one of these.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

#include "ui/gdiplus_flat.h"

namespace ui {

struct GdiplusDeleter {
    void operator()(GpGraphics* p) const { gp::GdipDeleteGraphics(p); }
    void operator()(GpImage* p) const { gp::GdipDisposeImage(p); }
    void operator()(GpPen* p) const { gp::GdipDeletePen(p); }
    void operator()(GpBrush* p) const { gp::GdipDeleteBrush(p); }
    void operator()(GpPath* p) const { gp::GdipDeletePath(p); }
    void operator()(GpRegion* p) const { gp::GdipDeleteRegion(p); }
    void operator()(GpImageAttributes* p) const { gp::GdipDisposeImageAttributes(p); }
    void operator()(GpFont* p) const { gp::GdipDeleteFont(p); }
    void operator()(GpFontFamily* p) const { gp::GdipDeleteFontFamily(p); }
    void operator()(GpStringFormat* p) const { gp::GdipDeleteStringFormat(p); }
};

// Bitmaps and brushes of every kind go through their base's release call.
template <class T>
struct GpDeleterFor {
    void operator()(T* p) const {
        if constexpr (std::is_base_of_v<GpImage, T>) GdiplusDeleter{}(static_cast<GpImage*>(p));
        else if constexpr (std::is_base_of_v<GpBrush, T>) GdiplusDeleter{}(static_cast<GpBrush*>(p));
        else GdiplusDeleter{}(p);
    }
};

template <class T>
using GpOwner = std::unique_ptr<T, GpDeleterFor<T>>;

using GraphicsPtr = GpOwner<GpGraphics>;
using ImagePtr = GpOwner<GpImage>;
using BitmapPtr = GpOwner<GpBitmap>;
using PenPtr = GpOwner<GpPen>;
using BrushPtr = GpOwner<GpBrush>;
using SolidBrushPtr = GpOwner<GpSolidFill>;
using PathPtr = GpOwner<GpPath>;
using RegionPtr = GpOwner<GpRegion>;
using ImageAttributesPtr = GpOwner<GpImageAttributes>;
using FontFamilyPtr = GpOwner<GpFontFamily>;

struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
struct MemoryDcDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
template <class Handle>
using GdiObjectPtr = std::unique_ptr<std::remove_pointer_t<Handle>, GdiObjectDeleter>;
using BitmapHandlePtr = GdiObjectPtr<HBITMAP>;
using RegionHandlePtr = GdiObjectPtr<HRGN>;
using MemoryDcPtr = std::unique_ptr<std::remove_pointer_t<HDC>, MemoryDcDeleter>;

// A global memory block (GlobalAlloc). Release it once the clipboard took it.
struct GlobalMemoryDeleter {
    void operator()(HGLOBAL memory) const { GlobalFree(memory); }
};
using GlobalMemoryPtr = std::unique_ptr<std::remove_pointer_t<HGLOBAL>, GlobalMemoryDeleter>;

// The clipboard, opened for `owner` and closed on scope exit.
class ClipboardSession {
public:
    explicit ClipboardSession(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;
    ~ClipboardSession() {
        if (open_) CloseClipboard();
    }
    bool IsOpen() const { return open_; }

private:
    bool open_;
};

// Keeps a Graphics' clip and puts it back on scope exit (or at Restore), so a
// painter that narrows or resets the clip for a while leaves it as it found it.
class ScopedClip {
public:
    explicit ScopedClip(GpGraphics* graphics);
    ScopedClip(const ScopedClip&) = delete;
    ScopedClip& operator=(const ScopedClip&) = delete;
    ~ScopedClip() { Restore(); }
    void Restore() const;

private:
    GpGraphics* graphics_;
    RegionPtr saved_;  // null: there was no clip (or it could not be read)
};

// Selects an object into a DC and selects the displaced one back on scope exit.
class ScopedSelection {
public:
    ScopedSelection(HDC dc, HGDIOBJ object) : dc_(dc), old_(dc && object ? SelectObject(dc, object) : nullptr) {}
    ScopedSelection(const ScopedSelection&) = delete;
    ScopedSelection& operator=(const ScopedSelection&) = delete;
    ~ScopedSelection() {
        if (old_) SelectObject(dc_, old_);
    }

private:
    HDC dc_;
    HGDIOBJ old_;
};

}  // namespace ui
