// The mouse messages a window gets for a pointer at one of its points, sent
// straight to the window (no input queue), as the tests drive hosts.
#pragma once

#include <windows.h>

#include "ui/records.h"

namespace testing_support {

// A point of the window as mouse messages carry it; fractions of a pixel are cut.
inline LPARAM At(float x, float y) { return MAKELPARAM(static_cast<int>(x), static_cast<int>(y)); }

// Whether the screen cursor is put at the point before each message too, for
// code that reads the real pointer rather than the message's point.
enum class Cursor { kStays, kFollows };

// The screen cursor at (x, y) counted from the window's top left corner.
inline void PutCursor(HWND window, float x, float y) {
    RECT frame{};
    GetWindowRect(window, &frame);
    SetCursorPos(frame.left + static_cast<int>(x), frame.top + static_cast<int>(y));
}

inline void SendPointer(HWND window, UINT message, WPARAM wParam, float x, float y, Cursor cursor) {
    if (cursor == Cursor::kFollows) PutCursor(window, x, y);
    SendMessageA(window, message, wParam, At(x, y));
}

// `buttons` is the message's wParam: MK_LBUTTON for a move with the left button held.
inline void MouseMove(HWND window, float x, float y, Cursor cursor = Cursor::kStays, WPARAM buttons = 0) {
    SendPointer(window, WM_MOUSEMOVE, buttons, x, y, cursor);
}
inline void LeftPress(HWND window, float x, float y, Cursor cursor = Cursor::kStays) {
    SendPointer(window, WM_LBUTTONDOWN, MK_LBUTTON, x, y, cursor);
}
inline void LeftRelease(HWND window, float x, float y, Cursor cursor = Cursor::kStays) {
    SendPointer(window, WM_LBUTTONUP, 0, x, y, cursor);
}

// Clicks as the user makes them: the pointer moves there, then the button goes down and up.
inline void LeftClick(HWND window, float x, float y, Cursor cursor = Cursor::kStays) {
    MouseMove(window, x, y, cursor);
    LeftPress(window, x, y, cursor);
    LeftRelease(window, x, y, cursor);
}
inline void RightClick(HWND window, float x, float y, Cursor cursor = Cursor::kStays) {
    MouseMove(window, x, y, cursor);
    SendPointer(window, WM_RBUTTONDOWN, MK_RBUTTON, x, y, cursor);
    SendPointer(window, WM_RBUTTONUP, 0, x, y, cursor);
}

// A left click on the middle of `bounds` (a control's place in the window).
inline void LeftClickCentre(HWND window, const ui::RectF& bounds, Cursor cursor = Cursor::kStays) {
    LeftClick(window, bounds.x + bounds.width / 2, bounds.y + bounds.height / 2, cursor);
}

}  // namespace testing_support
