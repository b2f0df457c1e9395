/*
 * Runs the Windows message loop, gives long work a way to pump waiting messages, and ends the
 * program in a fixed order.
 */
#include "runtime/message_loop.h"

#include <windows.h>

#include "runtime/exit_routine.h"
#include "runtime/foreign_function.h"
#include "runtime/window_template.h"

namespace rt {

int RunMessageLoop() {
    MSG msg;
    for (;;) {
        BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) return static_cast<int>(msg.wParam);
        // GetMessageA returns -1 on failure; the loop stops with -1 instead of spinning.
        if (got < 0) return -1;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

bool ProcessPendingMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return true;
}

void EndProgram(int exitCode) {
    // Windows are destroyed and the exit routine runs while loaded libraries are still present.
    DestroyTemplateWindows();
    RunExitRoutine();
    ReleaseForeignLibraries();
    ExitProcess(static_cast<UINT>(exitCode));
}

}  // namespace rt
