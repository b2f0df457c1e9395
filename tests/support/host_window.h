// Native windows to skin, a control that records what reaches it, and readers
// for the toolkit's own 32-bit DIB surfaces (premultiplied, bottom-up).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ui/paint.h"
#include "ui/toolkit_start.h"
#include "ui/ui_control.h"
#include "ui/ui_window.h"

namespace testing_support {

// Registers the class once, on first use. A failed registration leaves registered false, so the
// next call tries again. The class uses DefWindowProcA, so the window does only default handling.
inline const char* TestHostClass() {
    static bool registered = false;
    if (!registered) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = "SkvTestHost";
        registered = RegisterClassExA(&wc) != 0;
    }
    return "SkvTestHost";
}

inline HWND MakeHostWindow(int width = 300, int height = 200, DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                           int x = 40, int y = 40, const char* title = "host") {
    // Has no WS_VISIBLE unless the style passed in includes it; returns null if creation fails.
    return CreateWindowExA(0, TestHostClass(), title, style, x, y, width, height, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

// ARGB of one pixel of a surface's DIB section; (x, y) from the top left.
inline ui::ArgbColor SurfacePixel(ui::FieldValue dibSection, int x, int y) {
    DIBSECTION dib{};
    // GetObjectA fills a whole DIBSECTION only for a DIB section. For a null value, another kind
    // of object or a plain bitmap the size differs, and the fixed value 0xDEADBEEF comes back.
    if (!dibSection || GetObjectA(reinterpret_cast<HGDIOBJ>(dibSection), sizeof dib, &dib) != sizeof dib) return 0xDEADBEEF;
    const int width = dib.dsBm.bmWidth, height = dib.dsBm.bmHeight;
    if (x < 0 || y < 0 || x >= width || y >= height) return 0xDEADBEEF;
    // Completes pending GDI drawing before the bits are read directly.
    GdiFlush();
    const auto* rows = static_cast<const unsigned char*>(dib.dsBm.bmBits);
    // A positive biHeight means rows are stored bottom-up: with height 100, y 0 reads memory row
    // 99.
    const int row = dib.dsBmih.biHeight > 0 ? height - 1 - y : y;
    const auto* pixel = rows + static_cast<size_t>(row) * dib.dsBm.bmWidthBytes + static_cast<size_t>(x) * 4;
    // Pixels are stored as the bytes B, G, R, A, so joining them little-endian gives 0xAARRGGBB.
    return static_cast<ui::ArgbColor>(pixel[0] | (pixel[1] << 8) | (pixel[2] << 16) | (pixel[3] << 24));
}

inline std::vector<unsigned char> SurfaceBytes(ui::FieldValue dibSection) {
    DIBSECTION dib{};
    if (!dibSection || GetObjectA(reinterpret_cast<HGDIOBJ>(dibSection), sizeof dib, &dib) != sizeof dib) return {};
    GdiFlush();
    const auto* bits = static_cast<const unsigned char*>(dib.dsBm.bmBits);
    // Copies whole rows including their padding, bmWidthBytes times the height; the result is
    // empty when the handle is not a DIB section.
    return std::vector<unsigned char>(bits, bits + static_cast<size_t>(dib.dsBm.bmWidthBytes) * dib.dsBm.bmHeight);
}

inline ui::ArgbColor WorkPixel(ui::UiWindow& host, int x, int y) { return SurfacePixel(host.Field(ui::kWfWorkDib), x, y); }
inline ui::ArgbColor BackgroundPixel(ui::UiWindow& host, int x, int y) {
    return SurfacePixel(host.Field(ui::kWfBackgroundDib), x, y);
}

struct ReceivedMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // The paintAlone argument that came with this message.
    int paintAlone;
};

// A control that logs every message and paints itself as one solid colour
// through the shared paint bracket.
class ProbeControl : public ui::UiControl {
public:
    explicit ProbeControl(ui::ArgbColor color = 0xFF0000FFu) : color_(color) {}

    int Create(HWND host, float x, float y, float w, float h, bool visible = true, int extra = 1) {
        // Always creates a push-button type; extra is passed through to UiControl::Create
        // unchanged.
        UiControl::Create(host, ui::RectF{x, y, w, h}, ui::kTypePushButton, visible ? ui::kStyleVisible : 0, extra);
        return Id();
    }

    ui::FieldValue OnMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam, int windowIndex, int controlIndex,
                             int paintAlone) override {
        // Records every message before handling it, including WM_PAINT and WM_DESTROY.
        log.push_back({message, wParam, lParam, paintAlone});
        if (message == WM_PAINT) {
            const ui::ControlRecord* record = ui::ControlRecordAt(windowIndex, controlIndex);
            ui::WindowRecord* window = ui::WindowRecordAt(windowIndex);
            // Skips painting when the window or control record is gone.
            if (!record || !window) return 0;
            // presentation is read at each paint, so a test can change it between paints.
            ui::ControlPaint paint(windowIndex, controlIndex, record->bounds, paintAlone, presentation);
            ui::GpSolidFill* brush = nullptr;
            ui::gp::GdipCreateSolidFill(color_, &brush);
            ui::gp::GdipFillRectangle(paint.Graphics(), brush, record->bounds.x, record->bounds.y,
                                      record->bounds.width, record->bounds.height);
            ui::gp::GdipDeleteBrush(brush);
        }
        // Counts WM_DESTROY so a test can check how many times the control was destroyed.
        if (message == WM_DESTROY) ++destroyed;
        return 0;
    }

    int Count(UINT message) const {
        int n = 0;
        for (const auto& m : log) n += m.message == message;
        return n;
    }

    std::vector<ReceivedMessage> log;
    int destroyed = 0;
    ui::Presentation presentation = ui::Presentation::kPresentNow;
    ui::ArgbColor color_;
};

}  // namespace testing_support
