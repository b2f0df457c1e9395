// The steps of a control's fade, read between ticks of its own timer.
#pragma once

#include <windows.h>

#include <vector>

namespace testing_support {

// The fade alpha of `control` now and after each of `ticks` WM_TIMER messages
// of its timer `timer` sent to its host window `host`.
template <class FadingControl>
std::vector<int> FadeSteps(HWND host, UINT_PTR timer, const FadingControl& control, int ticks) {
    std::vector<int> alphas{control.FadeAlpha()};
    for (int i = 0; i < ticks; ++i) {
        SendMessageA(host, WM_TIMER, timer, 0);
        alphas.push_back(control.FadeAlpha());
    }
    return alphas;
}

}  // namespace testing_support
