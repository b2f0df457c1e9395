/*
 * Creates windows of one private class from WindowTemplate descriptions and routes close and
 * destroy to the template's callbacks. Each window holds a pointer to its template as a window
 * property, so the template must outlive the window. A list of live windows gains each window on
 * creation and loses it at WM_NCDESTROY, and DestroyTemplateWindows ends whatever remains in it.
 */
#include "runtime/window_template.h"

#include <algorithm>
#include <vector>

namespace rt {
namespace {

constexpr char kClassName[] = "Skv_Form";
constexpr char kTemplateProp[] = "skv_form_template";

std::vector<HWND>& LiveWindows() {
    static std::vector<HWND> windows;
    return windows;
}

const WindowTemplate* TemplateOf(HWND window) {
    return static_cast<const WindowTemplate*>(GetPropA(window, kTemplateProp));
}

LRESULT CALLBACK TemplateWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE: {
        const WindowTemplate* description = TemplateOf(window);
        // An onMayClose that returns false cancels the close; with no callback or no template the
        // window is destroyed.
        if (description && description->onMayClose && !description->onMayClose(window)) return 0;
        DestroyWindow(window);
        return 0;
    }
    case WM_DESTROY: {
        const WindowTemplate* description = TemplateOf(window);
        if (description && description->onDestroyed) description->onDestroyed(window);
        return 0;
    }
    case WM_NCDESTROY: {
        // WM_NCDESTROY comes after WM_DESTROY, so onDestroyed still found the template before the
        // property is removed here.
        RemovePropA(window, kTemplateProp);
        auto& live = LiveWindows();
        live.erase(std::remove(live.begin(), live.end(), window), live.end());
        break;
    }
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterTemplateClass() {
    static bool registered = false;
    if (registered) return true;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = TemplateWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    // An existing class counts as success; any other failure leaves registered false, so the next
    // call tries again.
    registered = RegisterClassExA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    return registered;
}

}  // namespace

HWND CreateFromTemplate(const WindowTemplate& description, HWND owner) {
    if (!RegisterTemplateClass()) return nullptr;
    // WS_VISIBLE is stripped so the window stays hidden while it is set up; it is shown afterwards
    // only when the template asks.
    HWND window = CreateWindowExA(description.exStyle, kClassName, description.title,
                                  description.style & ~WS_VISIBLE, description.left, description.top,
                                  description.width, description.height, owner, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    if (!window) return nullptr;
    SetPropA(window, kTemplateProp, const_cast<WindowTemplate*>(&description));
    LiveWindows().push_back(window);
    if (description.icon) {
        SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(description.icon));
        SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(description.icon));
    }
    if (description.onCreated) description.onCreated(window);
    // onCreated may already have destroyed or shown the window, so both are checked before
    // ShowWindow.
    if (description.visible && IsWindow(window) && !IsWindowVisible(window)) ShowWindow(window, SW_SHOW);
    return IsWindow(window) ? window : nullptr;
}

int LiveTemplateWindowCount() { return static_cast<int>(LiveWindows().size()); }

void DestroyTemplateWindows() {
    // Copy: destroying a window edits the list.
    std::vector<HWND> windows = LiveWindows();
    // Newest first; IsWindow skips handles already gone, such as owned windows destroyed with
    // their owner.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (IsWindow(*it)) DestroyWindow(*it);
}

}  // namespace rt
