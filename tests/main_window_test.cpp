// The main window in this process on a fixture game folder: controls, path,
// credits row, scans started by clicks, the row menu's actions, the contact
// page and the announcement.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/floating_window.h"
#include "app/folder_listing.h"
#include "app/global_objects.h"
#include "app/main_menus.h"
#include "app/main_window.h"
#include "app/preview_window.h"
#include "app/program_entry.h"
#include "app/start_window.h"
#include "app/web_addresses.h"
#include "tests/support/allocation_log.h"
#include "tests/support/child_process.h"
#include "tests/support/host_window.h"
#include "tests/support/opened_menu.h"
#include "tests/support/own_message_box.h"
#include "tests/support/pointer.h"
#include "tests/support/registry_value.h"
#include "tests/support/wine_files.h"
#include "ui/message_box.h"
#include "ui/toolkit_start.h"
#include "ui/ui_button.h"
#include "ui/ui_edit_box.h"
#include "ui/ui_icon_button.h"
#include "ui/ui_label.h"
#include "ui/ui_list_view.h"
#include "ui/ui_window.h"

using namespace skelvane;
using testing_support::Cursor;
using testing_support::Exists;
using testing_support::LeftClickCentre;
using testing_support::MenuOpenedBy;
using testing_support::RightClick;
using testing_support::ScratchFolder;

namespace {

constexpr char kRegistryKey[] = "Software\\Tencent\\DNF";

std::function<void(HWND)> g_boxAction;
std::vector<std::string> g_boxTexts;

HWND OpenBox() { return testing_support::OwnVisibleMessageBox(); }

void ClickBoxButton(HWND box, int which) { LeftClickCentre(box, ui::MessageBoxButton(which).Bounds()); }

VOID CALLBACK DriveBox(HWND, UINT, UINT_PTR, DWORD) {
    HWND box = OpenBox();
    if (!box || !g_boxAction) return;
    g_boxTexts.push_back(ui::MessageBoxTextLabel().Text());
    g_boxAction(box);
}

// Runs `work`; every skinned box it opens is read and answered by `answer`.
void WithBoxes(const std::function<void(HWND)>& answer, const std::function<void()>& work) {
    g_boxTexts.clear();
    g_boxAction = answer;
    const UINT_PTR timer = SetTimer(nullptr, 0, 40, DriveBox);
    work();
    KillTimer(nullptr, timer);
    g_boxAction = nullptr;
}

void Escape(HWND box) {
    SendMessageA(box, WM_KEYDOWN, VK_ESCAPE, 0);
    SendMessageA(box, WM_KEYUP, VK_ESCAPE, 0);
}
void Yes(HWND box) { ClickBoxButton(box, 2); }

bool Make(const std::string& path, const std::string& content = "npk") {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD wrote = 0;
    WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &wrote, nullptr);
    CloseHandle(file);
    return true;
}

std::vector<std::string> Column(int column) {
    std::vector<std::string> texts;
    for (int row = 1; row <= ResultList().RowCount(); ++row) texts.push_back(ResultList().CellText(row, column));
    return texts;
}

using ServerPath = testing_support::RegistryPathValue;

class MainWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        game = new ScratchFolder("main_game");
        packs = game->Path() + "\\ImagePacks2";
        CreateDirectoryA(packs.c_str(), nullptr);
        // The registry path written with "/" shows with "\" in the path box.
        std::string slashed = game->Path();
        for (char& c : slashed)
            if (c == '\\') c = '/';
        livePath = new ServerPath(kRegistryKey, slashed);
        InitGlobals();
        ui::ToolkitStart();
        window = CreateStartWindow();
    }
    static void TearDownTestSuite() {
        // The player's value (the demo folder's, for one) comes back.
        delete livePath;
        livePath = nullptr;
        // The program's own end: windows first, then the objects.
        if (window) DestroyWindow(window);
        OnProgramExit();
        delete game;
        game = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(window, nullptr);
        PathEdit().Text(packs);
    }
    void FillPacks(const std::vector<std::string>& names) {
        for (const std::string& name : names) ASSERT_TRUE(Make(packs + "\\" + name, name));
    }
    // Clicks the control at the centre of `bounds` as the user would.
    void Click(const ui::RectF& bounds) { LeftClickCentre(window, bounds); }

    static ScratchFolder* game;
    static ServerPath* livePath;
    static std::string packs;
    static HWND window;
};
ScratchFolder* MainWindowTest::game = nullptr;
ServerPath* MainWindowTest::livePath = nullptr;
std::string MainWindowTest::packs;
HWND MainWindowTest::window = nullptr;

HWND MainWindowTest_Window() { return StartWindow(); }

// Border style 4 of the result list: a dashed line of black at alpha 90 along
// its bottom row and left column, over the skin of the background surface.
void ExpectDashedBorderOfStyleFour() {
    const ui::RectF list = ResultList().Bounds();
    const int left = static_cast<int>(list.x), bottom = static_cast<int>(list.y + list.height) - 1;
    auto darkened = [](ui::ArgbColor over, ui::ArgbColor under) {
        for (int shift : {0, 8, 16}) {
            const int expected = static_cast<int>((under >> shift) & 0xFF) * (255 - 90) / 255;
            if (std::abs(static_cast<int>((over >> shift) & 0xFF) - expected) > 2) return false;
        }
        return true;
    };
    int dashes = 0, gaps = 0, other = 0;
    auto look = [&](int x, int y) {
        const ui::ArgbColor work = testing_support::WorkPixel(MainWindow(), x, y);
        const ui::ArgbColor skin = testing_support::BackgroundPixel(MainWindow(), x, y);
        if (work == skin) ++gaps;
        else if (darkened(work, skin)) ++dashes;
        else ++other;
    };
    for (int x = left + 10; x < left + static_cast<int>(list.width) - 10; ++x) look(x, bottom);
    for (int y = static_cast<int>(list.y) + 30; y < bottom - 10; ++y) look(left, y);
    EXPECT_EQ(other, 0);
    EXPECT_GT(dashes, 2 * gaps);
    EXPECT_GT(gaps, 100);
}

// Every global object, by the accessor the program reaches it through.
struct NamedObject {
    const char* name;
    const void* object;
};

std::vector<NamedObject> GlobalObjectsByName() {
    return {
        {"ResultList", &ResultList()},
        {"PathEdit", &PathEdit()},
        {"StatusLabel", &StatusLabel()},
        {"MessageBoxWindow", &ui::MessageBoxWindow()},
        {"MessageBoxTextLabel", &ui::MessageBoxTextLabel()},
        {"MessageBoxButton1", &ui::MessageBoxButton(1)},
        {"MessageBoxButton2", &ui::MessageBoxButton(2)},
        {"MessageBoxButton3", &ui::MessageBoxButton(3)},
        {"MainWindow", &MainWindow()},
        {"BottomLabel", &BottomLabel()},
        {"CaptionSprite", &ui::CaptionSprite()},
        {"SharedToolTip", &ui::SharedToolTip()},
        {"BrowseButton", &BrowseButton()},
        {"OkButton", &OkButton()},
        {"ContactButton", &ContactButton()},
        {"NoticeButton", &NoticeButton()},
        {"OutputButton", &OutputButton()},
        {"ScanOptionButton1", &ScanOptionButton(1)},
        {"ScanOptionButton2", &ScanOptionButton(2)},
        {"ScanOptionButton3", &ScanOptionButton(3)},
        {"PreviewPicture", &PreviewPicture()},
        {"PreviewWindow", &PreviewWindow()},
        {"PreviewLabels", &PreviewLabels()},
        {"FloatingWindow", &FloatingWindow()},
    };
}

std::string GlobalObjectsLog() { return testing_support::BesideExecutable("global_objects_log.txt"); }

}  // namespace

// In a fresh process: each object's block as it is made by CreateGlobalObjects
// and freed by ReleaseGlobalObjects; one line per object, "name made freed"
// (positions in the heap log, -1 for never).
SKV_CHILD_SCENARIO(MakeAndReleaseTheGlobalObjects) {
    testing_support::AllocationLog log;
    CreateGlobalObjects();
    const std::vector<NamedObject> objects = GlobalObjectsByName();
    std::vector<int> made;
    for (const NamedObject& object : objects) made.push_back(log.MadeAt(object.object));
    ReleaseGlobalObjects();
    for (size_t i = 0; i < objects.size(); ++i)
        testing_support::AppendLine(GlobalObjectsLog(), std::string(objects[i].name) + " " + std::to_string(made[i]) +
                                                            " " +
                                                            std::to_string(log.FreedAfter(objects[i].object, made[i])));
    return log.Complete() ? 0 : 2;
}

namespace {

// The order in which the objects come to exist, and go, as their blocks show it:
// the main window's list, path box and status label first, the floating window
// last, and the same order for both.
TEST(GlobalObjects, MadeAndReleasedInOneFixedOrder) {
    DeleteFileA(GlobalObjectsLog().c_str());
    const auto run = testing_support::RunChild("MakeAndReleaseTheGlobalObjects");
    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(run.exitCode, 0u);
    struct Seen {
        std::string name;
        int made = -1, freed = -1;
    };
    std::vector<Seen> seen;
    std::istringstream lines(testing_support::ReadWholeFile(GlobalObjectsLog()));
    for (Seen one; lines >> one.name >> one.made >> one.freed;) seen.push_back(one);
    for (const Seen& one : seen) {
        EXPECT_GE(one.made, 0) << one.name << " was not made by CreateGlobalObjects";
        EXPECT_GT(one.freed, one.made) << one.name << " was not released by ReleaseGlobalObjects";
    }
    auto namesBy = [&](int Seen::*position) {
        std::vector<Seen> ordered = seen;
        std::stable_sort(ordered.begin(), ordered.end(),
                         [&](const Seen& a, const Seen& b) { return a.*position < b.*position; });
        std::vector<std::string> names;
        for (const Seen& one : ordered) names.push_back(one.name);
        return names;
    };
    const std::vector<std::string> order{
        "ResultList",        "PathEdit",          "StatusLabel",       "MessageBoxWindow",  "MessageBoxTextLabel",
        "MessageBoxButton1", "MessageBoxButton2", "MessageBoxButton3", "MainWindow",        "BottomLabel",
        "CaptionSprite",     "SharedToolTip",     "BrowseButton",      "OkButton",          "ContactButton",
        "NoticeButton",      "OutputButton",      "ScanOptionButton1", "ScanOptionButton2", "ScanOptionButton3",
        "PreviewPicture",    "PreviewWindow",     "PreviewLabels",     "FloatingWindow"};
    EXPECT_EQ(namesBy(&Seen::made), order);
    EXPECT_EQ(namesBy(&Seen::freed), order);
}

TEST_F(MainWindowTest, ControlsAtTheirPlaces) {
    struct Place {
        const char* name;
        ui::UiControl* control;
        ui::RectF bounds;
    };
    const Place places[] = {
        {"ResultList", &ResultList(), {9, 70, 680, 315}},
        {"BrowseButton", &BrowseButton(), {500, 39, 80, 22}},
        {"OkButton", &OkButton(), {590, 39, 80, 22}},
        {"ContactButton", &ContactButton(), {610, 387, 71, 22}},
        {"NoticeButton", &NoticeButton(), {505, 387, 90, 22}},
        {"OutputButton", &OutputButton(), {100, 100, 100, 100}},
        {"ScanOptionButton1", &ScanOptionButton(1), {15, 387, 72, 22}},
        {"ScanOptionButton2", &ScanOptionButton(2), {90, 387, 72, 22}},
        {"ScanOptionButton3", &ScanOptionButton(3), {165, 387, 72, 22}},
        {"PathEdit", &PathEdit(), {112, 39, 370, 20}},
        {"StatusLabel", &StatusLabel(), {12, 42, 95, 16}},
        {"BottomLabel", &BottomLabel(), {247, 387, 250, 22}},
    };
    for (const Place& place : places) {
        EXPECT_TRUE(place.control->IsCreated()) << place.name;
        EXPECT_EQ(place.control->Bounds(), place.bounds) << place.name;
    }
    EXPECT_EQ(OutputButton().Visible(), 0);
    EXPECT_EQ(ContactButton().ToolTipText(), "联系作者");
    EXPECT_EQ(NoticeButton().ToolTipText(), "最新公告");
    EXPECT_EQ(ScanOptionButton(1).ToolTipText(), "模型类型 *.NPKNPK");
    EXPECT_EQ(ScanOptionButton(2).ToolTipText(), "模型类型 _a_");
    EXPECT_EQ(ScanOptionButton(3).ToolTipText(), "清理非官方文件");
    EXPECT_EQ(ScanOptionButton(3).Caption(), "模型类型③");
    EXPECT_EQ(ResultList().ColumnCount(), 3);
    EXPECT_EQ(ResultList().ColumnTitle(1), " 当前显示非官方文件名称：");
    EXPECT_EQ(ResultList().ColumnTitle(2), "智能I2文件-名称核对");
    EXPECT_EQ(ResultList().ColumnTitle(3), "文件时间");
    EXPECT_EQ(ResultList().ColumnWidth(1), 380);
    EXPECT_EQ(ResultList().ColumnWidth(2), 180);
    EXPECT_EQ(ResultList().ColumnWidth(3), 110);
    EXPECT_FALSE(ResultList().SingleSelect());
    // Colours (alpha 254 unless given), alignments (the list raises column alignments by 3) and borders.
    EXPECT_EQ(StatusLabel().ForeColor(), 0xFEFF0000u);
    EXPECT_EQ(BottomLabel().ForeColor(), 0xFEFF0000u);
    EXPECT_EQ(StatusLabel().Field(ui::kLfAlignment), 1);
    EXPECT_EQ(BottomLabel().Field(ui::kLfAlignment), 1);
    EXPECT_EQ(ResultList().TextColor(), 0xFEFF8000u);
    EXPECT_EQ(ResultList().HeaderColor(), 0x32000000u);
    for (int column = 1; column <= 3; ++column)
        EXPECT_EQ(ResultList().Model().Column(column)->alignment, column == 3 ? 4 : 3) << column;
    EXPECT_EQ(PathEdit().Field(ui::kEfBorderStyle), 4);
    ExpectDashedBorderOfStyleFour();
    EXPECT_EQ(MainWindow().CloseAnimation(), 6);
    char title[64] = {};
    GetWindowTextA(window, title, sizeof title);
    EXPECT_STREQ(title, " Skelvane v1.01.2");
}

TEST_F(MainWindowTest, StartUpChecksTheMenusAndOpensTheFloatingWindow) {
    const struct {
        int item;
        bool checked;
    } marks[] = {
        {kItemDefaultSkin, true}, {kItemBlackSkin, false},      {kItemColorfulSkin, false},
        {kItemStretch, true},     {kItemTile, false},           {kItemAlwaysOnTop, false},
        {kItemLiveGameFolder, true}, {kItemTestGameFolder, false},
    };
    for (const auto& mark : marks) EXPECT_EQ(IsMenuItemChecked(mark.item), mark.checked) << std::hex << mark.item;
    HWND floating = FloatingWindow().Handle();
    ASSERT_TRUE(IsWindow(floating));
    EXPECT_TRUE(IsWindowVisible(floating));
    // Made again in the same process (as tests do), the window is not taken for a second copy.
    EXPECT_EQ(StartWindow(), window);
}

TEST_F(MainWindowTest, SkinCursorOverTheWindow) {
    // From the program's folder, where the skin folder is.
    char old[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, old);
    SetCurrentDirectoryA(testing_support::ExecutableFolder().c_str());
    ApplyMainWindowChrome();
    SetCurrentDirectoryA(old);
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    SetCursor(arrow);
    EXPECT_EQ(SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    EXPECT_NE(GetCursor(), nullptr);
    EXPECT_NE(GetCursor(), arrow);
}

// Runs first of the scan tests: the credits row and the registry's path as start-up left them.
TEST_F(MainWindowTest, StartShowsTheCreditsRowAndTheRegistryPath) {
    // SetUp put the fixture path back; the start-up one came from the registry with "/" turned into "\".
    ASSERT_EQ(ResultList().RowCount(), 1);
    EXPECT_EQ(ResultList().CellText(1, 1), kCreditsRowText);
    ASSERT_NE(ResultList().Model().Row(1), nullptr);
    EXPECT_EQ(ResultList().Model().Row(1)->textColor, ui::ColorRefToArgb(RGB(0, 0, 255)));
    std::string slashed = game->Path();
    for (char& c : slashed)
        if (c == '\\') c = '/';
    EXPECT_EQ(GameFolderFromRegistry(), slashed + "\\ImagePacks2");
    // The credits row names no file: 清理全部 neither touches nor counts it.
    WithBoxes(Yes, [] { RunRowMenuItem(kItemCleanAll); });
    EXPECT_EQ(ResultList().RowCount(), 1);
    EXPECT_EQ(StatusLabel().Text(), "共清理：0个");
}

TEST_F(MainWindowTest, PathBoxStartsWithBackslashes) {
    // What start-up showed, made again the way it was made.
    PathEdit().Text(rt::ReplaceAll(GameFolderFromRegistry(), "/", "\\"));
    EXPECT_EQ(PathEdit().Text(), packs);
    RegDeleteKeyValueA(HKEY_CURRENT_USER, kRegistryKey, "Path");
    EXPECT_EQ(GameFolderFromRegistry(), "");  // no "\ImagePacks2" on its own: that would be the drive's root
}

TEST_F(MainWindowTest, ScanButtonsListTheirFilesWithLabelsAndCounts) {
    FillPacks({"sprite.NPK", "sprite_character_fighter_equipment_weapon_anubis.NPK", "mod(1).NPK", "x_a_y.NPK",
               "w.npknpk"});
    struct Case {
        ui::UiControl* button;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {&OkButton(), {"mod(1).NPK"}},
        {&ScanOptionButton(1), {"w.npknpk"}},
        {&ScanOptionButton(2), {"x_a_y.NPK"}},
        {&ScanOptionButton(3), {"mod(1).NPK", "sprite_character_fighter_equipment_weapon_anubis.NPK", "x_a_y.NPK"}},
    };
    for (const Case& c : cases) {
        WithBoxes(Escape, [&] { Click(c.button->Bounds()); });
        std::vector<std::string> names = Column(1);
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.names);
        const std::string count = std::to_string(c.names.size());
        EXPECT_EQ(StatusLabel().Text(), "搜索到：" + count + "个");
        ASSERT_EQ(g_boxTexts.size(), 1u);
        EXPECT_NE(g_boxTexts[0].find("成功搜索到：" + count + "个非官方文件"), std::string::npos);
        EXPECT_FALSE(ResultList().Disabled());
        EXPECT_TRUE(ResultList().RedrawEnabled());
    }
    const int anubis = ResultList().FindRowByText("sprite_character_fighter_equipment_weapon_anubis.NPK");
    ASSERT_GT(anubis, 0);
    EXPECT_NE(ResultList().CellText(anubis, 2), "[此文件,无法识别]");
    EXPECT_NE(ResultList().CellText(anubis, 3).find("年"), std::string::npos);
    char title[80] = {};
    GetWindowTextA(window, title, sizeof title);
    EXPECT_STREQ(title, " Skelvane v1.01.2  感谢使用Listvane！");
}

TEST_F(MainWindowTest, EmptyOrMissingFolderIsNeverScanned) {
    for (const std::string& folder : {std::string(), packs + "\\missing"}) {
        PathEdit().Text(folder);
        const int rowsBefore = ResultList().RowCount();
        WithBoxes(Escape, [&] { Click(OkButton().Bounds()); });
        ASSERT_EQ(g_boxTexts.size(), 1u) << folder;
        EXPECT_EQ(g_boxTexts[0], FolderRefusalText(folder));
        EXPECT_EQ(ResultList().RowCount(), rowsBefore);
    }
}

// 逐个清理 arrives as the menu sends it (WM_COMMAND at the start window), with
// several rows listed and one chosen; then again for another row, whose place
// in the list the first deletion has shifted.
TEST_F(MainWindowTest, RowMenuDeletesTheChosenFilesOfTheirOwnFolder) {
    FillPacks({"del_a(1).NPK", "del_b(2).NPK", "del_c(3).NPK", "del_d(4).NPK"});
    WithBoxes(Escape, [&] { Click(OkButton().Bounds()); });
    const int b = ResultList().FindRowByText("del_b(2).NPK");
    ASSERT_GT(b, 0);
    // The path box changes; the rows keep their folder.
    PathEdit().Text(game->Path());
    const auto cleanChosen = [&](const char* name) {
        const int row = ResultList().FindRowByText(name);
        ASSERT_GT(row, 0) << name;
        ResultList().CurrentRow(row);
        ResultList().AddToSelection(row);
        ASSERT_TRUE(ResultList().IsRowSelected(row));
        WithBoxes(Yes, [&] { SendMessageA(window, WM_COMMAND, kItemCleanSelected, 0); });
    };
    cleanChosen("del_b(2).NPK");
    ASSERT_EQ(g_boxTexts.size(), 1u);
    EXPECT_EQ(g_boxTexts[0], "删除文件后无法恢复,确定删除吗？");
    EXPECT_FALSE(Exists(packs + "\\del_b(2).NPK"));
    EXPECT_TRUE(Exists(packs + "\\del_a(1).NPK"));
    EXPECT_TRUE(Exists(packs + "\\del_c(3).NPK"));
    EXPECT_EQ(ResultList().FindRowByText("del_b(2).NPK"), 0);
    EXPECT_EQ(StatusLabel().Text(), "共清理：1个");
    cleanChosen("del_c(3).NPK");
    EXPECT_FALSE(Exists(packs + "\\del_c(3).NPK"));
    EXPECT_TRUE(Exists(packs + "\\del_a(1).NPK"));
    EXPECT_TRUE(Exists(packs + "\\del_d(4).NPK"));
    EXPECT_EQ(ResultList().FindRowByText("del_c(3).NPK"), 0);
    EXPECT_GT(ResultList().FindRowByText("del_d(4).NPK"), 0);
    EXPECT_EQ(StatusLabel().Text(), "共清理：1个");
    // Esc on the question deletes nothing.
    const int rows = ResultList().RowCount();
    WithBoxes(Escape, [] { RunRowMenuItem(kItemCleanAll); });
    EXPECT_EQ(ResultList().RowCount(), rows);
    EXPECT_TRUE(Exists(packs + "\\del_a(1).NPK"));
}

// Deleting every row of a long result paints the list once, not once per row.
TEST_F(MainWindowTest, CleanAllRendersTheListOnce) {
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i) names.push_back("bulk(" + std::to_string(i) + ").NPK");
    FillPacks(names);
    WithBoxes(Escape, [&] { Click(OkButton().Bounds()); });
    ASSERT_GE(ResultList().RowCount(), 300);
    const int renders = ResultList().RenderCount();
    WithBoxes(Yes, [] { RunRowMenuItem(kItemCleanAll); });
    EXPECT_EQ(ResultList().RowCount(), 0);
    EXPECT_LE(ResultList().RenderCount() - renders, 1);
    EXPECT_FALSE(Exists(packs + "\\bulk(7).NPK"));
}

// The visible system dialog ("#32770") of this thread, or null.
HWND OpenSystemDialog() {
    HWND dialog = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            char name[16] = {};
            GetClassNameA(window, name, sizeof name);
            if (strcmp(name, "#32770") != 0 || !IsWindowVisible(window)) return TRUE;
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&dialog));
    return dialog;
}

// The system's replace question, answered 否: it names a file outside the code page exactly.
std::wstring g_replaceQuestion;
VOID CALLBACK ReadAndDeclineReplace(HWND, UINT, UINT_PTR id, DWORD) {
    HWND dialog = OpenSystemDialog();
    if (!dialog) return;
    KillTimer(nullptr, id);
    wchar_t text[512] = {};
    GetDlgItemTextW(dialog, 0xFFFF, text, 512);
    g_replaceQuestion = text;
    PostMessageA(dialog, WM_COMMAND, IDNO, 0);
}

TEST_F(MainWindowTest, ReplaceQuestionNamesTheExactFile) {
    const std::wstring name = L"wide_\u0e01(1).NPK";  // a Thai letter: not in GBK
    const std::wstring source = WideFromAnsi(packs) + L"\\" + name;
    const std::wstring desktop = MainActionHost().DesktopFolder();
    ASSERT_FALSE(desktop.empty());
    CreateDirectoryW(desktop.c_str(), nullptr);
    const std::wstring onDesktop = desktop + L"\\" + name;
    for (const std::wstring& path : {source, onDesktop}) {
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD wrote = 0;
        WriteFile(file, "own", path == source ? 3 : 2, &wrote, nullptr);
        CloseHandle(file);
    }
    WithBoxes(Escape, [&] { Click(OkButton().Bounds()); });
    int row = 0;
    for (int r = 1; r <= ResultList().RowCount() && !row; ++r)
        if (const ListedFile* file = ResultRows().FileOfRow(r); file && file->wideName == name) row = r;
    ASSERT_GT(row, 0);
    ResultList().CurrentRow(row);
    ResultList().AddToSelection(row);
    g_replaceQuestion.clear();
    const UINT_PTR timer = SetTimer(nullptr, 0, 60, ReadAndDeclineReplace);
    SendMessageA(window, WM_COMMAND, kItemCopyToDesktop, 0);
    KillTimer(nullptr, timer);
    EXPECT_EQ(g_replaceQuestion, L"桌面上已有同名文件：\r\n" + name + L"\r\n要替换桌面上的这个文件吗？");
    EXPECT_EQ(BottomLabel().Text(), "未复制：桌面文件保留！");
    WIN32_FILE_ATTRIBUTE_DATA kept{};
    ASSERT_TRUE(GetFileAttributesExW(onDesktop.c_str(), GetFileExInfoStandard, &kept));
    EXPECT_EQ(kept.nFileSizeLow, 2u);  // the desktop's own file, not the copy
    DeleteFileW(onDesktop.c_str());
    DeleteFileW(source.c_str());
}

TEST_F(MainWindowTest, ContactAndAnnouncement) {
    SetEnvironmentVariableA(kWebBaseVariable, "http://127.0.0.1:9");
    Click(ContactButton().Bounds());
    EXPECT_EQ(LastContactAddress(), "http://127.0.0.1:9/contact.html");
    WithBoxes(Escape, [&] { Click(NoticeButton().Bounds()); });
    SetEnvironmentVariableA(kWebBaseVariable, nullptr);
    ASSERT_EQ(g_boxTexts.size(), 1u);
    EXPECT_EQ(g_boxTexts[0].rfind("最新公告：1000人上限补丁模型群：", 0), 0u);
    EXPECT_NE(g_boxTexts[0].find("\r\n更新说明："), std::string::npos);
}

// The folder browser, cancelled: the path box empties and the next scan refuses.
VOID CALLBACK CancelBrowser(HWND, UINT, UINT_PTR id, DWORD) {
    HWND dialog = OpenSystemDialog();
    if (!dialog) return;
    KillTimer(nullptr, id);
    // Every other window of the program waits while the browser is open.
    g_boxTexts.push_back(IsWindowEnabled(MainWindowTest_Window()) ? "start window enabled" : "start window disabled");
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

TEST_F(MainWindowTest, CancelledBrowseEmptiesThePathBoxAndNothingIsScanned) {
    g_boxTexts.clear();
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, CancelBrowser);
    Click(BrowseButton().Bounds());
    KillTimer(nullptr, timer);
    EXPECT_EQ(PathEdit().Text(), "");
    EXPECT_EQ(g_boxTexts, (std::vector<std::string>{"start window disabled"}));
    EXPECT_TRUE(IsWindowEnabled(window));
    const int rows = ResultList().RowCount();
    WithBoxes(Escape, [&] { Click(OkButton().Bounds()); });
    ASSERT_EQ(g_boxTexts.size(), 1u);
    EXPECT_EQ(g_boxTexts[0], FolderRefusalText(""));
    EXPECT_EQ(ResultList().RowCount(), rows);
}

TEST_F(MainWindowTest, CaptionButtonsAndTheRightButtonOpenTheirMenus) {
    int menuButton = 0, skinButton = 0;
    for (int id = 1; id < 256; ++id) {
        if (MainWindow().CaptionButtonKind(id) == 32) menuButton = id;
        if (MainWindow().CaptionButtonKind(id) == 64) skinButton = id;
    }
    ASSERT_NE(menuButton, 0);
    ASSERT_NE(skinButton, 0);
    EXPECT_EQ(MenuOpenedBy([&] { OnMainControlClicked(window, menuButton, nullptr, ui::kTypeCaptionButton); }).menu,
              MainMenus().quell);
    EXPECT_EQ(MenuOpenedBy([&] { OnMainControlClicked(window, skinButton, nullptr, ui::kTypeCaptionButton); }).menu,
              MainMenus().brisk);

    FillPacks({"menu_row(1).NPK"});
    WithBoxes(Escape, [&] { Click(OkButton().Bounds()); });
    ASSERT_EQ(ResultList().RowCount(), 1);
    const ui::RectF list = ResultList().Bounds();
    const int x = static_cast<int>(list.x + 60);
    const int onRow = static_cast<int>(list.y) + ResultList().HeaderHeight() + ResultList().RowHeight() / 2 + 2;
    const int belowRows = static_cast<int>(list.y + list.height) - 30;
    const auto rightPress = [&](int y) {
        // The list finds the row under the real pointer.
        return MenuOpenedBy([&] { RightClick(window, x, y, Cursor::kFollows); }).menu;
    };
    // On an unselected row: the press selects it, then the row menu opens.
    ResultList().RemoveFromSelection(1);
    EXPECT_EQ(rightPress(onRow), MainMenus().movo);
    EXPECT_TRUE(ResultList().IsRowSelected(1));
    // On the empty part: the selection goes and the path menu opens.
    EXPECT_EQ(rightPress(belowRows), MainMenus().path);
    EXPECT_FALSE(ResultList().IsRowSelected(1));
}

TEST_F(MainWindowTest, PathMenuItemsSwitchTheFolderAndTheirCheckMark) {
    ServerPath live(kRegistryKey, "D:/live game");
    ServerPath test("Software\\Tencent\\DNFTest", "E:/test/game");
    ResultList().CurrentRow(0);
    const int rows = ResultList().RowCount();
    // The items arrive as the menu sends them: WM_COMMAND at the start window.
    SendMessageA(window, WM_COMMAND, kItemTestGameFolder, 0);
    EXPECT_EQ(PathEdit().Text(), "E:\\test\\game\\ImagePacks2");
    EXPECT_TRUE(IsMenuItemChecked(kItemTestGameFolder));
    EXPECT_FALSE(IsMenuItemChecked(kItemLiveGameFolder));
    EXPECT_EQ(PathEdit().Bounds(), (ui::RectF{112, 39, 370, 20}));
    EXPECT_EQ(PathEdit().InputMode(), 1);
    SendMessageA(window, WM_COMMAND, kItemLiveGameFolder, 0);
    EXPECT_EQ(PathEdit().Text(), "D:\\live game\\ImagePacks2");
    EXPECT_TRUE(IsMenuItemChecked(kItemLiveGameFolder));
    EXPECT_FALSE(IsMenuItemChecked(kItemTestGameFolder));
    // The list is neither cleared nor scanned.
    EXPECT_EQ(ResultList().RowCount(), rows);
    {
        // Without the test server's value the box empties: no scan of the drive's root.
        ServerPath none("Software\\Tencent\\DNFTest", std::nullopt);
        SendMessageA(window, WM_COMMAND, kItemTestGameFolder, 0);
        EXPECT_EQ(PathEdit().Text(), "");
        SendMessageA(window, WM_COMMAND, kItemLiveGameFolder, 0);
    }
    // A row item through the same route: 清理全部 asks first; Esc keeps everything.
    WithBoxes(Escape, [&] { SendMessageA(window, WM_COMMAND, kItemCleanAll, 0); });
    EXPECT_EQ(g_boxTexts, (std::vector<std::string>{"删除文件后无法恢复,确定删除吗？"}));
    EXPECT_EQ(ResultList().RowCount(), rows);
}

}  // namespace
