#include "ui/menu_hook.h"

namespace ui {
namespace {

HHOOK g_menuHook = nullptr;

}  // namespace

HHOOK MenuHook() { return g_menuHook; }

bool InstallMenuHook() {
    if (!g_menuHook) g_menuHook = SetWindowsHookExA(WH_CALLWNDPROC, MenuHookProc, nullptr, GetCurrentThreadId());
    return g_menuHook != nullptr;
}

void RemoveMenuHook() {
    if (!g_menuHook) return;
    UnhookWindowsHookEx(g_menuHook);
    g_menuHook = nullptr;
}

LRESULT CALLBACK MenuHookProc(int code, WPARAM wParam, LPARAM lParam) {
    return CallNextHookEx(g_menuHook, code, wParam, lParam);
}

}  // namespace ui
