/*
 * Implements UiWindow's numbered field access, turning a native window into a skinned host,
 * tearing that down again, and reacting to size changes. Attach resolves its options and window
 * styles, then calls Register, which appends a WindowRecord to the window list and makes its
 * surfaces. Register then calls BindToWindow to point the record and the "addr_wnd" property at
 * this object, subclasses the window and builds the caption buttons and icon. The record, found
 * again by index_, holds the surfaces, the window DC and the host pointer that HostAt reads.
 * OnDestroy undoes these steps: it restores the old procedure, detaches every control and removes
 * the record.
 */
#include "ui/ui_window.h"

#include "ui/caption_button.h"
#include "ui/menu_hook.h"
#include "ui/paint.h"
#include "ui/ui_control.h"
#include "ui/ui_picture.h"
#include "ui/ui_tooltip.h"
#include "ui/toolkit_start.h"

namespace ui {

namespace {

// Property under which BindToWindow stores the host object on the window; HostOf reads it and
// OnDestroy removes it.
constexpr char kHostProperty[] = "addr_wnd";

FieldValue AsField(const void* p) { return reinterpret_cast<FieldValue>(p); }

// The surface behind field numbers 12..17 of an attached window.
const BufferSurface* SurfaceOf(const UiWindow& host, int k) {
    // A record that is missing or owned by another object gives null, so a detached object's
    // surface fields read 0. Numbers other than the work and background pairs map to the layered
    // surface.
    const WindowRecord* record = WindowRecordAt(host.Index());
    if (!record || record->host != &host) return nullptr;
    switch (k) {
    case kWfWorkDib: case kWfWorkOldBitmap: return &record->work;
    case kWfBackgroundDib: case kWfBackgroundOldBitmap: return &record->background;
    default: return &record->layered;
    }
}

// A zero field value becomes a null function pointer.
template <class Fn>
Fn AsCallback(FieldValue value) {
    return reinterpret_cast<Fn>(value);
}

// A null callback reads as 0; any other reads as the value AddressOf gives for it.
template <class Fn>
FieldValue CallbackField(Fn fn) {
    return fn ? AddressOf(fn) : 0;
}

}  // namespace

// The icon picture exists from construction on, so IconPicture and Register can dereference icon_
// without a check.
UiWindow::UiWindow() : icon_(std::make_unique<UiPicture>()) {}

UiWindow::~UiWindow() {
    // An object released while its window lives undoes its registration first.
    DetachFromWindow();
}

void UiWindow::DetachFromWindow() {
    // Acts only while the window exists and its property still names this object. An object whose
    // window is gone, or was taken over by another host object, does nothing.
    if (window_ && IsWindow(window_) && HostOf(window_) == this) OnDestroy(window_);
}

UiWindow* HostOf(HWND window) { return static_cast<UiWindow*>(GetPropA(window, kHostProperty)); }

UiWindow* HostAt(int windowIndex) {
    const WindowRecord* record = WindowRecordAt(windowIndex);
    return record ? static_cast<UiWindow*>(record->host) : nullptr;
}

// Numbers without a case of their own fall through to ControlCallbackAt, which also serves fields
// 31..38, 43 and 44. Any number it doesn't know returns null, which reads as 0.
FieldValue UiWindow::Field(int k) const {
    switch (k) {
    case kWfOldProcedure: return CallbackField(oldProcedure_);
    case kWfIndex: return index_;
    case kWfFocused: return focused_;
    case kWfHovered: return hovered_;
    case kWfPressed: return pressed_;
    case kWfPainting: return painting_;
    case kWfThemeColor: return static_cast<FieldValue>(themeColor_);
    case kWfCapture: return capturing_ ? 1 : 0;
    case kWfFrameStyle: return frameStyle_;
    case kWfFocusRect: return focusRectShown_ ? 1 : 0;
    case kWfWorkDib:
    case kWfBackgroundDib:
    case kWfLayeredDib: {
        const BufferSurface* surface = SurfaceOf(*this, k);
        return surface ? AsField(surface->Dib()) : 0;
    }
    case kWfWorkOldBitmap:
    case kWfBackgroundOldBitmap:
    case kWfLayeredOldBitmap: {
        const BufferSurface* surface = SurfaceOf(*this, k);
        return surface ? AsField(surface->Displaced()) : 0;
    }
    case kWfCaptionFlags: return captionFlags_;
    case kWfSkin: return AsField(&skin_);
    case kWfSize: return AsField(&size_);
    case kWfSystemMenu: return AsField(systemMenu_);
    case kWfCaptionButtons: return AsField(&captionButtons_);
    case kWfIcon: return AsField(icon_.get());
    case kWfMnemonics: return AsField(&mnemonics_);
    case kWfMargins: return AsField(&margins_);
    case kWfCloseAnimation: return closeAnimation_;
    case kWfFixedSize: return fixedSize_;
    case kWfNotDraggable: return notDraggable_;
    case kWfFadeImageEdges: return fadeImageEdges_ ? 1 : 0;
    case kWfOnResized: return CallbackField(onResized_);
    case kWfOnKeyDown: return CallbackField(onKeyDown_);
    case kWfOnPaintBackground: return CallbackField(onPaintBackground_);
    case kWfOnMessage: return CallbackField(onMessage_);
    case kWfOnKeyUp: return CallbackField(onKeyUp_);
    case kWfOnChar: return CallbackField(onChar_);
    case kWfOnPaintOverlay: return CallbackField(onPaintOverlay_);
    default: return CallbackField(ControlCallbackAt(k));
    }
}

void UiWindow::SetField(int k, FieldValue value) {
    // Integer fields keep only the low int of the value. Surface and object fields have no case
    // and ignore the write.
    const int number = static_cast<int>(value);
    switch (k) {
    case kWfOldProcedure: oldProcedure_ = AsCallback<WNDPROC>(value); break;
    case kWfIndex: index_ = number; break;
    case kWfFocused: focused_ = number; break;
    case kWfHovered: hovered_ = number; break;
    case kWfPressed: pressed_ = number; break;
    case kWfPainting: painting_ = number; break;
    case kWfThemeColor: themeColor_ = static_cast<COLORREF>(value); break;
    case kWfCapture: capturing_ = value != 0; break;
    case kWfFrameStyle: frameStyle_ = number; break;
    case kWfFocusRect: focusRectShown_ = value != 0; break;
    case kWfCaptionFlags: captionFlags_ = number; break;
    case kWfSystemMenu: systemMenu_ = reinterpret_cast<HMENU>(value); break;
    case kWfCloseAnimation: closeAnimation_ = number; break;
    case kWfFixedSize: fixedSize_ = number; break;
    case kWfNotDraggable: notDraggable_ = number; break;
    case kWfFadeImageEdges: fadeImageEdges_ = value != 0; break;
    case kWfOnMouseEnter: onMouseEnter_ = AsCallback<ControlCallback>(value); break;
    case kWfOnMouseLeave: onMouseLeave_ = AsCallback<ControlCallback>(value); break;
    case kWfOnMouseDown: onMouseDown_ = AsCallback<ControlCallback>(value); break;
    case kWfOnMouseUp: onMouseUp_ = AsCallback<ControlCallback>(value); break;
    case kWfOnClick: onClick_ = AsCallback<ControlCallback>(value); break;
    case kWfOnRightDown: onRightDown_ = AsCallback<ControlCallback>(value); break;
    case kWfOnRightUp: onRightUp_ = AsCallback<ControlCallback>(value); break;
    case kWfOnDoubleClick: onDoubleClick_ = AsCallback<ControlCallback>(value); break;
    case kWfOnResized: onResized_ = AsCallback<ResizedCallback>(value); break;
    case kWfOnKeyDown: onKeyDown_ = AsCallback<KeyCallback>(value); break;
    case kWfOnPaintBackground: onPaintBackground_ = AsCallback<PaintCallback>(value); break;
    case kWfOnMessage: onMessage_ = AsCallback<AnyMessageCallback>(value); break;
    case kWfOnFocus: onFocus_ = AsCallback<ControlCallback>(value); break;
    case kWfOnLostFocus: onLostFocus_ = AsCallback<ControlCallback>(value); break;
    case kWfOnKeyUp: onKeyUp_ = AsCallback<KeyCallback>(value); break;
    case kWfOnChar: onChar_ = AsCallback<KeyCallback>(value); break;
    case kWfOnPaintOverlay: onPaintOverlay_ = AsCallback<PaintCallback>(value); break;
    default: break;  // object fields are fixed; other numbers are unused
    }
}

ControlCallback UiWindow::ControlCallbackAt(int k) const {
    switch (k) {
    case kWfOnMouseEnter: return onMouseEnter_;
    case kWfOnMouseLeave: return onMouseLeave_;
    case kWfOnMouseDown: return onMouseDown_;
    case kWfOnMouseUp: return onMouseUp_;
    case kWfOnClick: return onClick_;
    case kWfOnRightDown: return onRightDown_;
    case kWfOnRightUp: return onRightUp_;
    case kWfOnDoubleClick: return onDoubleClick_;
    case kWfOnFocus: return onFocus_;
    case kWfOnLostFocus: return onLostFocus_;
    default: return nullptr;
    }
}

HBITMAP UiWindow::WorkDib() const {
    const BufferSurface* surface = SurfaceOf(*this, kWfWorkDib);
    return surface ? surface->Dib() : nullptr;
}
HBITMAP UiWindow::BackgroundDib() const {
    const BufferSurface* surface = SurfaceOf(*this, kWfBackgroundDib);
    return surface ? surface->Dib() : nullptr;
}
HBITMAP UiWindow::LayeredDib() const {
    const BufferSurface* surface = SurfaceOf(*this, kWfLayeredDib);
    return surface ? surface->Dib() : nullptr;
}

void UiWindow::Attach(HWND host, const AttachOptions& options) {
    // One object hosts one window: leaving the old one first leaves no stale
    // record (and no subclassing) behind it.
    DetachFromWindow();
    // With no skin bytes given, an empty byte set is loaded, and skin_.Handle() then decides
    // whether a theme colour is sampled below.
    skin_.LoadFromBytes(options.skinBytes.value_or(ByteSet{}));
    const int alpha = options.alpha.value_or(-1);
    const bool stretch = options.stretch.value_or(false);
    const bool fadeEdges = options.fadeImageEdges.value_or(true);
    const bool controlFades = options.controlFades.value_or(true);
    const int frameStyle = options.frameStyle.value_or(5);

    COLORREF theme = 0;
    if (options.themeColor) {
        theme = *options.themeColor;
    } else if (skin_.Handle()) {
        // The theme colour is taken from the skin pixel at 85% of its width and height. For a
        // 200×100 skin that is pixel (170, 85). With neither a colour nor a skin, the theme stays
        // 0.
        const int x = static_cast<int>(skin_.Width() * 0.85), y = static_cast<int>(skin_.Height() * 0.85);
        theme = ArgbToColorRef(skin_.Pixel(x, y)).color;
    }

    int flags = options.captionFlags.value_or(0);
    LONG style = GetWindowLongA(host, GWL_STYLE);
    // Absent flags, or any non-zero flags, need WS_SYSMENU. Writing through `style |=` keeps the
    // local copy current for the checks that follow.
    if (!options.captionFlags || flags != 0) {
        if (!(style & WS_SYSMENU)) SetWindowLongA(host, GWL_STYLE, style |= WS_SYSMENU);
    }
    // Absent flags, or the standard bit, add icon, title and close. They add maximise and minimise
    // only when the window style has those boxes.
    if (!options.captionFlags || (flags & kCaptionStandard)) {
        flags |= kCaptionIcon | kCaptionTitle | kCaptionClose;
        if (style & WS_MAXIMIZEBOX) flags |= kCaptionMaximize;
        if (style & WS_MINIMIZEBOX) flags |= kCaptionMinimize;
    }
    const int fixedSize = options.fixedSize.value_or(0);
    // Unless bit 0 of fixedSize asks for a fixed size, the window gets WS_THICKFRAME.
    if (!(fixedSize & 1) && !(style & WS_THICKFRAME)) SetWindowLongA(host, GWL_STYLE, style |= WS_THICKFRAME);

    captionFlags_ = flags;
    themeColor_ = theme;
    fixedSize_ = fixedSize;
    notDraggable_ = options.notDraggable.value_or(0);
    fadeImageEdges_ = fadeEdges;
    frameStyle_ = frameStyle;
    // Nine-slice margins only matter for frame style 1; none given means none.
    if (frameStyle == 1) margins_ = options.nineSliceMargins.value_or(std::array<int, 4>{});
    Register(host, stretch, controlFades, alpha);
}

void UiWindow::Register(HWND host, bool stretch, bool controlFades, int alpha) {
    // Register can be called without Attach, so it also drops any earlier registration itself.
    DetachFromWindow();
    window_ = host;
    SharedToolTip().Attach(host);
    auto record = std::make_unique<WindowRecord>();
    record->window = host;
    record->stretch = stretch;
    record->controlFades = controlFades;
    record->alpha = alpha;
    WindowRecord* raw = record.get();
    index_ = AppendWindowRecord(std::move(record));
    // The record must already be appended: BindToWindow finds it through WindowIndexOf(host) to
    // set its host pointer.
    raw->procedure = BindToWindow(host);
    GetWindowRect(host, &raw->rect);
    // The size is the outer window rectangle, and the background and layered surfaces are made at
    // that size.
    size_ = {raw->rect.right - raw->rect.left, raw->rect.bottom - raw->rect.top};
    // The DC is borrowed here and released in OnDestroy.
    raw->windowDc = GetDC(host);
    // Resetting the painted state lets the first same-size WM_SIZE count as already painted (see
    // OnSize).
    paintedMargin_ = -1;
    paintedIcon_ = nullptr;

    // The work surface is as large as the largest window size the system allows, so OnSize never
    // resizes it.
    raw->work.Make(GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK), raw->windowDc);
    raw->background.Make(size_[0], size_[1], raw->windowDc);
    // Only a window given an alpha gets the layered surface and WS_EX_LAYERED.
    if (alpha != -1) {
        raw->layered.Make(size_[0], size_[1], raw->windowDc);
        SetWindowLongA(host, GWL_EXSTYLE, GetWindowLongA(host, GWL_EXSTYLE) | WS_EX_LAYERED);
    }
    // The previous procedure is kept so OnDestroy can restore it.
    oldProcedure_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(raw->procedure)));
    // The native frame goes: recalculate it now that the procedure answers WM_NCCALCSIZE.
    SetWindowPos(host, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    InstallMenuHook();

    const int flags = captionFlags_;
    if (flags != 0) {
        // Buttons go right to left from width - m - 3, with m 0 when maximised and 5 otherwise.
        // For an 800 px wide window that isn't maximised, close sits at x 753 and maximise at 725.
        // Minimise would be at 697, all at y 6.
        const int m = IsZoomed(host) ? 0 : 5;
        int x = size_[0] - m - 3;
        const int y = m + 1;
        // Earlier buttons are dropped so a second Register doesn't stack duplicates.
        captionButtons_.clear();
        if (flags & kCaptionClose) {
            x -= 39;
            captionButtons_.push_back(std::make_unique<UiCaptionButton>());
            captionButtons_.back()->Create(host, x, y, 39, 19, kButtonClose);
        }
        for (int kind : {kButtonMaximize, kButtonMinimize, kButtonCustom1, kButtonCustom2, kButtonCustom3,
                         kButtonCustom4}) {
            // Each kind whose bit is set takes the next 28 px slot to the left, in the order
            // listed.
            if (!(flags & kind)) continue;
            x -= 28;
            captionButtons_.push_back(std::make_unique<UiCaptionButton>());
            captionButtons_.back()->Create(host, x, y, 28, 19, kind);
        }
        if (flags & kCaptionIcon) icon_->Create(host, m + 6, m + 6, 16, 16, ByteSet{});
        systemMenu_ = GetSystemMenu(host, FALSE);
    }
    Redraw(std::nullopt, std::nullopt, false);
}

WNDPROC UiWindow::BindToWindow(HWND host) {
    SetPropA(host, kHostProperty, this);
    // The record is found by window handle; if none is found, only the property is set.
    if (WindowRecord* record = WindowRecordAt(WindowIndexOf(host))) record->host = this;
    return &UiWindow::WindowProc;
}

void UiWindow::OnDestroy(HWND host) {
    // The original procedure goes back first, so messages from here on no longer reach WindowProc.
    SetWindowLongPtrA(host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(oldProcedure_));
    focusRectShown_ = false;
    RemovePropA(host, kHostProperty);
    SharedToolTip().Detach(host);
    // The menu hook is removed only when this window is the last one and sits at index 1.
    if (WindowList().Count() == 1 && WindowIndexOf(host) == 1) RemoveMenuHook();
    mnemonics_.clear();
    // The index is kept before the record is removed, because each loop pass looks the record up
    // again.
    int index = index_;
    hovered_ = 0;
    focused_ = 0;
    if (capturing_) {
        capturing_ = false;
        pressed_ = 0;
        ReleaseCapture();
    }
    // Controls go from the top of the z-order down.
    for (WindowRecord* record = WindowRecordAt(index); record && record->controls.Count() > 0;
         record = WindowRecordAt(index)) {
        // DetachControl changes the list, so the record and count are re-read every pass until no
        // control is left.
        DetachControl(index, record->controls[record->controls.Count()].id);
    }
    WindowRecord* record = WindowRecordAt(index);
    std::unique_ptr<WindowRecord> removed;
    // The record is removed only while it still belongs to this handle. Holding it in `removed`
    // keeps the DC reachable for the release below; its surfaces are freed when `removed` goes out
    // of scope.
    if (record && record->window == host) removed = RemoveWindowRecord(index);
    skin_.Destroy();
    fadeAlpha_ = 0;
    paintedMargin_ = -1;
    paintedIcon_ = nullptr;
    // The record's surfaces go with it; the window DC is only borrowed.
    if (removed && removed->windowDc) ReleaseDC(removed->window, removed->windowDc);
    // With window_ cleared, a later DetachFromWindow (for example from the destructor) does
    // nothing.
    window_ = nullptr;
}

void UiWindow::OnSize(HWND host, int width, int height) {
    // A 0×0 WM_SIZE is ignored entirely, without resizing and without calling the resized
    // callback.
    if (width == 0 && height == 0) return;
    // A WM_SIZE that keeps the size (the frame recalculated while attaching,
    // before the first paint; the first show; a restore from the taskbar) finds
    // the surfaces already painted for it: they are neither made nor rendered
    // again. The resized callback hears of every WM_SIZE all the same.
    const bool kept = width == size_[0] && height == size_[1] &&
                      (paintedMargin_ == -1 || paintedMargin_ == FrameMargin(host));
    size_ = {width, height};
    WindowRecord* record = WindowRecordAt(Index());
    if (!record) return;
    // Only background and layered follow the window size; the work surface was made at the maximum
    // size.
    if (!kept) {
        record->background.Resize(width, height);
        if (record->alpha != -1) record->layered.Resize(width, height);
    }
    // The callback runs before the redraw, so it can change state that the redraw then paints.
    if (onResized_) onResized_(host, width, height);
    if (!kept) Redraw(std::nullopt, themeColor_, false);
}

}  // namespace ui
