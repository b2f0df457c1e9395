// Waiting for what a test step brings (a window, a file, a process), polled
// with a bounded timeout rather than a fixed sleep: loaded machines are slow.
#pragma once

#include <windows.h>

#include <functional>

namespace testing_support {

// True as soon as `done` holds; false when it still does not after `timeoutMs`.
inline bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs = 20000) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        if (done()) return true;
        if (GetTickCount64() >= end) return false;
        Sleep(20);
    }
}

// True once the thread of `window` (of any process) has handled a message, so
// that it is in its message loop; false when it does not within `timeoutMs`.
inline bool WaitForMessageLoop(HWND window, DWORD timeoutMs = 20000) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &result) != 0;
}

}  // namespace testing_support
