// Which popup menu an action opened, read from the menu window while it is
// open; the menu is then ended so that the action returns.
#pragma once

#include <windows.h>

#include <functional>

namespace testing_support {

struct OpenedMenu {
    HMENU menu = nullptr;
    RECT rect{};  // the menu window on the screen
};

inline OpenedMenu& LastOpenedMenu() {
    static OpenedMenu opened;
    return opened;
}

// A timer procedure: once a popup menu window is visible, notes its menu and
// place into LastOpenedMenu(), stops its timer and ends the menu.
inline void CALLBACK NoteAndCloseMenu(HWND, UINT, UINT_PTR id, DWORD) {
    HWND menuWindow = FindWindowA("#32768", nullptr);
    if (!menuWindow || !IsWindowVisible(menuWindow)) return;
    LastOpenedMenu().menu = reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
    GetWindowRect(menuWindow, &LastOpenedMenu().rect);
    KillTimer(nullptr, id);
    EndMenu();
}

// Runs `action` (which opens a menu, or does not) with that timer running.
inline OpenedMenu MenuOpenedBy(const std::function<void()>& action) {
    LastOpenedMenu() = {};
    const UINT_PTR timer = SetTimer(nullptr, 0, 60, NoteAndCloseMenu);
    action();
    KillTimer(nullptr, timer);
    return LastOpenedMenu();
}

}  // namespace testing_support
