/*
 * Draws a title-bar button as one cell cut from the shared caption sprite, and turns a click into
 * a window command posted to the host. Each paint picks the cell's column from the kind, the
 * zoomed state and a normal, hover or pressed state. It also sets the starting alpha of the fade
 * that StepButtonFade raises on each timer tick. Unlike the shared button base, lastMessage_ is
 * noted after every message that the disabled checks let through.
 */
#include "ui/caption_button.h"

#include "ui/paint.h"
#include "ui/toolkit_start.h"
#include "ui/ui_button.h"
#include "ui/ui_image.h"
#include "ui/ui_picture.h"
#include "ui/fields.h"

namespace ui {
namespace {

enum CellState { kNormal = 0, kHover = 1, kPressed = 2 };

}  // namespace

int UiCaptionButton::CellX(int kind, bool maximized, int state) {
    int first = 0;
    switch (kind) {
    // Kind 4 cells are 40 pixels apart, so state 2 starts at 80.
    case 4: return 40 * state;
    case 8: first = maximized ? 207 : 120; break;
    case 16: first = 294; break;
    case 32: first = 381; break;
    case 64: first = 468; break;
    case 128: first = 555; break;
    case 256: first = 642; break;
    default: first = 381; break;
    }
    // Other cells are 29 pixels apart: kind 16 in state 2 starts at 294 + 58 = 352. Unknown kinds
    // use the column of kind 32.
    return first + 29 * state;
}

FieldValue UiCaptionButton::ClassField(int k) const {
    switch (k) {
    case 11: return lastMessage_;
    case 12: return fadeAlpha_;
    case 13: return kind_;
    default: return 0;
    }
}

void UiCaptionButton::SetClassField(int k, FieldValue value) {
    switch (k) {
    case 11: lastMessage_ = static_cast<int>(value); break;
    case 12: fadeAlpha_ = static_cast<int>(value); break;
    case 13: kind_ = static_cast<int>(value); break;
    default: break;
    }
}

int UiCaptionButton::Create(HWND host, int x, int y, int width, int height, int kind, bool visible) {
    kind_ = kind;
    RectF bounds;
    MakeRectF(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height),
              bounds);
    UiControl::Create(host, bounds, kTypeCaptionButton, visible ? kStyleVisible : 0, 1);
    // A failed create leaves Id 0 and nothing to redraw.
    if (visible && Id() != 0) Redraw();
    return Id();
}

void UiCaptionButton::DrawCell(HWND host, int windowIndex, int controlIndex, int paintAlone, int state, int newFade) {
    const ControlRecord* record = ControlRecordAt(windowIndex, controlIndex);
    WindowRecord* window = WindowRecordAt(windowIndex);
    if (!record || !window) return;
    const RectF bounds = record->bounds;
    ControlPaint paint(windowIndex, controlIndex, bounds, paintAlone, Presentation::kFade, fadeAlpha_ != 0);
    const RectF cell{static_cast<float>(CellX(kind_, IsZoomed(host) != 0, state)), 2,
                     static_cast<float>(CellWidth(kind_)), 19};
    DrawImagePart(paint.Graphics(), CaptionSprite().Handle(), bounds, cell);
    // The bracket took the old fade state when it was built; the new starting alpha (102 for
    // normal and hover, 153 for pressed) is kept for the timer.
    fadeAlpha_ = newFade;
}

FieldValue UiCaptionButton::OnMessage(HWND host, UINT message, WPARAM wParam, LPARAM, int windowIndex,
                                      int controlIndex, int paintAlone) {
    const bool disabled = disabled_ == 1;
    switch (message) {
    case WM_TIMER:
        StepButtonFade(host, static_cast<UINT_PTR>(wParam), windowIndex, controlIndex, fadeAlpha_);
        break;
    case UIM_CLICK:
        if (disabled) break;
        if (kind_ == kButtonClose) {
            PostMessageA(host, WM_CLOSE, 0, 0);
        } else if (kind_ == kButtonMaximize) {
            // The same button toggles: a zoomed window is restored, any other is maximised.
            PostMessageA(host, WM_SYSCOMMAND, IsZoomed(host) ? SC_RESTORE : SC_MAXIMIZE, 0);
        } else if (kind_ == kButtonMinimize && !IsIconic(host)) {
            PostMessageA(host, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        }
        break;
    case WM_PAINT:
        DrawCell(host, windowIndex, controlIndex, paintAlone, kNormal, 102);
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        // A disabled button returns before lastMessage_ is noted.
        if (disabled) return 0;
        // Hover is drawn unless this button is the one held down in its window, and is not drawn
        // again for the same message twice in a row.
        if (WindowField(windowIndex, kWfPressed) != controlIndex && lastMessage_ != static_cast<int>(message))
            DrawCell(host, windowIndex, controlIndex, paintAlone, kHover, 102);
        break;
    case WM_LBUTTONDOWN:
        if (disabled) return 0;
        if (lastMessage_ != WM_LBUTTONDOWN) DrawCell(host, windowIndex, controlIndex, paintAlone, kPressed, 153);
        break;
    default:
        break;
    }
    lastMessage_ = static_cast<int>(message);
    return 0;
}

}  // namespace ui
