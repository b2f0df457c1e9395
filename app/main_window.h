// The skinned main window on the start window: its controls, the start-up
// guards, the click dispatch of its controls and the row menu of its result list.
#pragma once

#include <windows.h>

#include <vector>

#include "app/folder_scan.h"
#include "app/row_actions.h"
#include "runtime/ansi_text.h"

namespace ui {
class UiControl;
}

namespace skelvane {

using rt::AnsiText;

inline constexpr char kMainWindowTitle[] = " Skelvane v1.01.2";
inline constexpr char kGameRunningText[] = "游戏正在进行中,无法使用本工具！";
inline constexpr char kSecondCopyText[] = "程序已运行！请勿二次运行！";
inline constexpr char kSecondCopyCaption[] = "软件提示";
inline constexpr char kGameProcessName[] = "DNF.exe";
inline constexpr char kCreditsRowText[] =
    " 『Velmora』的自制模型补丁发布在“Velmora模型站”和“Skelvane玩家论坛”两个网站上。";
inline constexpr char kBrowsePrompt[] =
    "               【浏览游戏目录】\r\n      选择『地下城与勇士\\ImagePacks2』目录";

// The result list as the scans and the row actions see it. Each row carries
// the file it was listed from; the credits row carries none.
class ResultListRows : public ResultRowSink, public ActionRows {
public:
    int RowCount() override;
    void SetCellText(int row, int column, const AnsiText& text) override;
    int AddRow(const ListedFile& file) override;
    void DeleteAllRows() override;
    void BeginFill() override;
    void EndFill() override;
    int CurrentRow() override;
    bool IsRowSelected(int row) override;
    const ListedFile* FileOfRow(int row) override;
    void DeleteRow(int row) override;
    void BeginBulk() override;
    void EndBulk() override;
    // A row that names no file, in blue, at the top.
    void InsertCreditsRow();

private:
    std::vector<ListedFile> files_;  // row data n names files_[n - 1]
};

ResultListRows& ResultRows();
ScanHost& MainScanHost();
ActionHost& MainActionHost();

// The created event of the start window.
void OnStartWindowCreated(HWND window);
bool IsProcessRunning(const AnsiText& name);
void ApplyMainWindowChrome();
// HKCU\Software\Tencent\DNF "Path" + "\ImagePacks2"; empty when the value is missing.
AnsiText GameFolderFromRegistry();

void OnMainControlClicked(HWND host, int controlId, ui::UiControl* owner, int typeCode);
void BrowseGameFolder();
void OpenContactPage();
void ShowAnnouncement();
// The address the contact page was last asked for (empty before).
const AnsiText& LastContactAddress();
// The folder the scans read: the text of the path box.
AnsiText CurrentFolder();

// The right button on the result list: the row menu on a selected row, the
// path menu elsewhere. Items run through the main menus' WM_COMMAND route.
void OnResultListRightButton(int row);
// Runs a row menu item (kItemCopyName .. kItemCleanAll of app/main_menus.h).
void RunRowMenuItem(int item);
// 路径 > 国服路径 / 体验服路径: the check mark moves and the path box is made
// again with that server's archive folder (empty without a registry value).
void UseLiveGameFolder();
void UseTestGameFolder();
// Creates the path box (again) at its place with the start-up arguments.
void CreatePathEdit(HWND window, const AnsiText& folder);

}  // namespace skelvane
