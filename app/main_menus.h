// The start window's four popup menus (never shown as a menu bar), their check
// groups, and the handlers of the items that belong to skins, help and exit.
// Items post WM_COMMAND with their id to the window that popped them up; the
// window hands it to OnMainMenuCommand.
#pragma once

#include <windows.h>

#include "runtime/ansi_text.h"
#include "ui/ui_window.h"

namespace skelvane {

using rt::AnsiText;

// Item ids; 0 is never an item.
enum MenuItemId : int {
    // Brisk (caption button 换肤)
    kItemDefaultSkin = 0x6101,
    kItemStretch,
    kItemTile,
    kItemBlackSkin,
    kItemColorfulSkin,
    // Quell (caption button 菜单)
    kItemAlwaysOnTop = 0x6201,
    kItemRunLiveGame,
    kItemRunTestGame,
    kItemReleaseNotes,
    kItemModelSite,
    kItemAbout,
    kItemUpdatePage,
    kItemExit,
    // Movo (right button on a selected row)
    kItemCopyName = 0x6301,
    kItemCopyToDesktop,
    kItemMoveToDesktop,
    kItemCleanSelected,
    kItemCleanAll,
    // 路径 (right button elsewhere on the list)
    kItemLiveGameFolder = 0x6401,
    kItemTestGameFolder,
};

struct MainMenuSet {
    HMENU quell = nullptr;
    HMENU brisk = nullptr;
    HMENU movo = nullptr;
    HMENU path = nullptr;
};

// Makes the four menus (once; later calls keep them) and returns them.
const MainMenuSet& CreateMainMenus();
// The menus, all null before CreateMainMenus and after DestroyMainMenus.
const MainMenuSet& MainMenus();
void DestroyMainMenus();

// Gives `itemId` its check mark and takes it from the other items of its group
// (skins, background, path). An item outside a group is checked alone.
void CheckMenuGroupItem(int itemId);
bool IsMenuItemChecked(int itemId);
// The start-up marks: 默认皮肤, 拉伸 and 国服路径.
void CheckStartUpMenuItems();

// Pops `menu` up at the mouse pointer, `offset` pixels right of and below it, tracking
// both mouse buttons; the chosen item arrives later as WM_COMMAND at `owner`.
void PopUpMenu(HWND owner, HMENU menu, int offset = 3);

// Handlers of the items that other parts of the program own (row actions, game
// folders, launchers). A null handler leaves its item without effect.
using MenuItemHandler = void (*)();
void SetMenuItemHandler(int itemId, MenuItemHandler handler);

// Runs the handler of the item in LOWORD(wParam) of a WM_COMMAND that came from a
// menu (HIWORD 0, lParam 0). `host` is the main window's host object; it is
// attached to the start window. Returns false for anything that is not one of
// these items.
bool OnMainMenuCommand(ui::UiWindow& host, WPARAM wParam, LPARAM lParam);

// The handlers of this file.
void ApplyDefaultSkin(ui::UiWindow& host);
void ApplyBlackSkin(ui::UiWindow& host);
void ApplyColorfulSkin(ui::UiWindow& host);
void StretchBackground(ui::UiWindow& host);
void TileBackground(ui::UiWindow& host);
void ToggleAlwaysOnTop(HWND startWindow);
[[noreturn]] void ExitProgram();
void OpenModelSite();
void OpenUpdatePage();
void ShowAboutBox(HWND startWindow);
void ShowReleaseNotes(HWND startWindow);

// The maker's instant-messenger number, shown in the help texts.
inline constexpr char kMakerMessengerNumber[] = "10000001";

AnsiText AboutBoxText();
AnsiText ReleaseNotesTitle();
AnsiText ReleaseNotesText();

}  // namespace skelvane
