// The paint pipeline between a host window's surfaces: region repaints, the
// bracket around every control's painter, presenting to the screen (with fades),
// and the window frame and shadow.
#pragma once

#include <optional>

#include "ui/records.h"
#include "ui/timers.h"  // painters restart their controls' timers

namespace ui {

void RepaintRegion(int windowIndex, const RectF& rect, bool present = false, bool restoreBackground = true);
void BeginControlPaint(int windowIndex, int controlIndex, const RectF& rect, int fade, int paintAlone);
void EndControlPaint(int windowIndex, int controlIndex, const RectF& rect, int fade, int paintAlone,
                     bool presentNow = false, bool noPresent = false);
void PresentRect(int windowIndex, const RectF& rect, int alpha);
void PresentLayered(HWND window, HDC dc, int width, int height);

void PaintWindowFrame(int windowIndex, const RectF& dirty, bool full);
void DrawWindowBorder(int windowIndex, int width, int height, int margin, int frameStyle);
void DrawSoftShadow(GpGraphics* graphics, const RectF& body, int frameStyle, COLORREF shadowColor = 0);

// Margin of the frame: 5, or 0 while the window is maximised.
int FrameMargin(HWND window);

}  // namespace ui
