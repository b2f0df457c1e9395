#include "ui/menu_hook.h"

#include <memory>

#include "ui/menu_records.h"
#include "ui/menu_render.h"
#include "ui/paint.h"
#include "ui/toolkit_start.h"

namespace ui {
namespace {

HHOOK g_menuHook = nullptr;

WNDPROC PreviousProcedure(HWND window) { return reinterpret_cast<WNDPROC>(GetPropA(window, kMenuProcProperty)); }

void SubclassMenuWindow(HWND window) {
    if (GetPropA(window, kMenuProcProperty)) return;  // already ours
    const auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
    if (!previous) return;
    // The property first: a message arriving in between still finds its way on.
    SetPropA(window, kMenuProcProperty, reinterpret_cast<HANDLE>(previous));
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MenuWindowProc));
}

void UndoSubclass(HWND window, WNDPROC previous) {
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    RemovePropA(window, kMenuProcProperty);
}

bool IsHostSystemMenu(HMENU menu) {
    for (const auto& record : WindowList())
        if (record && record->window && GetSystemMenu(record->window, FALSE) == menu) return true;
    return false;
}

// Menu fade and menu animation are switched off while the window turns
// layered, and put back to what they were however this scope is left.
class MenuEffectsPause {
public:
    MenuEffectsPause() {
        if (OsMajorVersion < 5) return;
        readFade_ = SystemParametersInfoA(SPI_GETMENUFADE, 0, &fade_, 0) != 0;
        readAnimation_ = SystemParametersInfoA(SPI_GETMENUANIMATION, 0, &animation_, 0) != 0;
        if (readFade_) SystemParametersInfoA(SPI_SETMENUFADE, 0, nullptr, SPIF_SENDCHANGE);
        if (readAnimation_) SystemParametersInfoA(SPI_SETMENUANIMATION, 0, nullptr, SPIF_SENDCHANGE);
    }
    ~MenuEffectsPause() {
        if (readFade_) SystemParametersInfoA(SPI_SETMENUFADE, 0, AsParameter(fade_), SPIF_SENDCHANGE);
        if (readAnimation_) SystemParametersInfoA(SPI_SETMENUANIMATION, 0, AsParameter(animation_), SPIF_SENDCHANGE);
    }
    MenuEffectsPause(const MenuEffectsPause&) = delete;
    MenuEffectsPause& operator=(const MenuEffectsPause&) = delete;

private:
    // These settings take their new value in the pointer argument itself.
    static void* AsParameter(BOOL value) { return reinterpret_cast<void*>(static_cast<INT_PTR>(value ? TRUE : FALSE)); }

    BOOL fade_ = FALSE, animation_ = FALSE;
    bool readFade_ = false, readAnimation_ = false;
};

void MakeLayered(HWND window) {
    const LONG style = GetWindowLongA(window, GWL_EXSTYLE);
    if (style & WS_EX_LAYERED) return;
    MenuEffectsPause pause;
    SetWindowLongA(window, GWL_EXSTYLE, style | WS_EX_LAYERED);
}

// Makes (or remakes) the record's surfaces at its size, renders and shows it,
// with the item the system highlights now as the hot one.
void BuildLook(int index, const RECT& windowRect) {
    MenuRecord* record = MenuRecordAt(index);
    record->sheet.Make(2 * record->width, record->height);
    record->frame.Make(record->width, record->height);
    RenderMenu(index, windowRect);
    PresentLayered(record->window, record->frame.Dc(), record->width, record->height);
    record->hotItem = -1;
    ShowMenuHighlight(index, HighlightedItemOf(record->menu));
}

// The first real size of a menu window gives it its record and layered look;
// a later different size rebuilds the record. Under some systems the first
// WM_SIZE comes with a 0 x 0 window and empty item rectangles: skipped.
// A host's system menu is given back to its native procedure.
void OnMenuSize(HWND window, WNDPROC previous) {
    const auto menu = reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0));
    if (!menu) return;
    if (IsHostSystemMenu(menu)) {
        UndoSubclass(window, previous);
        return;
    }
    RECT rect{};
    if (!GetWindowRect(window, &rect)) return;
    const int width = rect.right - rect.left + (OsMajorVersion <= 5 ? 15 : 0);
    const int height = rect.bottom - rect.top;
    if (rect.right - rect.left <= 0 || height <= 0) return;  // the empty first size
    MakeLayered(window);
    int index = -1;
    FindMenuRecord(window, index);
    if (index == -1) {
        auto record = std::make_unique<MenuRecord>();
        record->window = window;
        record->menu = menu;
        record->width = width;
        record->height = height;
        index = MenuRecordList().Append(std::move(record));
        BuildLook(index, rect);
        return;
    }
    MenuRecord* record = MenuRecordAt(index);
    if (record->width == width && record->height == height && record->menu == menu) return;
    record->menu = menu;
    record->width = width;
    record->height = height;
    BuildLook(index, rect);
}

LRESULT OnMenuDestroy(HWND window, WNDPROC previous, WPARAM wParam, LPARAM lParam) {
    int index = -1;
    if (FindMenuRecord(window, index)) MenuRecordList().Remove(index);
    UndoSubclass(window, previous);
    // The system's own menu procedure keeps state of its open popups that it
    // clears on WM_DESTROY.
    return CallWindowProcA(previous, window, WM_DESTROY, wParam, lParam);
}

// WM_MENUSELECT to the owner: the highlight of `menu` changed. The menu's own
// item states say which item is hot now.
void FollowMenuSelection(HMENU menu) {
    if (!menu) return;
    MenuRecordListType& list = MenuRecordList();
    for (int i = 1; i <= list.Count(); ++i)
        if (list[i]->menu == menu) ShowMenuHighlight(i, HighlightedItemOf(menu));
}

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

rt::AnsiText WindowClassName(HWND window) {
    char name[128] = {};
    const int length = GetClassNameA(window, name, sizeof name);
    return rt::AnsiText(name, length > 0 ? static_cast<std::size_t>(length) : 0);
}

LRESULT CALLBACK MenuHookProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (call->message == WM_CREATE && WindowClassName(call->hwnd) == "#32768") SubclassMenuWindow(call->hwnd);
        // Systems that never send the menu window its highlight message still
        // tell the owner; the menu has marked the new item by then.
        if (call->message == WM_MENUSELECT) FollowMenuSelection(reinterpret_cast<HMENU>(call->lParam));
    }
    return CallNextHookEx(g_menuHook, code, wParam, lParam);
}

LRESULT CALLBACK MenuWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const WNDPROC previous = PreviousProcedure(window);
    if (!previous) return DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
    case WM_SIZE:
        OnMenuSize(window, previous);
        break;
    case kMenuHighlightChanged: {
        int index = -1;
        if (FindMenuRecord(window, index)) ShowMenuHighlight(index, static_cast<int>(static_cast<INT_PTR>(wParam)));
        break;
    }
    case WM_DESTROY:
        return OnMenuDestroy(window, previous, wParam, lParam);
    default:
        break;
    }
    return CallWindowProcA(previous, window, message, wParam, lParam);
}

}  // namespace ui
