/*
 * Creates the start window from a fixed template and keeps its handle and the floating window's
 * handle in file-level globals. The created callback records the handle and then passes it on to
 * OnStartWindowCreated. A close request only hides the window. Destruction posts WM_CLOSE to the
 * floating window if it still exists, then clears the start handle. Stores and the template are
 * function-local statics, built on first use.
 */
#include "app/start_window.h"

#include "app/main_window.h"

namespace skelvane {
namespace {

HWND g_startWindow = nullptr;
HWND g_floatingWindow = nullptr;

void OnStartWindowCreatedEvent(HWND window) {
    // Recorded before OnStartWindowCreated runs, so StartWindow() already returns the handle
    // inside that handler.
    g_startWindow = window;
    OnStartWindowCreated(window);
}

rt::WindowTemplate MakeTemplate() {
    rt::WindowTemplate description;
    description.title = "Velmora";
    description.left = 50;
    description.top = 50;
    description.width = 698;
    description.height = 420;
    description.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    description.visible = true;
    description.onCreated = OnStartWindowCreatedEvent;
    description.onMayClose = OnStartWindowMayClose;
    description.onDestroyed = OnStartWindowDestroyed;
    return description;
}

}  // namespace

StartWindowStores& Stores() {
    static StartWindowStores stores;
    return stores;
}

const rt::WindowTemplate& StartWindowTemplate() {
    // Built once on the first call; every later call returns the same object, so the callbacks it
    // names stay fixed.
    static const rt::WindowTemplate description = MakeTemplate();
    return description;
}

HWND StartWindow() { return g_startWindow; }

HWND CreateStartWindow() { return rt::CreateFromTemplate(StartWindowTemplate()); }

bool OnStartWindowMayClose(HWND window) {
    // Closing only hides the window; the floating window brings it back.
    ShowWindow(window, SW_HIDE);
    return false;
}

void OnStartWindowDestroyed(HWND) {
    // IsWindow keeps a handle whose window is already gone from being posted to.
    if (g_floatingWindow && IsWindow(g_floatingWindow)) PostMessageA(g_floatingWindow, WM_CLOSE, 0, 0);
    g_startWindow = nullptr;
}

void SetFloatingWindowHandle(HWND window) { g_floatingWindow = window; }

}  // namespace skelvane
