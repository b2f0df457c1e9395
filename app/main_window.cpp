/*
 * Builds and runs the skinned main window. On the start window's created event it attaches the
 * skin, creates the list, buttons, path box and labels, and builds the menus; it then exits when
 * the game process or another copy is running. Clicks reach OnMainControlClicked, which starts
 * scans or dialogs by control id, and row menu items come back through RunRowMenuItem.
 * ResultListRows adapts the result list for the scans and row actions: it keeps each listed file
 * in files_ and stores the file's 1-based index as the row's data. The two hosts let scans and
 * actions write the labels and ask questions on the start window.
 */
#include "app/main_window.h"

#include <shlobj.h>
#include <tlhelp32.h>
#include <windows.h>

#include <memory>

#include "app/announcement.h"
#include "app/contact_page_view.h"
#include "app/floating_window.h"
#include "app/game_launch.h"
#include "app/global_objects.h"
#include "app/main_menus.h"
#include "app/program_entry.h"
#include "app/skin_files.h"
#include "app/skins.h"
#include "app/start_window.h"
#include "app/web_addresses.h"
#include "ui/message_box.h"
#include "ui/ui_button.h"
#include "ui/ui_edit_box.h"
#include "ui/ui_icon_button.h"
#include "ui/ui_label.h"
#include "ui/ui_list_view.h"
#include "ui/ui_window.h"

namespace skelvane {
namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kOrange = RGB(255, 128, 0);

// Set by OpenContactPage and read through LastContactAddress; it stays empty until the contact
// page is first opened.
AnsiText g_lastContactAddress;

// Without an alpha argument, the alpha is left to ColorRefToArgb.
ui::ArgbColor Argb(COLORREF color, std::optional<int> alpha = std::nullopt) {
    return ui::ColorRefToArgb(color, alpha);
}

// The main window's skin cursor, owned for the window's life.
SkinCursor g_cursor;

// Sends scan feedback to the start window: status text into the status label, messages as toolkit
// message boxes, and the title onto the window itself.
class MainWindowScanHost : public ScanHost {
public:
    void ShowStatus(const AnsiText& text) override { StatusLabel().Text(text); }
    void ShowMessage(const AnsiText& text, const AnsiText& title) override {
        ui::ShowMessageBox(StartWindow(), text, 0, title);
    }
    void SetWindowTitle(const AnsiText& title) override { SetWindowTextA(StartWindow(), title.c_str()); }
};

// Sends row-action feedback to the status and bottom labels, and asks the delete and replace
// questions on the start window.
class MainWindowActionHost : public ActionHost {
public:
    void ShowStatus(const AnsiText& text) override { StatusLabel().Text(text); }
    void ShowBottom(const AnsiText& text) override { BottomLabel().Text(text); }
    bool ConfirmDelete(const AnsiText& text, const AnsiText& title) override {
        // Only the yes result counts, so any other result, including closing the box, is a
        // refusal.
        return ui::ShowMessageBox(StartWindow(), text, 4, title) == ui::kResultYes;
    }
    bool ConfirmReplace(const std::wstring& text) override {
        // MB_DEFBUTTON2 makes No the default, so pressing Enter declines the replace.
        return MessageBoxW(StartWindow(), text.c_str(), WideFromAnsi(kActionTitle).c_str(),
                           MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
    }
};

// The program's own 32 x 32 icon: an orange disc with a dark ring.
HICON MakeProgramIcon() {
    constexpr int kSize = 32;
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = kSize;
    header.bV5Height = kSize;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    // BI_BITFIELDS with the masks below makes each DWORD one pixel laid out as 0xAARRGGBB, so the
    // alpha byte shapes the disc.
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP color = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    // When the colour bitmap fails, no icon is made and ApplyMainWindowChrome skips WM_SETICON.
    if (!color) return nullptr;
    auto* pixels = static_cast<DWORD*>(bits);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Coordinates are doubled so that the centre lies between pixels 15 and 16: x = 0
            // gives dx = -31 and x = 15 gives -1. d is compared with doubled radii, 26 (13 px) for
            // the disc and 31 (15.5 px) for the ring. The corner (0,0) has d = 1922 and stays
            // fully transparent.
            const int dx = 2 * x - kSize + 1, dy = 2 * y - kSize + 1;
            const int d = dx * dx + dy * dy;
            DWORD pixel = 0;
            if (d < 26 * 26) pixel = 0xFFFF8000;
            else if (d < 31 * 31) pixel = 0xFF402000;
            pixels[y * kSize + x] = pixel;
        }
    // ICONINFO needs a monochrome mask bitmap beside the colour bitmap.
    HBITMAP mask = CreateBitmap(kSize, kSize, 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, mask, color};
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so they are deleted here and the icon keeps its own
    // copies.
    DeleteObject(mask);
    DeleteObject(color);
    return icon;
}

// Disables the program's other top-level windows while a system dialog is open.
class OtherWindowsDisabled {
public:
    // Disabling happens in the constructor, so the other windows are off before the dialog opens
    // and stay off for as long as this object lives.
    explicit OtherWindowsDisabled(HWND owner) : owner_(owner) {
        EnumThreadWindows(GetCurrentThreadId(), &Collect, reinterpret_cast<LPARAM>(this));
    }
    // Only windows this object disabled are enabled again, so windows that were disabled before
    // stay disabled. Windows destroyed in the meantime are skipped.
    ~OtherWindowsDisabled() {
        for (HWND window : disabled_)
            if (IsWindow(window)) EnableWindow(window, TRUE);
    }
    OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

private:
    // Called for each top-level window of this thread; returning TRUE keeps the enumeration going.
    // It skips the owner, hidden windows and windows that are already disabled.
    static BOOL CALLBACK Collect(HWND window, LPARAM self) {
        auto* me = reinterpret_cast<OtherWindowsDisabled*>(self);
        if (window != me->owner_ && IsWindowVisible(window) && IsWindowEnabled(window)) {
            EnableWindow(window, FALSE);
            me->disabled_.push_back(window);
        }
        return TRUE;
    }
    HWND owner_;
    std::vector<HWND> disabled_;
};

}  // namespace

// ---- The result list's rows --------------------------------------------------------------------

int ResultListRows::RowCount() { return ResultList().RowCount(); }

void ResultListRows::SetCellText(int row, int column, const AnsiText& text) { ResultList().CellText(row, column, text); }

// files_ grows first, so the new row's data is the file's 1-based index: the third file added gets
// data 3 and names files_[2].
int ResultListRows::AddRow(const ListedFile& file) {
    files_.push_back(file);
    return ResultList().InsertRow(std::nullopt, file.name, 0, 0, static_cast<int>(files_.size()));
}

// Clearing both sides keeps the row data and files_ in step for the next fill.
void ResultListRows::DeleteAllRows() {
    ResultList().DeleteAllRows();
    files_.clear();
}

// While a scan fills the list, redraw and input are both off; EndFill must follow to turn them
// back on.
void ResultListRows::BeginFill() {
    ResultList().DisableRedraw();
    ResultList().Disabled(true);
}

void ResultListRows::EndFill() {
    ResultList().EnableRedraw();
    ResultList().Disabled(false);
}

int ResultListRows::CurrentRow() { return ResultList().CurrentRow(); }

bool ResultListRows::IsRowSelected(int row) { return ResultList().IsRowSelected(row); }

// Returns null for a row outside 1..RowCount and for a row whose data is not a files_ index, such
// as the credits row with data 0.
const ListedFile* ResultListRows::FileOfRow(int row) {
    if (row < 1 || row > ResultList().RowCount()) return nullptr;
    const int data = ResultList().RowData(row);
    if (data < 1 || data > static_cast<int>(files_.size())) return nullptr;
    return &files_[static_cast<size_t>(data - 1)];
}

// Only the list row goes. Its files_ entry stays, so the data of the remaining rows still names
// the right file.
void ResultListRows::DeleteRow(int row) { ResultList().DeleteRow(row); }

void ResultListRows::BeginBulk() { ResultList().DisableRedraw(); }

void ResultListRows::EndBulk() {
    ResultList().EnableRedraw();
    // The explicit Redraw shows the rows that changed while redraw was off.
    ResultList().Redraw();
}

// Inserted at row 1 with data 0, so FileOfRow gives null for it and no row action treats it as a
// file.
void ResultListRows::InsertCreditsRow() { ResultList().InsertRow(1, kCreditsRowText, Argb(kBlue), 0, 0); }

// One instance per process, made on the first call; its files_ lives as long as the program.
ResultListRows& ResultRows() {
    static ResultListRows rows;
    return rows;
}

ScanHost& MainScanHost() {
    static MainWindowScanHost host;
    return host;
}

ActionHost& MainActionHost() {
    static MainWindowActionHost host;
    return host;
}

// ---- Start-up ---------------------------------------------------------------------------------------

bool IsProcessRunning(const AnsiText& name) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    // A failed snapshot counts as the process not running.
    if (snapshot == INVALID_HANDLE_VALUE) return false;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    bool found = false;
    for (BOOL more = Process32First(snapshot, &entry); more && !found; more = Process32Next(snapshot, &entry)) {
        const char* file = entry.szExeFile;
        // Cuts any folder part, so only the file name is compared, without regard to case.
        if (const char* slash = strrchr(file, '\\')) file = slash + 1;
        found = lstrcmpiA(file, name.c_str()) == 0;
    }
    CloseHandle(snapshot);
    return found;
}

AnsiText GameFolderFromRegistry() {
    char value[MAX_PATH * 2] = {};
    // The size is one byte short of the buffer, so even a full value still ends in a zero.
    DWORD size = sizeof value - 1;
    const LSTATUS status = RegGetValueA(HKEY_CURRENT_USER, "Software\\Tencent\\DNF", "Path", RRF_RT_REG_SZ, nullptr,
                                        value, &size);
    // Without the value the path box stays empty: "\ImagePacks2" alone would name the drive's root.
    if (status != ERROR_SUCCESS || value[0] == '\0') return {};
    // For example, a value "X:\Game" gives "X:\Game\ImagePacks2".
    return AnsiText(value) + "\\ImagePacks2";
}

void ApplyMainWindowChrome() {
    HWND window = StartWindow();
    SetWindowTextA(window, kMainWindowTitle);
    // Static, so the icon is made on the first call only and kept for the process; a window set up
    // again reuses it.
    static HICON icon = MakeProgramIcon();
    if (icon) {
        SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
    // Without "01.cur" the normal cursor stays.
    g_cursor.Load();
    // HWND_NOTOPMOST places the window below any topmost windows without moving, sizing or
    // activating it.
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CreatePathEdit(HWND window, const AnsiText& folder) {
    ui::EditBoxOptions pathOptions;
    pathOptions.inputMode = 1;
    pathOptions.textColor = Argb(kBlue);
    pathOptions.borderStyle = 4;
    // On an existing box this keeps its id and place and resets text, caret and look.
    PathEdit().Create(window, folder, 112, 39, 370, 20, pathOptions);
    // Turns forward slashes into backslashes, so "X:/Game/ImagePacks2" becomes
    // "X:\Game\ImagePacks2".
    PathEdit().Text(rt::ReplaceAll(PathEdit().Text(), "/", "\\"));
}

namespace {

// Menu commands reach the start window as WM_COMMAND; the skin cursor shows over
// it; everything else is the toolkit's.
ui::FieldValue OnMainWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        // Returns 0 when the menu code handled the command and -1 to leave it to the toolkit.
        return OnMainMenuCommand(MainWindow(), wParam, lParam) ? 0 : -1;
    case WM_SETCURSOR:
        return g_cursor.OnSetCursor(lParam);
    case WM_DESTROY:
        // The cursor is released, but returning -1 still lets the toolkit handle the destroy.
        g_cursor.Release();
        return -1;
    default:
        return -1;
    }
}

// Each wrapper binds one row item id, because the handler table takes functions without arguments.
void RunCopyName() { RunRowMenuItem(kItemCopyName); }
void RunCopyToDesktop() { RunRowMenuItem(kItemCopyToDesktop); }
void RunMoveToDesktop() { RunRowMenuItem(kItemMoveToDesktop); }
void RunCleanSelected() { RunRowMenuItem(kItemCleanSelected); }
void RunCleanAll() { RunRowMenuItem(kItemCleanAll); }

// The five row items all reach RunRowMenuItem; the folder and game-launch items call their own
// functions.
void RegisterMenuHandlers() {
    SetMenuItemHandler(kItemCopyName, RunCopyName);
    SetMenuItemHandler(kItemCopyToDesktop, RunCopyToDesktop);
    SetMenuItemHandler(kItemMoveToDesktop, RunMoveToDesktop);
    SetMenuItemHandler(kItemCleanSelected, RunCleanSelected);
    SetMenuItemHandler(kItemCleanAll, RunCleanAll);
    SetMenuItemHandler(kItemLiveGameFolder, UseLiveGameFolder);
    SetMenuItemHandler(kItemTestGameFolder, UseTestGameFolder);
    SetMenuItemHandler(kItemRunLiveGame, RunLiveGame);
    SetMenuItemHandler(kItemRunTestGame, RunTestGame);
}

// Created and tested in one step, so two copies started together cannot both
// pass. The handle stays open for the whole run; the system removes the mutex
// when the process ends. A window made again in the same process keeps it.
bool AnotherCopyIsRunning() {
    static HANDLE held = nullptr;
    // After one successful call the mutex stays held, so later calls in this process return false
    // at once.
    if (held) return false;
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    // The mutex is named after the executable's file name: "X:\Tools\app.exe" gives "app.exe".
    // Copies under another file name do not see each other.
    const char* name = strrchr(path, '\\') ? strrchr(path, '\\') + 1 : path;
    HANDLE mutex = CreateMutexA(nullptr, FALSE, name);
    // GetLastError is read right after CreateMutexA. ERROR_ALREADY_EXISTS means another process
    // made the mutex first, so this handle is closed and only the first copy keeps it.
    if (mutex && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return true;
    }
    held = mutex;  // null when the mutex could not be made: the program runs without the guard
    return false;
}

void CreateControls(HWND window) {
    ui::ListViewOptions listOptions;
    listOptions.textColor = Argb(kOrange);
    listOptions.headerColor = Argb(0, 50);
    listOptions.borderStyle = 4;
    ui::UiListView& list = ResultList();
    list.Create(window, 9, 70, 680, 315, listOptions);
    ui::ListAppearance appearance;
    appearance.viewMode = 0;
    appearance.gridFlags = 0;
    appearance.spareValue = 1;
    list.SetAppearance(appearance);
    // Several rows can be selected at once.
    list.SingleSelect(false);
    list.InsertColumn(std::nullopt, " 当前显示非官方文件名称：", 380, 0);
    list.InsertColumn(std::nullopt, "智能I2文件-名称核对", 180, 0);
    // The three column widths add up to 670, inside the list's width of 680.
    list.InsertColumn(std::nullopt, "文件时间", 110, 1);

    ui::ButtonOptions blue;
    blue.textColor = Argb(kBlue);
    ui::ButtonOptions red;
    red.textColor = Argb(kRed);
    BrowseButton().Create(window, "浏览", 500, 39, 80, 22, blue);
    OkButton().Create(window, "确定", 590, 39, 80, 22, blue);
    ContactButton().Create(window, "联系作者", 610, 387, 71, 22, red);
    NoticeButton().Create(window, "公告栏", 505, 387, 90, 22, red);
    ui::ButtonOptions hidden;
    hidden.visible = false;
    // The output button is created hidden, so it takes no visible place on the window.
    OutputButton().Create(window, "输出", 100, 100, 100, 100, hidden);
    ContactButton().ToolTipText("联系作者");
    NoticeButton().ToolTipText("最新公告");

    struct ScanButton {
        const char* caption;
        int x;
        const char* tip;
    };
    // The scan buttons sit 75 pixels apart (72 wide plus a gap of 3) on the bottom row at y 387.
    const ScanButton scans[] = {{"模型类型①", 15, "模型类型 *.NPKNPK"},
                                {"模型类型②", 90, "模型类型 _a_"},
                                {"模型类型③", 165, "清理非官方文件"}};
    ui::IconButtonOptions iconOptions;
    iconOptions.textColor = Argb(kBlue);
    iconOptions.alignment = ui::kTextTopCentre;
    for (int i = 0; i < 3; ++i) {
        // ScanOptionButton is 1-based, so table entry i makes button i + 1, whose id
        // OnMainControlClicked compares.
        ScanOptionButton(i + 1).Create(window, scans[i].caption, scans[i].x, 387, 72, 22, iconOptions);
        ScanOptionButton(i + 1).ToolTipText(scans[i].tip);
    }

    // The path box starts with the registry folder, or empty when the registry value is missing.
    CreatePathEdit(window, GameFolderFromRegistry());

    ui::LabelOptions labelOptions;
    labelOptions.textColor = Argb(kRed);
    labelOptions.alignment = ui::kTextTopCentre;
    StatusLabel().Create(window, "", 12, 42, 95, 16, labelOptions);
    BottomLabel().Create(window, "", 247, 387, 250, 22, labelOptions);
}

}  // namespace

void OnStartWindowCreated(HWND window) {
    ui::AttachOptions attach;
    attach.skinBytes = ReadSkinFile(SkinPictureName(Skin::kDefault).c_str());
    attach.captionFlags = 0x77;
    attach.stretch = true;
    attach.fixedSize = 1;
    ui::UiWindow& host = MainWindow();
    host.Attach(window, attach);
    host.CaptionButtonOp(4, 2, reinterpret_cast<ui::FieldValue>("关闭"));
    host.CaptionButtonOp(16, 2, reinterpret_cast<ui::FieldValue>("最小化"));
    host.CaptionButtonOp(64, 2, reinterpret_cast<ui::FieldValue>("换肤"));
    host.CaptionButtonOp(32, 2, reinterpret_cast<ui::FieldValue>("菜单"));
    host.SetCloseAnimation(6);
    host.SetOnClick(OnMainControlClicked);
    host.SetOnMessage(OnMainWindowMessage);
    ResultList().SetOnRowRightClick(OnResultListRightButton);

    // The controls are created before the menus, the guards and the credits row that use them.
    CreateControls(window);

    CreateMainMenus();
    CheckStartUpMenuItems();
    RegisterMenuHandlers();

    // The game check runs first, so the single-copy mutex is never taken while the game runs.
    // Either guard ends the process with code 0 before the credits row, floating window and chrome
    // are set up.
    if (IsProcessRunning(kGameProcessName)) {
        ui::ShowMessageBox(window, kGameRunningText, 0, kScanMessageTitle);
        ExitWithCode(0);
    }
    if (AnotherCopyIsRunning()) {
        MessageBoxA(window, kSecondCopyText, kSecondCopyCaption, MB_ICONINFORMATION);
        ExitWithCode(0);
    }

    // The credits row is added only to an empty list.
    if (ResultList().RowCount() == 0) ResultRows().InsertCreditsRow();
    SetFloatingWindowHandle(OpenFloatingWindow());
    ApplyMainWindowChrome();
}

// ---- Control events ---------------------------------------------------------------------------------

AnsiText CurrentFolder() { return PathEdit().Text(); }

// Dispatches first on the type code, then compares the control id with each created control's id;
// ids that match nothing are ignored.
void OnMainControlClicked(HWND, int controlId, ui::UiControl*, int typeCode) {
    if (typeCode == ui::kTypePushButton) {
        // The OK button and the three scan buttons all read the folder from the path box at the
        // moment of the click.
        if (controlId == OkButton().Id()) ScanNpkIntoBuffer(CurrentFolder(), ResultRows(), MainScanHost());
        else if (controlId == BrowseButton().Id()) BrowseGameFolder();
        else if (controlId == ContactButton().Id()) OpenContactPage();
        else if (controlId == NoticeButton().Id()) ShowAnnouncement();
    } else if (typeCode == ui::kTypeCaptionButton) {
        // Caption buttons are told apart by their kind: one kind pops up the quell menu, another
        // the brisk menu, and other kinds do nothing here.
        const int kind = MainWindow().CaptionButtonKind(controlId);
        if (kind == 32) PopUpMenu(StartWindow(), MainMenus().quell);
        else if (kind == 64) PopUpMenu(StartWindow(), MainMenus().brisk);
    } else if (typeCode == ui::kTypeIconButton) {
        if (controlId == ScanOptionButton(1).Id()) ListNpkNpkFiles(CurrentFolder(), ResultRows(), MainScanHost());
        else if (controlId == ScanOptionButton(2).Id())
            ListUnderscoreAFiles(CurrentFolder(), ResultRows(), MainScanHost());
        else if (controlId == ScanOptionButton(3).Id())
            LoadOfficialNames(CurrentFolder(), ResultRows(), MainScanHost());
    }
}

void BrowseGameFolder() {
    // The active window owns the folder dialog and stays enabled, while OtherWindowsDisabled turns
    // off the others.
    HWND owner = GetActiveWindow();
    BROWSEINFOA info{};
    info.hwndOwner = owner;
    info.pidlRoot = nullptr;  // the desktop
    info.lpszTitle = kBrowsePrompt;
    // Only file-system folders can be chosen, and the dialog offers an edit box for typing a path.
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_EDITBOX;
    AnsiText chosen;
    {
        OtherWindowsDisabled disabled(owner);
        if (PIDLIST_ABSOLUTE item = SHBrowseForFolderA(&info)) {
            char path[MAX_PATH] = {};
            // A chosen item with no file-system path leaves chosen empty; the dialog's item is
            // freed either way.
            if (SHGetPathFromIDListA(item, path)) chosen = path;
            CoTaskMemFree(item);
        }
    }
    // Cancelling empties the path box; the scans refuse an empty folder.
    PathEdit().Text(chosen);
}

const AnsiText& LastContactAddress() { return g_lastContactAddress; }

void OpenContactPage() {
    // The address is stored before navigating, so LastContactAddress reports it as soon as the
    // page is asked for.
    g_lastContactAddress = ContactPageAddress();
    NavigateContactPageView(StartWindow(), g_lastContactAddress);
}

void ShowAnnouncement() {
    const AnsiText text = FetchAnnouncementText();
    ui::ShowMessageBox(StartWindow(), text, 0, kAnnouncementTitle);
}

// ---- The row menu -------------------------------------------------------------------------------------

void OnResultListRightButton(int) {
    ui::UiListView& list = ResultList();
    // The row argument is unused; the list's current row decides which menu opens.
    const int current = list.CurrentRow();
    // A press on a row selects it first; a press on the empty part clears the selection.
    const bool onRow = current >= 1 && list.IsRowSelected(current);
    // The chosen item runs from the queue after the menu has closed and this handler returned.
    PopUpMenu(StartWindow(), onRow ? MainMenus().movo : MainMenus().path, 0);
}

void UseGameFolder(GameServer server) {
    // The check mark moves within the group to the chosen server's item.
    CheckMenuGroupItem(server == GameServer::kLive ? kItemLiveGameFolder : kItemTestGameFolder);
    // Without the registry value the box stays empty: "\ImagePacks2" alone would name the drive's root.
    const AnsiText folder = GameInstallFolder(server).empty() ? AnsiText() : GameArchiveFolder(server);
    // Recreating the box, rather than only setting its text, also resets its caret and look.
    CreatePathEdit(StartWindow(), folder);
}

void UseLiveGameFolder() { UseGameFolder(GameServer::kLive); }
void UseTestGameFolder() { UseGameFolder(GameServer::kTest); }

// Each row item gets the shared result rows. Copying the name needs only the start window, while
// the other four use the action host for questions and labels; unknown ids do nothing.
void RunRowMenuItem(int item) {
    ResultListRows& rows = ResultRows();
    switch (item) {
        case kItemCopyName: CopySelectedName(rows, StartWindow()); break;
        case kItemCopyToDesktop: CopySelectedToDesktop(rows, MainActionHost()); break;
        case kItemMoveToDesktop: MoveSelectedToDesktop(rows, MainActionHost()); break;
        case kItemCleanSelected: CleanSelectedRows(rows, MainActionHost()); break;
        case kItemCleanAll: CleanAllRows(rows, MainActionHost()); break;
        default: break;
    }
}

}  // namespace skelvane
