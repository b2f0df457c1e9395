/*
 * Wraps Win32 timers so the interval of each timer started here is remembered per window and id.
 * That record lets a running timer move to a new id with its interval intact. Only timers SetTimer
 * accepted are recorded, and StopTimer forgets them.
 */
#include "ui/timers.h"

#include <map>
#include <utility>

#include "ui/toolkit_start.h"

namespace ui {
namespace {

// Intervals of the timers started here, so a timer can move to a new id.
std::map<std::pair<HWND, UINT_PTR>, UINT>& TimerIntervals() {
    static std::map<std::pair<HWND, UINT_PTR>, UINT> intervals;
    return intervals;
}

}  // namespace

UINT_PTR StartTimer(HWND window, UINT_PTR id, std::optional<UINT> interval) {
    // An absent interval takes DefaultTimerInterval, or 80 ms while that is not positive.
    const UINT ms = interval.value_or(static_cast<UINT>(DefaultTimerInterval > 0 ? DefaultTimerInterval : 80));
    const UINT_PTR result = SetTimer(window, id, ms, nullptr);
    if (result) TimerIntervals()[{window, id}] = ms;
    return result;
}

bool StopTimer(HWND window, UINT_PTR id) {
    TimerIntervals().erase({window, id});
    return KillTimer(window, id) != 0;
}

UINT RunningTimerInterval(HWND window, UINT_PTR id) {
    auto it = TimerIntervals().find({window, id});
    return it == TimerIntervals().end() ? 0 : it->second;
}

std::vector<std::pair<UINT_PTR, UINT>> RunningTimers(HWND window) {
    std::vector<std::pair<UINT_PTR, UINT>> timers;
    const auto& intervals = TimerIntervals();
    // Keys sort by window first, so one window's timers are contiguous from id 0.
    for (auto it = intervals.lower_bound({window, 0}); it != intervals.end() && it->first.first == window; ++it)
        timers.push_back({it->first.second, it->second});
    return timers;
}

bool MoveTimer(HWND window, UINT_PTR from, UINT_PTR to) {
    auto& intervals = TimerIntervals();
    auto it = intervals.find({window, from});
    // Read before StopTimer erases the entry; a timer not started here gets the default interval.
    const std::optional<UINT> interval =
        it != intervals.end() ? std::optional<UINT>(it->second) : std::nullopt;
    if (!StopTimer(window, from)) return false;
    StartTimer(window, to, interval);
    return true;
}

}  // namespace ui
