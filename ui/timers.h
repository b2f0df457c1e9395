// Timers of host windows and their controls. A control's timer runs on its host
// window under an id made of the control's and the window's index; the host
// routes the WM_TIMER to the control.
#pragma once

#include <windows.h>

#include <optional>
#include <utility>
#include <vector>

namespace ui {

// The id of a control's timer: control index in the high word, window index in the low.
constexpr UINT_PTR ControlTimerId(int windowIndex, int controlIndex) {
    return (static_cast<UINT_PTR>(controlIndex) << 16) | static_cast<UINT_PTR>(windowIndex & 0xFFFF);
}

// SetTimer without a procedure; the host routes the WM_TIMER.
UINT_PTR StartTimer(HWND window, UINT_PTR id, std::optional<UINT> interval = std::nullopt);
// Moves a running timer to a new id, keeping its interval; false when none ran.
bool MoveTimer(HWND window, UINT_PTR from, UINT_PTR to);
bool StopTimer(HWND window, UINT_PTR id);
// Interval of a timer started with StartTimer and still running; 0 when none.
UINT RunningTimerInterval(HWND window, UINT_PTR id);
// The timers started with StartTimer on `window` and still running: (id, interval).
std::vector<std::pair<UINT_PTR, UINT>> RunningTimers(HWND window);

}  // namespace ui
