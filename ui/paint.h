// The paint pipeline between a host window's surfaces: region repaints, the
// bracket around every control's painter, presenting to the screen (with fades),
// and the window frame and shadow.
#pragma once

#include <optional>

#include "ui/records.h"
#include "ui/timers.h"  // painters restart their controls' timers

namespace ui {

void RepaintRegion(int windowIndex, const RectF& rect, bool present = false, bool restoreBackground = true);

// How a control's new look reaches the screen when its paint bracket closes.
enum class Presentation {
    kFade,        // fade in through the control's timer (on windows with control fades; else at once)
    kPresentNow,  // at once
    kNone,        // not at all: the caller presents later
};

// The bracket around a control's painter. Opening it (painting alone) restores
// the background under `rect`, clips to it and paints the controls below; the
// destructor paints the focus rectangle and the controls above, the frame
// band, and presents as said. Painting as part of a region repaint (paintAlone
// 0) the bracket only repairs the frame band and leaves the region's clip alone.
class ControlPaint {
public:
    // `fadeRunning`: the control's previous fade is still running, so its last
    // look is shown complete before the new one is drawn.
    ControlPaint(int windowIndex, int controlIndex, const RectF& rect, int paintAlone,
                 Presentation presentation = Presentation::kPresentNow, bool fadeRunning = false);
    ~ControlPaint();
    ControlPaint(const ControlPaint&) = delete;
    ControlPaint& operator=(const ControlPaint&) = delete;

    // The work surface's Graphics to paint on; null when the window is gone.
    GpGraphics* Graphics() const;
    void SetPresentation(Presentation presentation) { presentation_ = presentation; }

private:
    int windowIndex_, controlIndex_;
    RectF rect_;
    int paintAlone_;
    Presentation presentation_;
};
void PresentRect(int windowIndex, const RectF& rect, int alpha);
void PresentLayered(HWND window, HDC dc, int width, int height);

void PaintWindowFrame(int windowIndex, const RectF& dirty, bool full);
void DrawWindowBorder(int windowIndex, int width, int height, int margin, int frameStyle);
void DrawSoftShadow(GpGraphics* graphics, const RectF& body, int frameStyle, COLORREF shadowColor = 0);

// Margin of the frame: 5, or 0 while the window is maximised.
int FrameMargin(HWND window);

}  // namespace ui
