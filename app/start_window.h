// The plain native window that the main window's skin attaches to, and the
// program state that lives with it.
#pragma once

#include <windows.h>

#include "app/name_list.h"
#include "runtime/ansi_text.h"
#include "runtime/window_template.h"

namespace skelvane {

using rt::AnsiText;

// The start window's hidden stores.
struct StartWindowStores {
    NameList officialNameLookup;
    NameList localNameList;
    AnsiText scanNameBuffer;
    // Names the next action of the always-on-top switch.
    AnsiText topmostStateFlag = "开启";
};

StartWindowStores& Stores();

// The start window's description: 698 x 420 at 50, 50, titled "Velmora".
const rt::WindowTemplate& StartWindowTemplate();
// The start window once created; null before.
HWND StartWindow();
HWND CreateStartWindow();

bool OnStartWindowMayClose(HWND window);
void OnStartWindowDestroyed(HWND window);

// The floating window, which the start window asks to close as it goes.
void SetFloatingWindowHandle(HWND window);

}  // namespace skelvane
