/*
 * Moves pixels between a window record's surfaces: the background surface holds the bare window,
 * the work surface is where controls are composed, and the result reaches the screen through the
 * window DC or, for windows with an alpha, through a layered DC sent whole with
 * UpdateLayeredWindow. RepaintRegion and the ControlPaint bracket both rebuild a rectangle bottom
 * to top (background, controls in index order, frame band), clipped to that rectangle.
 * PaintWindowFrame repairs the border, clears the transparent margin and draws the shadow, and
 * restores whatever clip a caller had set. The window record is fetched again after every painter
 * call.
 */
#include "ui/paint.h"

#include "ui/draw.h"
#include "ui/fields.h"
#include "ui/owners.h"
#include "ui/timers.h"
#include "ui/toolkit_start.h"
#include "ui/ui_control.h"

namespace ui {
namespace {

struct WindowSize {
    int width, height;
};

// Width and height come from the window rectangle, so they include the frame margin.
WindowSize SizeOf(const WindowRecord& record) {
    return {record.rect.right - record.rect.left, record.rect.bottom - record.rect.top};
}

bool IsBusyPainting(int windowIndex) { return (WindowField(windowIndex, kWfPainting) & 1) != 0; }

// Source and target use the same position, so only matching surfaces of one window make sense
// here. Fractions of the rectangle are cut off, not rounded.
void Blit(HDC target, HDC source, const RectF& r) {
    const int x = static_cast<int>(r.x), y = static_cast<int>(r.y);
    BitBlt(target, x, y, static_cast<int>(r.width), static_cast<int>(r.height), source, x, y, SRCCOPY);
}

// Control indices are 1-based and the range is inclusive. Controls whose styleFlags are 0 are
// skipped, and the range is cut to the current count on every step.
void PaintControlsIntersecting(int windowIndex, int from, int to, const RectF& r) {
    WindowRecord* record = WindowRecordAt(windowIndex);
    for (int j = from; record && j <= to && j <= record->controls.Count(); ++j) {
        const ControlRecord& control = record->controls[j];
        if (control.styleFlags != 0 && RectsIntersect(control.bounds, r))
            SendToControl(windowIndex, j, record->window, WM_PAINT, 0, kPaintForced, 0);
        record = WindowRecordAt(windowIndex);  // a painter may change the list
    }
}

}  // namespace

int FrameMargin(HWND window) { return IsZoomed(window) ? 0 : 5; }

void RepaintRegion(int windowIndex, const RectF& r, bool present, bool restoreBackground) {
    WindowRecord* record = WindowRecordAt(windowIndex);
    if (!record || IsBusyPainting(windowIndex)) return;
    // Wipes the old look of the region so that translucent controls blend over the bare
    // background, not over themselves.
    if (restoreBackground) Blit(record->work.Dc(), record->background.Dc(), r);
    // Controls reaching out of the region only paint inside it: outside, the
    // surface already holds them, and a translucent control would blend twice.
    SetClipRectF(record->work.Graphics(), r, Gdiplus::CombineModeReplace);
    // Controls paint in index order, so higher indices end up on top.
    PaintControlsIntersecting(windowIndex, 1, record->controls.Count(), r);
    record = WindowRecordAt(windowIndex);
    if (!record) return;
    ResetClip(record->work.Graphics());
    PaintWindowFrame(windowIndex, r, false);
    record = WindowRecordAt(windowIndex);
    if (!present || !record) return;
    // An alpha of -1 means a plain window: the work surface goes straight to the window DC.
    // Otherwise the layered copy is updated and then the whole window is sent again.
    if (record->alpha == -1) {
        Blit(record->windowDc, record->work.Dc(), r);
    } else {
        const WindowSize size = SizeOf(*record);
        Blit(record->layered.Dc(), record->work.Dc(), r);
        PresentLayered(record->window, record->layered.Dc(), size.width, size.height);
    }
}

ControlPaint::ControlPaint(int windowIndex, int controlIndex, const RectF& r, int paintAlone,
                           Presentation presentation, bool fadeRunning)
    : windowIndex_(windowIndex), controlIndex_(controlIndex), rect_(r), paintAlone_(paintAlone),
      presentation_(presentation) {
    // Any nonzero painting field stops the bracket from opening, not only the busy bit that
    // RepaintRegion tests.
    if (!IsValidIndex(windowIndex, controlIndex) || WindowField(windowIndex, kWfPainting) != 0) return;
    // Only a control painting alone prepares its own rectangle. In a region repaint the region
    // already holds the background and the controls below it.
    if (paintAlone != 1) return;
    WindowRecord* record = WindowRecordAt(windowIndex);
    // Show the last look completely before it changes under a running fade.
    if (fadeRunning) PresentRect(windowIndex, r, 255);
    Blit(record->work.Dc(), record->background.Dc(), r);
    SetClipRectF(record->work.Graphics(), r, Gdiplus::CombineModeReplace);
    // Only the controls below this one are drawn here (indices 1 to controlIndex - 1). The
    // destructor adds the ones above after the control's own painter has run.
    PaintControlsIntersecting(windowIndex, 1, controlIndex - 1, r);
}

GpGraphics* ControlPaint::Graphics() const {
    const WindowRecord* record = WindowRecordAt(windowIndex_);
    return record ? record->work.Graphics() : nullptr;
}

ControlPaint::~ControlPaint() {
    const int windowIndex = windowIndex_, controlIndex = controlIndex_;
    const RectF& r = rect_;
    // A region repaint still needs its clip for the controls that follow, so only the frame band
    // is touched.
    if (paintAlone_ == 0) {
        PaintWindowFrame(windowIndex, r, false);
        return;
    }
    WindowRecord* record = WindowRecordAt(windowIndex);
    if (!record || !record->controls.IsValid(controlIndex)) return;
    if (WindowField(windowIndex, kWfFocused) == controlIndex && WindowField(windowIndex, kWfFocusRect) == 1)
        DrawRectBorder(record->work.Graphics(), record->controls[controlIndex].bounds, 4);
    PaintControlsIntersecting(windowIndex, controlIndex + 1, record->controls.Count(), r);
    record = WindowRecordAt(windowIndex);
    if (!record) return;
    ResetClip(record->work.Graphics());
    PaintWindowFrame(windowIndex, r, true);
    if (presentation_ == Presentation::kNone) return;
    // A fade does not present here: restarting the control's timer makes the fade start over from
    // the new look. Windows without control fades fall through and present at once.
    if (presentation_ == Presentation::kFade && record->controlFades) {
        const UINT_PTR id = ControlTimerId(windowIndex, controlIndex);
        StopTimer(record->window, id);
        StartTimer(record->window, id);
        return;
    }
    PresentRect(windowIndex, r, 255);
}

void PresentRect(int windowIndex, const RectF& r, int alpha) {
    WindowRecord* record = WindowRecordAt(windowIndex);
    if (!record) return;
    // The constant alpha scales the whole rectangle (AlphaFormat 0, no per-pixel alpha), so 255
    // copies it outright and lower values give one step of a fade.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(alpha), 0};
    const int x = static_cast<int>(r.x), y = static_cast<int>(r.y);
    const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    // Rectangles that truncate to zero or a negative size present nothing.
    if (w <= 0 || h <= 0) return;
    if (record->alpha == -1) {
        AlphaBlend(record->windowDc, x, y, w, h, record->work.Dc(), x, y, w, h, blend);
    } else {
        AlphaBlend(record->layered.Dc(), x, y, w, h, record->work.Dc(), x, y, w, h, blend);
        const WindowSize size = SizeOf(*record);
        PresentLayered(record->window, record->layered.Dc(), size.width, size.height);
    }
}

void PresentLayered(HWND window, HDC dc, int width, int height) {
    SIZE size{width, height};
    POINT source{0, 0};
    // Per-pixel alpha from the DC is used, so the transparent frame margin shows what lies behind
    // the window.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(window, nullptr, nullptr, &size, dc, &source, 0, &blend, ULW_ALPHA);
}

void PaintWindowFrame(int windowIndex, const RectF& r, bool full) {
    WindowRecord* record = WindowRecordAt(windowIndex);
    if (!record) return;
    const int style = static_cast<int>(WindowField(windowIndex, kWfFrameStyle));
    // Frame style 1 has no frame band at all.
    if (style == 1) return;
    const int m = FrameMargin(record->window);
    const WindowSize size = SizeOf(*record);
    // Only dirty rectangles that come within 3 pixels of the frame margin touch the band. For
    // example, a 300 x 200 window with m = 5 needs r.x < 8, r.y < 8, a right edge past 292 or a
    // bottom past 192.
    const bool reachesBand = r.x < m + 3 || r.y < m + 3 || r.x + r.width > size.width - 3 - m ||
                             r.y + r.height > size.height - 3 - m;
    if (!reachesBand) return;
    // A region repaint is still clipping the controls painted after this one:
    // whatever is done to the clip here is undone on the way out.
    const ScopedClip clip(record->work.Graphics());
    if (full) {
        SetClipRectF(record->work.Graphics(), r, Gdiplus::CombineModeReplace);
        DrawWindowBorder(windowIndex, size.width, size.height, m, style);
        clip.Restore();
    }
    // The margin is transparent only on layered windows that are not maximised. Everything outside
    // the body is cleared to fully transparent before the shadow goes on, so it does not stack up
    // over repeated repaints.
    if (record->alpha != -1 && m == 5) {
        const RectF body{static_cast<float>(m), static_cast<float>(m), static_cast<float>(size.width - 2 * m),
                         static_cast<float>(size.height - 2 * m)};
        SetClipRectF(record->work.Graphics(), body, Gdiplus::CombineModeExclude);
        gp::GdipGraphicsClear(record->work.Graphics(), 0x00FFFFFFu);
        clip.Restore();
        if (full) DrawSoftShadow(record->work.Graphics(), body, style);
    }
}

void DrawWindowBorder(int windowIndex, int width, int height, int m, int style) {
    WindowRecord* record = WindowRecordAt(windowIndex);
    if (!record) return;
    RectF b{static_cast<float>(m), static_cast<float>(m), static_cast<float>(width - 2 * m),
            static_cast<float>(height - 2 * m)};
    if (style == 0) {
        DrawRectBorder(record->work.Graphics(), b, 0x6E000000u);
        OffsetRectF(1, 1, -2, -2, b);
        DrawRectBorder(record->work.Graphics(), b, 0x46FFFFFFu);
    } else {
        DrawRoundRect(record->work.Graphics(), b, 6, std::nullopt, 0x78000000u);
        OffsetRectF(1, 1, -2, -2, b);
        DrawRoundRect(record->work.Graphics(), b, 4, std::nullopt, 0x46FFFFFFu);
    }
}

void DrawSoftShadow(GpGraphics* graphics, const RectF& body, int frameStyle, COLORREF shadowColor) {
    static constexpr float kSquare[] = {4, 7, 11, 14};
    static constexpr float kRound[] = {11, 14, 17, 20};
    static constexpr int kAlphas[] = {75, 55, 25, 15};
    const float* diameters = frameStyle == 0 ? kSquare : kRound;
    RectF ring = body;
    // Each ring grows 1 pixel on every side and fades outward (alpha 75, then 55, 25, 15). The
    // four rings stay inside the 5-pixel margin.
    for (int i = 0; i < 4; ++i) {
        OffsetRectF(-1, -1, 2, 2, ring);
        DrawRoundRect(graphics, ring, diameters[i], std::nullopt, ColorRefToArgb(shadowColor, kAlphas[i]), 1.0f);
    }
}

}  // namespace ui
