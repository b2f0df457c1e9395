// Shift and Ctrl as the toolkit reads them (GetKeyState) for the messages
// that follow, faked in this thread's keyboard state.
#pragma once

#include <windows.h>

namespace testing_support {

// Holds (or lets go of) Shift and Ctrl; the left mouse button is up.
inline void HoldKeys(bool shift, bool ctrl) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    keys[VK_LBUTTON] = 0;
    SetKeyboardState(keys);
}

}  // namespace testing_support
