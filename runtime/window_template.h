// Native windows built from a description: position, size, title, style and the
// three window events the program uses (created, may close, about to be destroyed).
#pragma once

#include <windows.h>

namespace rt {

struct WindowTemplate {
    const char* title = "";
    int left = CW_USEDEFAULT;
    int top = CW_USEDEFAULT;
    int width = 300;
    int height = 200;
    DWORD style = WS_OVERLAPPEDWINDOW;
    DWORD exStyle = 0;
    bool visible = true;
    HICON icon = nullptr;
    // Runs once the window exists, before it is shown.
    void (*onCreated)(HWND window) = nullptr;
    // A close request (WM_CLOSE); false keeps the window.
    bool (*onMayClose)(HWND window) = nullptr;
    // WM_DESTROY, while the window still exists.
    void (*onDestroyed)(HWND window) = nullptr;
};

// Creates the window, runs its created event and shows it when visible.
// Returns null when Windows refuses to create it.
HWND CreateFromTemplate(const WindowTemplate& description, HWND owner = nullptr);

// Template windows still alive, in creation order.
int LiveTemplateWindowCount();

// Destroys every template window still alive, newest first.
void DestroyTemplateWindows();

}  // namespace rt
