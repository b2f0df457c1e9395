#include "ui/ui_window.h"

#include "ui/caption_button.h"
#include "ui/paint.h"
#include "ui/ui_control.h"
#include "ui/ui_picture.h"
#include "ui/ui_tooltip.h"
#include "ui/toolkit_start.h"

namespace ui {

HHOOK MenuHook = nullptr;

namespace {

constexpr char kHostProperty[] = "addr_wnd";

FieldValue AsField(const void* p) { return reinterpret_cast<FieldValue>(p); }

void ReleaseSurface(HDC dc, FieldValue oldBitmap, FieldValue dib, GpGraphics* graphics) {
    if (graphics) gp::GdipDeleteGraphics(graphics);
    if (dc && oldBitmap) SelectObject(dc, reinterpret_cast<HGDIOBJ>(oldBitmap));
    if (dib) DeleteObject(reinterpret_cast<HGDIOBJ>(dib));
    if (dc) DeleteDC(dc);
}

}  // namespace

UiWindow::UiWindow() : icon_(std::make_unique<UiPicture>()) {
    F[kWfSkin] = AsField(&skin_);
    F[kWfSize] = AsField(&size_);
    F[kWfCaptionButtons] = AsField(&captionButtons_);
    F[kWfIcon] = AsField(icon_.get());
    F[kWfMnemonics] = AsField(&mnemonics_);
    F[kWfMargins] = AsField(&margins_);
}

UiWindow::~UiWindow() {
    // An object released while its window lives undoes its registration first.
    if (window_ && IsWindow(window_) && HostOf(window_) == this) OnDestroy(window_);
}

UiWindow* HostOf(HWND window) { return static_cast<UiWindow*>(GetPropA(window, kHostProperty)); }

void CreateBufferSurface(int width, int height, HDC dc, FieldValue& dibSection, FieldValue& selectedOut,
                         GpGraphics*& graphics) {
    if (graphics) gp::GdipDeleteGraphics(graphics);
    graphics = nullptr;
    if (selectedOut) SelectObject(dc, reinterpret_cast<HGDIOBJ>(selectedOut));
    if (dibSection) DeleteObject(reinterpret_cast<HGDIOBJ>(dibSection));
    selectedOut = dibSection = 0;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 4;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    dibSection = AsField(dib);
    selectedOut = dib ? AsField(SelectObject(dc, dib)) : 0;
    if (gp::GdipCreateFromHDC(dc, &graphics) != kGpOk) {
        graphics = nullptr;
        return;
    }
    gp::GdipSetSmoothingMode(graphics, Gdiplus::SmoothingModeAntiAlias);
    gp::GdipSetTextRenderingHint(graphics, Gdiplus::TextRenderingHintAntiAliasGridFit);
}

void UiWindow::Attach(HWND host, const AttachOptions& options) {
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
        const int x = static_cast<int>(skin_.Width() * 0.85), y = static_cast<int>(skin_.Height() * 0.85);
        theme = ArgbToColorRef(skin_.Pixel(x, y)).color;
    }

    int flags = options.captionFlags.value_or(0);
    LONG style = GetWindowLongA(host, GWL_STYLE);
    if (!options.captionFlags || flags != 0) {
        if (!(style & WS_SYSMENU)) SetWindowLongA(host, GWL_STYLE, style |= WS_SYSMENU);
    }
    if (!options.captionFlags || (flags & kCaptionStandard)) {
        flags |= kCaptionIcon | kCaptionTitle | kCaptionClose;
        if (style & WS_MAXIMIZEBOX) flags |= kCaptionMaximize;
        if (style & WS_MINIMIZEBOX) flags |= kCaptionMinimize;
    }
    const int fixedSize = options.fixedSize.value_or(0);
    if (!(fixedSize & 1) && !(style & WS_THICKFRAME)) SetWindowLongA(host, GWL_STYLE, style |= WS_THICKFRAME);

    F[kWfCaptionFlags] = flags;
    F[kWfThemeColor] = theme;
    F[kWfFixedSize] = fixedSize;
    F[kWfNotDraggable] = options.notDraggable.value_or(0);
    F[kWfFadeImageEdges] = fadeEdges ? 1 : 0;
    F[kWfFrameStyle] = frameStyle;
    // Nine-slice margins only matter for frame style 1; none given means none.
    if (frameStyle == 1) margins_ = options.nineSliceMargins.value_or(std::array<int, 4>{});
    Register(host, stretch, controlFades, alpha);
}

void UiWindow::Register(HWND host, bool stretch, bool controlFades, int alpha) {
    window_ = host;
    SharedToolTip().Attach(host);
    auto record = std::make_unique<WindowRecord>();
    record->window = host;
    record->stretch = stretch;
    record->controlFades = controlFades;
    record->alpha = alpha;
    WindowRecord* raw = record.get();
    F[kWfIndex] = AppendWindowRecord(std::move(record));
    raw->procedure = BindToWindow(host);
    GetWindowRect(host, &raw->rect);
    size_ = {raw->rect.right - raw->rect.left, raw->rect.bottom - raw->rect.top};
    raw->windowDc = GetDC(host);

    raw->workDc = CreateCompatibleDC(raw->windowDc);
    CreateBufferSurface(GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK), raw->workDc, F[kWfWorkDib],
                        F[kWfWorkOldBitmap], raw->workGraphics);
    raw->backgroundDc = CreateCompatibleDC(raw->windowDc);
    CreateBufferSurface(size_[0], size_[1], raw->backgroundDc, F[kWfBackgroundDib], F[kWfBackgroundOldBitmap],
                        raw->backgroundGraphics);
    if (alpha != -1) {
        raw->layeredDc = CreateCompatibleDC(raw->windowDc);
        CreateBufferSurface(size_[0], size_[1], raw->layeredDc, F[kWfLayeredDib], F[kWfLayeredOldBitmap],
                            raw->layeredGraphics);
        SetWindowLongA(host, GWL_EXSTYLE, GetWindowLongA(host, GWL_EXSTYLE) | WS_EX_LAYERED);
    }
    F[kWfOldProcedure] = SetWindowLongPtrA(host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(raw->procedure));
    // The native frame goes: recalculate it now that the procedure answers WM_NCCALCSIZE.
    SetWindowPos(host, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!MenuHook) MenuHook = SetWindowsHookExA(WH_CALLWNDPROC, MenuHookProc, nullptr, GetCurrentThreadId());

    const int flags = static_cast<int>(F[kWfCaptionFlags]);
    if (flags != 0) {
        const int m = IsZoomed(host) ? 0 : 5;
        int x = size_[0] - m - 3;
        const int y = m + 1;
        captionButtons_.clear();
        if (flags & kCaptionClose) {
            x -= 39;
            captionButtons_.push_back(std::make_unique<UiCaptionButton>());
            captionButtons_.back()->Create(host, x, y, 39, 19, kButtonClose);
        }
        for (int kind : {kButtonMaximize, kButtonMinimize, kButtonCustom1, kButtonCustom2, kButtonCustom3,
                         kButtonCustom4}) {
            if (!(flags & kind)) continue;
            x -= 28;
            captionButtons_.push_back(std::make_unique<UiCaptionButton>());
            captionButtons_.back()->Create(host, x, y, 28, 19, kind);
        }
        if (flags & kCaptionIcon) icon_->Create(host, m + 6, m + 6, 16, 16, ByteSet{});
        F[kWfSystemMenu] = AsField(GetSystemMenu(host, FALSE));
    }
    Redraw(std::nullopt, std::nullopt, false);
}

WNDPROC UiWindow::BindToWindow(HWND host) {
    SetPropA(host, kHostProperty, this);
    if (WindowRecord* record = WindowRecordAt(WindowIndexOf(host))) record->host = this;
    return &UiWindow::WindowProc;
}

void UiWindow::ReleaseSurfaces(const WindowRecord& record) {
    if (record.alpha != -1)
        ReleaseSurface(record.layeredDc, F[kWfLayeredOldBitmap], F[kWfLayeredDib], record.layeredGraphics);
    ReleaseSurface(record.backgroundDc, F[kWfBackgroundOldBitmap], F[kWfBackgroundDib], record.backgroundGraphics);
    ReleaseSurface(record.workDc, F[kWfWorkOldBitmap], F[kWfWorkDib], record.workGraphics);
    F[kWfLayeredOldBitmap] = F[kWfLayeredDib] = 0;
    F[kWfBackgroundOldBitmap] = F[kWfBackgroundDib] = 0;
    F[kWfWorkOldBitmap] = F[kWfWorkDib] = 0;
    if (record.windowDc) ReleaseDC(record.window, record.windowDc);
}

void UiWindow::OnDestroy(HWND host) {
    SetWindowLongPtrA(host, GWLP_WNDPROC, static_cast<LONG_PTR>(F[kWfOldProcedure]));
    F[kWfFocusRect] = 0;
    RemovePropA(host, kHostProperty);
    SharedToolTip().Detach(host);
    if (MenuHook && WindowList().Count() == 1 && WindowIndexOf(host) == 1) {
        UnhookWindowsHookEx(MenuHook);
        MenuHook = nullptr;
    }
    mnemonics_.clear();
    int index = static_cast<int>(F[kWfIndex]);
    F[kWfHovered] = 0;
    F[kWfFocused] = 0;
    if (F[kWfCapture]) {
        F[kWfCapture] = 0;
        F[kWfPressed] = 0;
        ReleaseCapture();
    }
    // Controls go from the top of the z-order down.
    for (WindowRecord* record = WindowRecordAt(index); record && record->controls.Count() > 0;
         record = WindowRecordAt(index)) {
        DetachControl(index, record->controls[record->controls.Count()].id);
    }
    WindowRecord* record = WindowRecordAt(index);
    std::unique_ptr<WindowRecord> removed;
    if (record && record->window == host) removed = RemoveWindowRecord(index);
    skin_.Destroy();
    fadeAlpha_ = 0;
    if (removed) ReleaseSurfaces(*removed);
    window_ = nullptr;
}

void UiWindow::OnSize(HWND host, int width, int height) {
    if (width == 0 && height == 0) return;
    size_ = {width, height};
    WindowRecord* record = WindowRecordAt(Index());
    if (!record) return;
    CreateBufferSurface(width, height, record->backgroundDc, F[kWfBackgroundDib], F[kWfBackgroundOldBitmap],
                        record->backgroundGraphics);
    if (record->alpha != -1)
        CreateBufferSurface(width, height, record->layeredDc, F[kWfLayeredDib], F[kWfLayeredOldBitmap],
                            record->layeredGraphics);
    CallAddress<ResizedCallback>(F[kWfOnResized], host, width, height);
    Redraw(std::nullopt, static_cast<COLORREF>(F[kWfThemeColor]), false);
}

LRESULT CALLBACK MenuHookProc(int code, WPARAM wParam, LPARAM lParam) {
    return CallNextHookEx(MenuHook, code, wParam, lParam);
}

}  // namespace ui
