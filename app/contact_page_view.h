// The start window's hidden web view: navigated to the contact page, it hands
// the address to the system's browser component. Where no browser engine is
// available it is simply absent.
#pragma once

#include <windows.h>

#include "runtime/ansi_text.h"

namespace skelvane {

// Navigates the hidden view (made on first use) to `address`; false when no
// view could be made. Nothing is shown either way.
bool NavigateContactPageView(HWND parent, const rt::AnsiText& address);

}  // namespace skelvane
