// Finds the skinned message box that this thread shows, for tests that answer
// it from a timer. The search stays within the thread's own windows: every
// process on the same Wine server (tests run side by side, a program a test
// starts) shares one list of top-level windows, and each of their boxes stays
// there hidden for about two seconds while it is destroyed. A search of the
// whole desktop (FindWindow) may return such a box in place of this thread's
// own, and a helper that waits for it to show never answers its own box.
#pragma once

#include <windows.h>

#include <cstring>
#include <vector>

namespace testing_support {

constexpr char kMessageBoxClass[] = "Skv_Canvas_MsgBox";

// Every skinned box window of thread `threadId`, shown or not, top of the z-order first.
inline std::vector<HWND> MessageBoxesOfThread(DWORD threadId) {
    std::vector<HWND> boxes;
    EnumThreadWindows(
        threadId,
        [](HWND window, LPARAM list) -> BOOL {
            char name[64] = {};
            GetClassNameA(window, name, sizeof name);
            if (std::strcmp(name, kMessageBoxClass) == 0) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&boxes));
    return boxes;
}

// The calling thread's box that can be seen, or null: what a user would answer.
inline HWND OwnVisibleMessageBox() {
    for (HWND box : MessageBoxesOfThread(GetCurrentThreadId()))
        if (IsWindowVisible(box)) return box;
    return nullptr;
}

}  // namespace testing_support
