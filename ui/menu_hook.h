// Popup-menu skinning. A thread WH_CALLWNDPROC hook sees every popup menu
// window ("#32768") the GUI thread creates and subclasses it; on its first
// real size the window becomes layered and shows the toolkit's own rendering,
// and every change of its highlighted item only copies prepared pixels. The
// system menus of skinned host windows stay native. The hook is installed when
// the first host window is attached and removed when the last one goes.
#pragma once

#include <windows.h>

#include "runtime/ansi_text.h"

namespace ui {

// The window property of a subclassed menu window that holds its previous
// window procedure.
constexpr const char* kMenuProcProperty = "menu_pro";

// The installed hook, or null.
HHOOK MenuHook();
// Installs the hook on the calling thread unless it is installed; true when it is.
bool InstallMenuHook();
// Removes the hook if it is installed.
void RemoveMenuHook();
LRESULT CALLBACK MenuHookProc(int code, WPARAM wParam, LPARAM lParam);

// The window procedure of a subclassed menu window.
LRESULT CALLBACK MenuWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The class name of `window` (at most 127 characters).
rt::AnsiText WindowClassName(HWND window);

}  // namespace ui
