// The one popup-menu hook of the process: a thread WH_CALLWNDPROC hook that sees
// the popup menus ("#32768" windows) the host windows open. It is installed
// when the first host window is attached and removed when the last one goes.
#pragma once

#include <windows.h>

namespace ui {

// The installed hook, or null.
HHOOK MenuHook();
// Installs the hook on the calling thread unless it is installed; true when it is.
bool InstallMenuHook();
// Removes the hook if it is installed.
void RemoveMenuHook();
LRESULT CALLBACK MenuHookProc(int code, WPARAM wParam, LPARAM lParam);

}  // namespace ui
