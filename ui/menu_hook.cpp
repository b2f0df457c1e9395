#include "ui/menu_hook.h"

#include <algorithm>
#include <memory>

#include "ui/menu_records.h"
#include "ui/menu_render.h"
#include "ui/paint.h"
#include "ui/toolkit_start.h"

namespace ui {
namespace {

HHOOK g_menuHook = nullptr;
// The menu window the toolkit is placing itself: its WM_SIZE is not a new
// size from the system.
HWND g_placing = nullptr;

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

// How far right a submenu window must move so that it does not cover the
// item of its parent that opened it: the system placed it beside the item as
// the system laid it out, and the toolkit drew that item wider. 0 when the
// parent was not widened or the submenu opened on its left.
int ParentWidening(HWND window, HMENU menu, const RECT& rect) {
    MenuRecordListType& list = MenuRecordList();
    for (int i = 1; i <= list.Count(); ++i) {
        const MenuRecord& parent = *list[i];
        if (parent.window == window || parent.widened <= 0) continue;
        const int count = GetMenuItemCount(parent.menu);
        for (int k = 0; k < count; ++k) {
            if (GetSubMenu(parent.menu, k) != menu) continue;
            RECT parentRect{};
            GetWindowRect(parent.window, &parentRect);
            return rect.left > (parentRect.left + parentRect.right) / 2 ? parent.widened : 0;
        }
    }
    return 0;
}

// Moves the menu window `shift` pixels right and makes it `extra` pixels
// wider, then left as far as needed to stay on its monitor's work area;
// `rect` becomes its new window rectangle.
void PlaceMenuWindow(HWND window, int shift, int extra, RECT& rect) {
    RECT target = rect;
    OffsetRect(&target, shift, 0);
    target.right += extra;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const int overhang = std::min(target.right - monitor.rcWork.right, target.left - monitor.rcWork.left);
        if (overhang > 0) OffsetRect(&target, -overhang, 0);
    }
    g_placing = window;
    SetWindowPos(window, nullptr, target.left, target.top, target.right - target.left, target.bottom - target.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    g_placing = nullptr;
    GetWindowRect(window, &rect);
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
// A host's system menu is given back to its native procedure. Where the
// system's items are too narrow for a label in the toolkit's font, the window
// is widened to fit the longest one and every item is drawn that much wider;
// a submenu moves clear of its parent's widened item.
void OnMenuSize(HWND window, WNDPROC previous) {
    if (window == g_placing) return;  // the size PlaceMenuWindow gives it
    const auto menu = reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0));
    if (!menu) return;
    if (IsHostSystemMenu(menu)) {
        UndoSubclass(window, previous);
        return;
    }
    RECT rect{};
    if (!GetWindowRect(window, &rect)) return;
    const int allowance = OsMajorVersion <= 5 ? 15 : 0;
    const int windowWidth = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (windowWidth <= 0 || height <= 0) return;  // the empty first size
    MakeLayered(window);
    int index = -1;
    FindMenuRecord(window, index);
    MenuRecord* record = MenuRecordAt(index);
    if (record && record->width == windowWidth + allowance && record->height == height && record->menu == menu)
        return;
    // Every other size comes from the system, with the items as it laid them out.
    if (record) record->widened = 0;
    const int shortfall = MenuLabelShortfall(window, menu, rect);
    const int shift = ParentWidening(window, menu, rect);
    if (shortfall > 0 || shift > 0) PlaceMenuWindow(window, shift, shortfall, rect);
    const int widened = std::max(0, static_cast<int>(rect.right - rect.left) - windowWidth);
    if (!record) {
        auto made = std::make_unique<MenuRecord>();
        made->window = window;
        index = MenuRecordList().Append(std::move(made));
        record = MenuRecordAt(index);
    }
    record->menu = menu;
    record->width = windowWidth + widened + allowance;
    record->height = height;
    record->widened = widened;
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
