/*
 * Builds the start window's four popup menus from constant entry tables, keeps the check marks of
 * the radio-like item groups, and routes menu WM_COMMAND ids to their handlers. A table is a flat
 * array in which a submenu header is followed by its own items up to an End entry, and Fill
 * recurses to turn it into nested menus. Skin, background, help and exit items are handled by a
 * fixed switch; the remaining items look up the handler map that other parts fill through
 * SetMenuItemHandler. Check marks only take effect after CreateMainMenus, since they are set on
 * the live menus it makes.
 */
#include "app/main_menus.h"

#include <shellapi.h>

#include <array>
#include <map>

#include "app/program_entry.h"
#include "app/skins.h"
#include "app/start_window.h"
#include "app/web_addresses.h"
#include "ui/message_box.h"

namespace skelvane {
namespace {

// All four handles stay null until CreateMainMenus; a non-null quell is what marks the set as
// made.
MainMenuSet g_menus;
// Keyed by item id; OnMainMenuCommand only looks up the ids listed in its second switch.
std::map<int, MenuItemHandler> g_handlers;

// One line of a menu: an item with an id, a separator (id 0, no caption) or a
// submenu header (id 0, caption, followed by its items up to the closing entry).
struct MenuEntry {
    // Null for separators and closing entries.
    const char* caption;
    int id;
    enum Kind { kItem, kSeparator, kSubmenu, kEnd } kind;
};

constexpr MenuEntry Item(const char* caption, int id) { return {caption, id, MenuEntry::kItem}; }
constexpr MenuEntry Separator() { return {nullptr, 0, MenuEntry::kSeparator}; }
constexpr MenuEntry Submenu(const char* caption) { return {caption, 0, MenuEntry::kSubmenu}; }
constexpr MenuEntry End() { return {nullptr, 0, MenuEntry::kEnd}; }

// The submenu 底图方式 takes 拉伸, a separator and 平铺; End closes it, and the separator after it is back
// in the top menu.
const MenuEntry kBrisk[] = {
    Item("默认皮肤", kItemDefaultSkin),
    Separator(),
    Submenu("底图方式"), Item("拉伸", kItemStretch), Separator(), Item("平铺", kItemTile), End(),
    Separator(),
    Item("黑色皮肤", kItemBlackSkin),
    Item("炫彩皮肤", kItemColorfulSkin),
};

const MenuEntry kQuell[] = {
    Item("窗口最前", kItemAlwaysOnTop),
    Separator(),
    Submenu("运行游戏"), Item("DNF国服", kItemRunLiveGame), Separator(), Item("DNF体验服", kItemRunTestGame), End(),
    Separator(),
    Submenu("帮助"), Item("Velmora", kItemReleaseNotes), Separator(), Item("模型网站", kItemModelSite), Separator(),
    Item("关于", kItemAbout), End(),
    Separator(),
    Item("查看更新", kItemUpdatePage),
    Separator(),
    Item("退出", kItemExit),
};

const MenuEntry kMovo[] = {
    Item("复制名称", kItemCopyName), Item("复至桌面", kItemCopyToDesktop), Separator(),
    Item("移至桌面", kItemMoveToDesktop), Separator(), Item("逐个清理", kItemCleanSelected), Separator(),
    Item("清理全部", kItemCleanAll),
};

const MenuEntry kPath[] = {
    Item("国服路径", kItemLiveGameFolder),
    Separator(),
    Item("体验服路径", kItemTestGameFolder),
};

// Appends entries from `at` to `menu` until a closing entry or the end.
const MenuEntry* Fill(HMENU menu, const MenuEntry* at, const MenuEntry* end) {
    // Example with kBrisk: at index 2 the submenu header recurses from index 3, appends 拉伸, a
    // separator and 平铺, meets End at index 6 and returns index 7, so the outer loop resumes with
    // the separator there.
    while (at != end) {
        const MenuEntry& entry = *at++;
        switch (entry.kind) {
            case MenuEntry::kItem: AppendMenuA(menu, MF_STRING, entry.id, entry.caption); break;
            case MenuEntry::kSeparator: AppendMenuA(menu, MF_SEPARATOR, 0, nullptr); break;
            case MenuEntry::kSubmenu: {
                // The submenu is filled before it is appended, and its handle goes in as the item
                // id; DestroyMenu on the parent frees it later.
                HMENU sub = CreatePopupMenu();
                at = Fill(sub, at, end);
                AppendMenuA(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub), entry.caption);
                break;
            }
            case MenuEntry::kEnd: return at;
        }
    }
    // Running off the end without a closing entry is the normal finish for a top-level table.
    return at;
}

// N comes from the array type, so a table's length is never written by hand.
template <size_t N>
HMENU Build(const MenuEntry (&entries)[N]) {
    HMENU menu = CreatePopupMenu();
    Fill(menu, entries, entries + N);
    return menu;
}

// Groups whose items behave like radio buttons through their handlers.
constexpr std::array<std::array<int, 3>, 3> kGroups = {{
    {kItemDefaultSkin, kItemBlackSkin, kItemColorfulSkin},
    {kItemStretch, kItemTile, 0},
    {kItemLiveGameFolder, kItemTestGameFolder, 0},
}};

// The top-level menu that holds an item id (submenus are searched by id).
HMENU MenuHolding(int itemId) {
    // GetMenuState returns -1 for an id it cannot find, and its MF_BYCOMMAND search also looks
    // into submenus, so 拉伸 is found through brisk.
    for (HMENU menu : {g_menus.brisk, g_menus.quell, g_menus.movo, g_menus.path}) {
        if (menu && GetMenuState(menu, itemId, MF_BYCOMMAND) != static_cast<UINT>(-1)) return menu;
    }
    return nullptr;
}

void SetChecked(int itemId, bool checked) {
    // Before CreateMainMenus or after DestroyMainMenus no menu holds the id, and nothing happens.
    if (HMENU menu = MenuHolding(itemId)) CheckMenuItem(menu, itemId, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void ApplySkinItem(ui::UiWindow& host, int itemId, Skin skin) {
    // The item is marked before LoadSkin runs, and the group call afterwards clears the marks of
    // the other skins.
    SetChecked(itemId, true);
    LoadSkin(host, skin);
    CheckMenuGroupItem(itemId);
}

void OpenAddress(const AnsiText& address) {
    // The address goes to the shell's default handler for it; the result is not checked.
    ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

AnsiText Repeat(const char* piece, int count) {
    AnsiText text;
    // A count of zero or less gives empty text.
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

}  // namespace

const MainMenuSet& CreateMainMenus() {
    if (!g_menus.quell) {
        g_menus.brisk = Build(kBrisk);
        g_menus.quell = Build(kQuell);
        g_menus.movo = Build(kMovo);
        g_menus.path = Build(kPath);
    }
    return g_menus;
}

const MainMenuSet& MainMenus() { return g_menus; }

void DestroyMainMenus() {
    // DestroyMenu takes the submenus with their menu.
    for (HMENU menu : {g_menus.brisk, g_menus.quell, g_menus.movo, g_menus.path}) {
        if (menu) DestroyMenu(menu);
    }
    g_menus = {};
}

// Example: kItemTile matches the second group, so 拉伸 is unchecked, 平铺 checked, and the search
// stops; kItemAlwaysOnTop matches no group and falls through to be checked alone.
void CheckMenuGroupItem(int itemId) {
    for (const auto& group : kGroups) {
        bool inGroup = false;
        // The zero padding never matches, not even for an itemId of 0.
        for (int id : group) inGroup = inGroup || (id && id == itemId);
        if (!inGroup) continue;
        for (int id : group) {
            if (id) SetChecked(id, id == itemId);
        }
        return;
    }
    SetChecked(itemId, true);
}

bool IsMenuItemChecked(int itemId) {
    HMENU menu = MenuHolding(itemId);
    return menu && (GetMenuState(menu, itemId, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void CheckStartUpMenuItems() {
    for (int id : {kItemDefaultSkin, kItemStretch, kItemLiveGameFolder}) CheckMenuGroupItem(id);
}

void PopUpMenu(HWND owner, HMENU menu, int offset) {
    POINT at{};
    GetCursorPos(&at);
    // The owner must be foreground for the menu to close when the user clicks elsewhere.
    SetForegroundWindow(owner);
    // Without TPM_RETURNCMD the call returns no choice; the chosen item is posted to `owner` as
    // WM_COMMAND instead.
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, at.x + offset, at.y + offset, 0, owner, nullptr);
    // The empty message gives the owner's queue something to process after the menu closes, and
    // goes with the SetForegroundWindow call above.
    PostMessageA(owner, WM_NULL, 0, 0);
}

void SetMenuItemHandler(int itemId, MenuItemHandler handler) {
    if (handler) {
        // A second call for the same id replaces the handler set before.
        g_handlers[itemId] = handler;
    } else {
        g_handlers.erase(itemId);
    }
}

bool OnMainMenuCommand(ui::UiWindow& host, WPARAM wParam, LPARAM lParam) {
    // Menus send HIWORD 0 and lParam 0; an accelerator (HIWORD 1) or a control's notification is
    // turned away even when its id matches an item.
    if (HIWORD(wParam) != 0 || lParam != 0) return false;
    const int id = LOWORD(wParam);
    HWND window = host.Handle();
    switch (id) {
        case kItemDefaultSkin: ApplyDefaultSkin(host); return true;
        case kItemBlackSkin: ApplyBlackSkin(host); return true;
        case kItemColorfulSkin: ApplyColorfulSkin(host); return true;
        case kItemStretch: StretchBackground(host); return true;
        case kItemTile: TileBackground(host); return true;
        case kItemAlwaysOnTop: ToggleAlwaysOnTop(window); return true;
        case kItemReleaseNotes: ShowReleaseNotes(window); return true;
        case kItemModelSite: OpenModelSite(); return true;
        case kItemAbout: ShowAboutBox(window); return true;
        case kItemUpdatePage: OpenUpdatePage(); return true;
        // ExitProgram does not return, so this case never falls through to the second switch.
        case kItemExit: ExitProgram();
        default: break;
    }
    switch (id) {
        case kItemRunLiveGame: case kItemRunTestGame: case kItemCopyName: case kItemCopyToDesktop:
        case kItemMoveToDesktop: case kItemCleanSelected: case kItemCleanAll: case kItemLiveGameFolder:
        case kItemTestGameFolder: {
            // Look up again at call time: a handler may replace handlers.
            const auto found = g_handlers.find(id);
            if (found != g_handlers.end()) found->second();
            // The item counts as handled even when no handler is set for it.
            return true;
        }
        default: return false;
    }
}

void ApplyDefaultSkin(ui::UiWindow& host) { ApplySkinItem(host, kItemDefaultSkin, Skin::kDefault); }
void ApplyBlackSkin(ui::UiWindow& host) { ApplySkinItem(host, kItemBlackSkin, Skin::kBlack); }
void ApplyColorfulSkin(ui::UiWindow& host) { ApplySkinItem(host, kItemColorfulSkin, Skin::kColorful); }

void StretchBackground(ui::UiWindow& host) {
    CheckMenuGroupItem(kItemStretch);
    SetBackgroundStretched(host, true);
}

void TileBackground(ui::UiWindow& host) {
    CheckMenuGroupItem(kItemTile);
    SetBackgroundStretched(host, false);
}

void ToggleAlwaysOnTop(HWND startWindow) {
    // The check mark follows what SwitchTopmost returns, and the stores' flag is handed to it as
    // well.
    SetChecked(kItemAlwaysOnTop, SwitchTopmost(startWindow, Stores().topmostStateFlag));
}

void ExitProgram() { ExitWithCode(0); }

void OpenModelSite() { OpenAddress(ModelSiteAddress()); }
void OpenUpdatePage() { OpenAddress(UpdatePageAddress()); }

AnsiText AboutBoxText() {
    // The messenger number comes from the header constant, between fixed text with CRLF line
    // breaks for the message box.
    return AnsiText("By:_Velo \r\nQQ:") + kMakerMessengerNumber + "\r\n本软件采用Skv自绘模块制作界面。";
}

void ShowAboutBox(HWND startWindow) { ui::ShowMessageBox(startWindow, AboutBoxText(), 0, "Velo提示："); }

AnsiText ReleaseNotesTitle() { return AnsiText("By:_Velo QQ:") + kMakerMessengerNumber; }

AnsiText ReleaseNotesText() {
    // The rule is 94 dashes long; one line below repeats 95 of them instead.
    const AnsiText rule = Repeat("-", 94);
    const AnsiText lines[] = {
        "◆禁止转载，盗发布。",
        "◆360报毒属于正常现象以及其它杀软,添加到白名单即可。如不相信请勿使用！",
        rule,
        "",
        Repeat("☆", 20) + "V_1.01.1模型清理" + Repeat("☆", 19),
        "",
        "◇Skelvane自绘界面版(Skv自绘模块制作)『测试版』",
        Repeat("-", 95),
        "★1.增加反和谐模型补丁类型。",
        "★2.增加非官方补丁文件删除。",
        "★3.支持一键删除全部文件。",
        "★4.支持逐个清理模型文件。",
        rule,
        "",
        Repeat("☆", 19) + " V_1.0模型清理" + Repeat("☆", 21),
        "",
        "◇Skelvane(皮肤模块制作)『测试版』",
        rule,
        "★1.反和谐模型补丁类型。",
        rule,
        AnsiText("Skelvane群版(仅供Velo补丁交流群：ID") + kAnnouncementGroupNumber + "使用,禁止转载。)",
        rule,
        Repeat("☆", 47),
        "注意：上传者ID必须是Velmora哦。如果不是请勿用。",
        Repeat("☆", 47),
        "",
        "重要注意：清理器一定可以清理掉｛Velmora｝的模型补丁，其他的模型补丁不一定就能清理掉。",
        "",
        "◆本软件纯属为娱乐方便而编制。",
        "",
        "◆注：提交建议，请手动点击右下角。联系作者，来告知我。",
        "",
        "◆杀毒软件的误报来自本软件对游戏文件的删除操作，软件本身不含病毒。",
    };
    AnsiText text;
    for (const AnsiText& line : lines) {
        // Comparing addresses with the array's first element puts CRLF before every line but the
        // first, so lines a, b and c become "a\r\nb\r\nc".
        if (&line != lines) text += "\r\n";
        text += line;
    }
    return text;
}

void ShowReleaseNotes(HWND startWindow) {
    ui::ShowMessageBox(startWindow, ReleaseNotesText(), 0, ReleaseNotesTitle());
}

}  // namespace skelvane
