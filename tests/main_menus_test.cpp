// The main menus on real windows: item tables, check groups, skins read from
// the skin folder, background mode, always-on-top, the help texts and the
// WM_COMMAND dispatch.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "app/floating_window.h"
#include "app/global_objects.h"
#include "app/main_menus.h"
#include "app/main_window.h"
#include "app/preview_window.h"
#include "app/program_entry.h"
#include "app/skins.h"
#include "app/start_window.h"
#include "app/web_addresses.h"
#include "tests/support/child_process.h"
#include "tests/support/host_window.h"
#include "tests/support/menu_labels.h"
#include "tests/support/opened_menu.h"
#include "tests/support/own_message_box.h"
#include "tests/support/pointer.h"
#include "tests/support/test_images.h"
#include "tests/support/toolkit_suite.h"
#include "ui/caption_button.h"
#include "ui/menu_records.h"
#include "ui/message_box.h"
#include "ui/ui_label.h"

using namespace skelvane;
using namespace testing_support;

namespace {

// One menu line as "caption", "-" for a separator, and submenus nested as
// "caption>" followed by their lines and "<".
void Describe(HMENU menu, std::vector<std::string>& out, std::vector<int>* ids = nullptr) {
    // Walks the items by position and emits separators as "-" before any state check, so
    // separators are never tested for marks. Every other item must be neither disabled nor
    // checked, which makes each description also a check of the untouched start state. Submenus
    // recurse in place between "caption>" and "<". Only leaf items add an id, so ids follow leaf
    // order depth-first: the skin menu yields ten lines but five ids.
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char caption[128] = {};
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_SUBMENU | MIIM_ID | MIIM_STATE;
        GetMenuItemInfoA(menu, i, TRUE, &info);
        // The caption is cut to 127 characters plus the terminator; longer captions would compare
        // as truncated.
        GetMenuStringA(menu, i, caption, sizeof caption, MF_BYPOSITION);
        if (info.fType & MFT_SEPARATOR) {
            out.push_back("-");
            continue;
        }
        EXPECT_EQ(info.fState & (MFS_DISABLED | MFS_CHECKED), 0u) << caption;
        if (info.hSubMenu) {
            out.push_back(std::string(caption) + ">");
            Describe(info.hSubMenu, out, ids);
            out.push_back("<");
        } else {
            out.push_back(caption);
            // A submenu's own caption carries no id here, so the ids vector lines up with the leaf
            // lines only.
            if (ids) ids->push_back(static_cast<int>(info.wID));
        }
    }
}

// Fills width*height pixels with one ARGB value, 40 x 30 = 1200 by default. JPEG is lossy, so the
// tests compare channels against thresholds such as "above 200" rather than exact colours.
ByteSet SolidJpeg(std::uint32_t argb, int width = 40, int height = 30) {
    return EncodeImage(L"image/jpeg", width, height, std::vector<std::uint32_t>(static_cast<size_t>(width * height), argb));
}

// A picture whose top-left quarter is red and the rest green.
ByteSet QuarterJpeg(int width, int height) {
    // Starts all green, then overwrites rows below height/2 and columns below width/2 with red.
    // For 60 x 40 that is rows 0-19 and columns 0-29, 600 of 2400 pixels.
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width * height), 0xFF00FF00u);
    for (int y = 0; y < height / 2; ++y)
        for (int x = 0; x < width / 2; ++x) pixels[static_cast<size_t>(y * width + x)] = 0xFFFF0000u;
    return EncodeImage(L"image/jpeg", width, height, pixels);
}

// Takes one byte of an ARGB value: shift 16 is red, 8 green, 0 blue, so 0xFFFF0000 with shift 16
// gives 255.
int Channel(ui::ArgbColor c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }


// Counters the handlers below bump: slot 0 for CountLive, 1 for CountTest, 2 for DestroyHost.
// SetUp zeroes every slot before each test.
int g_calls[8] = {};
void CountLive() { ++g_calls[0]; }
void CountTest() { ++g_calls[1]; }
HWND g_destroyTarget = nullptr;
// Destroys the window whose command is being dispatched, so the test sees dispatch survive its own
// window going away.
void DestroyHost() {
    ++g_calls[2];
    DestroyWindow(g_destroyTarget);
}

// Returns 0 only for a WM_COMMAND that OnMainMenuCommand reports as handled on a window with a
// host; every other message, and a window with no host, gets -1.
ui::FieldValue RouteCommands(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        if (ui::UiWindow* host = ui::HostOf(window); host && OnMainMenuCommand(*host, wParam, lParam)) return 0;
    }
    return -1;
}

// A skin folder "皮肤图片" with three distinct pictures in a fresh current
// directory, which the fixture restores.
class MainMenusTest : public ToolkitSuite {
protected:
    // Works in a folder named after the process id, cleared first so a leftover from an earlier
    // run cannot supply stale skins. It becomes the current directory because the skins are
    // written by relative path under the skin folder. The topmost flag is set to "开启" so the
    // always-on-top test starts from a known state.
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        folder_ = std::filesystem::temp_directory_path() / ("skv_menus_" + std::to_string(GetCurrentProcessId()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
        // The same narrow literal names the folder here and in Write below, so both resolve to one
        // folder.
        CreateDirectoryA("皮肤图片", nullptr);
        // Three distinct skins: the quarter picture, solid blue (only the byte at shift 0 set) and
        // solid yellow (red and green set). Their strong channels are what the skin test looks
        // for.
        skins_[0] = QuarterJpeg(60, 40);
        skins_[1] = SolidJpeg(0xFF0000FFu);
        skins_[2] = SolidJpeg(0xFFFFFF00u);
        Write("皮肤图片\\0.jpg", skins_[0]);
        Write("皮肤图片\\1.jpg", skins_[1]);
        Write("皮肤图片\\2.jpg", skins_[2]);
        CreateMainMenus();
        Stores().topmostStateFlag = "开启";
        for (int& n : g_calls) n = 0;
    }

    // Windows go before the menus. Handlers set by tests are cleared so a later test never reaches
    // a stale function. The old directory is restored before the folder is removed, and the error
    // code keeps a failed removal from throwing.
    void TearDown() override {
        for (HWND h : windows_) if (IsWindow(h)) DestroyWindow(h);
        DestroyMainMenus();
        ReleaseSkinBytes();
        for (int id : {kItemRunLiveGame, kItemRunTestGame, kItemLiveGameFolder, kItemTestGameFolder, kItemCleanAll})
            SetMenuItemHandler(id, nullptr);
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    static void Write(const std::string& path, const ByteSet& bytes) {
        // Binary mode keeps the JPEG bytes free of newline translation.
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // A window skinned like the main window: stretched first skin, commands routed.
    HWND MakeMain(ui::UiWindow& host) {
        // Stretch on, no caption buttons and the first skin, as the main window starts.
        // CheckStartUpMenuItems runs after the attach, leaving default skin, stretch and the
        // live-game folder checked.
        HWND window = MakeHostWindow(300, 200, WS_POPUP | WS_VISIBLE);
        windows_.push_back(window);
        ui::AttachOptions options;
        options.skinBytes = skins_[0];
        options.stretch = true;
        options.captionFlags = 0;
        host.Attach(window, options);
        host.SetOnMessage(RouteCommands);
        CheckStartUpMenuItems();
        return window;
    }

    // SendMessageA returns only after the command has been handled. A zero high word and a zero
    // lParam make it look like a menu choice.
    static void Command(HWND window, int id) { SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(id), 0); }

    std::filesystem::path previous_, folder_;
    ByteSet skins_[3];
    std::vector<HWND> windows_;
};

TEST_F(MainMenusTest, ItemsInOrderWithTheirIds) {
    struct Case {
        HMENU menu;
        std::vector<std::string> lines;
        std::vector<int> ids;
    };
    const MainMenuSet& menus = MainMenus();
    const Case cases[] = {
        {menus.brisk,
         {"默认皮肤", "-", "底图方式>", "拉伸", "-", "平铺", "<", "-", "黑色皮肤", "炫彩皮肤"},
         {kItemDefaultSkin, kItemStretch, kItemTile, kItemBlackSkin, kItemColorfulSkin}},
        {menus.quell,
         {"窗口最前", "-", "运行游戏>", "DNF国服", "-", "DNF体验服", "<", "-", "帮助>", "Velmora", "-", "模型网站", "-",
          "关于", "<", "-", "查看更新", "-", "退出"},
         {kItemAlwaysOnTop, kItemRunLiveGame, kItemRunTestGame, kItemReleaseNotes, kItemModelSite, kItemAbout,
          kItemUpdatePage, kItemExit}},
        {menus.movo,
         {"复制名称", "复至桌面", "-", "移至桌面", "-", "逐个清理", "-", "清理全部"},
         {kItemCopyName, kItemCopyToDesktop, kItemMoveToDesktop, kItemCleanSelected, kItemCleanAll}},
        {menus.path, {"国服路径", "-", "体验服路径"}, {kItemLiveGameFolder, kItemTestGameFolder}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.menu, nullptr);
        std::vector<std::string> lines;
        std::vector<int> ids;
        Describe(c.menu, lines, &ids);  // also: nothing checked or disabled before start-up
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(ids, c.ids);
    }
    // Making them again keeps the same menus.
    EXPECT_EQ(CreateMainMenus().quell, menus.quell);
}

// CheckMenuGroupItem moves the mark only inside the chosen item's group: three skins, two
// background modes and two folders. Always-on-top belongs to no group and stays off. Choosing the
// black skin twice shows that a checked item stays checked instead of toggling.
TEST_F(MainMenusTest, CheckMarksMoveWithinEachGroup) {
    CheckStartUpMenuItems();
    const int all[] = {kItemDefaultSkin, kItemBlackSkin, kItemColorfulSkin, kItemStretch, kItemTile,
                       kItemLiveGameFolder, kItemTestGameFolder, kItemAlwaysOnTop};
    // Reads the marks in the fixed order of all, so the expected vectors list skin, mode and
    // folder in that order.
    auto checked = [&] {
        std::vector<int> on;
        for (int id : all) if (IsMenuItemChecked(id)) on.push_back(id);
        return on;
    };
    EXPECT_EQ(checked(), (std::vector<int>{kItemDefaultSkin, kItemStretch, kItemLiveGameFolder}));
    struct Step {
        int choose;
        std::vector<int> expected;
    };
    const Step steps[] = {
        {kItemColorfulSkin, {kItemColorfulSkin, kItemStretch, kItemLiveGameFolder}},
        {kItemTile, {kItemColorfulSkin, kItemTile, kItemLiveGameFolder}},
        {kItemTestGameFolder, {kItemColorfulSkin, kItemTile, kItemTestGameFolder}},
        {kItemBlackSkin, {kItemBlackSkin, kItemTile, kItemTestGameFolder}},
        {kItemBlackSkin, {kItemBlackSkin, kItemTile, kItemTestGameFolder}},
        {kItemStretch, {kItemBlackSkin, kItemStretch, kItemTestGameFolder}},
        {kItemLiveGameFolder, {kItemBlackSkin, kItemStretch, kItemLiveGameFolder}},
        {kItemDefaultSkin, {kItemDefaultSkin, kItemStretch, kItemLiveGameFolder}},
    };
    for (const Step& step : steps) {
        CheckMenuGroupItem(step.choose);
        EXPECT_EQ(checked(), step.expected) << step.choose;
    }
}

// Stretched onto 300 x 200, the 60 x 40 picture scales by 5: (40, 30) maps to (8, 6), inside the
// red quarter. (220, 150) maps to (44, 30), in the green part.
TEST_F(MainMenusTest, SkinItemsLoadTheirPictureAndMoveTheMark) {
    ui::UiWindow host;
    HWND window = MakeMain(host);
    // Stretched quarter picture: red at the top left, green at the bottom right.
    EXPECT_GT(Channel(BackgroundPixel(host, 40, 30), 16), 200);
    struct Case {
        int item;
        int file;
        int channel;  // the strong channel of the picture at (220, 150)
    };
    // Each case pairs an item with the file it loads and the channel strong at (220, 150): blue
    // for file 1, red for yellow file 2, and green for the quarter picture.
    const Case cases[] = {{kItemBlackSkin, 1, 0}, {kItemColorfulSkin, 2, 16}, {kItemDefaultSkin, 0, 8}};
    for (const Case& c : cases) {
        Command(window, c.item);
        // The loaded bytes must equal the file's bytes exactly, not just decode to a similar
        // picture.
        EXPECT_EQ(SkinBytes(), skins_[c.file]) << c.item;
        const ui::ArgbColor pixel = BackgroundPixel(host, 220, 150);
        EXPECT_GT(Channel(pixel, c.channel), 200) << c.item;
        for (int id : {kItemDefaultSkin, kItemBlackSkin, kItemColorfulSkin})
            EXPECT_EQ(IsMenuItemChecked(id), id == c.item) << c.item;
    }
    // Back on the first skin: its own picture and the theme colour taken from it (green at 85 %).
    EXPECT_GT(Channel(BackgroundPixel(host, 40, 30), 16), 200);
    // Only the first skin's theme colour is checked, and it must come out mostly green.
    const COLORREF theme = host.ThemeColor();
    EXPECT_GT(GetGValue(theme), 200);
    EXPECT_LT(GetRValue(theme), 60);
}

// Deleting file 2 after the black skin loaded shows that a failed read empties the bytes and the
// skin handle. The mark still moves, and the window survives.
TEST_F(MainMenusTest, MissingSkinFileGivesAnEmptySkinAndStillMovesTheMark) {
    ui::UiWindow host;
    HWND window = MakeMain(host);
    Command(window, kItemBlackSkin);
    ASSERT_FALSE(SkinBytes().empty());
    DeleteFileA("皮肤图片\\2.jpg");
    Command(window, kItemColorfulSkin);
    EXPECT_TRUE(SkinBytes().empty());
    EXPECT_EQ(host.Skin().Handle(), nullptr);
    EXPECT_TRUE(IsMenuItemChecked(kItemColorfulSkin));
    EXPECT_FALSE(IsMenuItemChecked(kItemBlackSkin));
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(MainMenusTest, TileShowsTheSkinAtNaturalSizeAndStretchAgain) {
    ui::UiWindow host;
    HWND window = MakeMain(host);
    // (100, 60) lies in the red quarter when stretched, beyond the 60 x 40 picture when not.
    EXPECT_GT(Channel(BackgroundPixel(host, 100, 60), 16), 200);
    // Untiled, (100, 60) lies past the 60 x 40 picture, while (20, 15) is still in its red
    // quarter. Stretched, (100, 60) maps to (20, 12), also red.
    Command(window, kItemTile);
    EXPECT_FALSE(host.StretchImage());
    EXPECT_TRUE(IsMenuItemChecked(kItemTile));
    EXPECT_FALSE(IsMenuItemChecked(kItemStretch));
    EXPECT_LT(Channel(BackgroundPixel(host, 100, 60), 16), 100);
    EXPECT_GT(Channel(BackgroundPixel(host, 20, 15), 16), 200);  // the skin is kept
    Command(window, kItemStretch);
    EXPECT_TRUE(host.StretchImage());
    EXPECT_TRUE(IsMenuItemChecked(kItemStretch));
    EXPECT_FALSE(IsMenuItemChecked(kItemTile));
    EXPECT_GT(Channel(BackgroundPixel(host, 100, 60), 16), 200);
}

// Each command flips three things together: the WS_EX_TOPMOST style, the stored flag and the mark.
// The flag reads "关闭" while topmost is on and "开启" while it is off. Four steps end where the test
// began.
TEST_F(MainMenusTest, AlwaysOnTopTogglesStyleFlagAndMark) {
    ui::UiWindow host;
    HWND window = MakeMain(host);
    auto topmost = [&] { return (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
    EXPECT_FALSE(topmost());
    struct Step {
        bool on;
        const char* flag;
    };
    for (const Step& step : {Step{true, "关闭"}, Step{false, "开启"}, Step{true, "关闭"}, Step{false, "开启"}}) {
        Command(window, kItemAlwaysOnTop);
        EXPECT_EQ(topmost(), step.on);
        EXPECT_EQ(Stores().topmostStateFlag, step.flag);
        EXPECT_EQ(IsMenuItemChecked(kItemAlwaysOnTop), step.on);
    }
}

// Items outside the skin, mode and topmost groups only call whatever handler is registered for
// their id. An id with none is accepted but does nothing.
TEST_F(MainMenusTest, OtherItemsReachTheirRegisteredHandlers) {
    ui::UiWindow host;
    HWND window = MakeMain(host);
    SetMenuItemHandler(kItemRunLiveGame, CountLive);
    SetMenuItemHandler(kItemTestGameFolder, CountTest);
    Command(window, kItemRunLiveGame);
    Command(window, kItemTestGameFolder);
    Command(window, kItemRunTestGame);  // no handler: nothing happens
    EXPECT_EQ(g_calls[0], 1);
    EXPECT_EQ(g_calls[1], 1);
    // Not a menu item: an accelerator or control notification, or an unknown id.
    EXPECT_FALSE(OnMainMenuCommand(host, MAKEWPARAM(kItemRunLiveGame, 1), 0));
    // A nonzero lParam marks a control notification, so even a known id is refused.
    EXPECT_FALSE(OnMainMenuCommand(host, kItemRunLiveGame, reinterpret_cast<LPARAM>(window)));
    EXPECT_FALSE(OnMainMenuCommand(host, 0x1234, 0));
    EXPECT_EQ(g_calls[0], 1);
    // A handler may destroy the window whose command it runs.
    g_destroyTarget = window;
    // The handler destroys the window from inside its own WM_COMMAND; the test then checks the
    // counter and that the window is gone.
    SetMenuItemHandler(kItemCleanAll, DestroyHost);
    Command(window, kItemCleanAll);
    EXPECT_EQ(g_calls[2], 1);
    EXPECT_FALSE(IsWindow(window));
}

// Counts timer ticks across one popup, so each callback knows which step it is on.
int g_menuKeys = 0;
// Tick 0 posts Down and tick 1 posts Return to the active window, which the test expects to choose
// the path menu's first item, the live-game folder. Later ticks end the menu in case it is still
// open, and the timer stops itself after five ticks.
void CALLBACK ChooseFirst(HWND, UINT, UINT_PTR id, DWORD) {
    HWND active = GetActiveWindow();
    if (g_menuKeys == 0) PostMessageA(active, WM_KEYDOWN, VK_DOWN, 0);
    else if (g_menuKeys == 1) PostMessageA(active, WM_KEYDOWN, VK_RETURN, 0);
    else EndMenu();
    if (++g_menuKeys > 4) KillTimer(nullptr, id);
}
// Even ticks call EndMenu and odd ticks post Escape. Neither chooses an item, and the timer stops
// after seven ticks.
void CALLBACK CloseMenu(HWND, UINT, UINT_PTR id, DWORD) {
    if (g_menuKeys++ % 2 == 0) EndMenu();
    else if (HWND active = GetActiveWindow()) PostMessageA(active, WM_KEYDOWN, VK_ESCAPE, 0);
    if (g_menuKeys > 6) KillTimer(nullptr, id);
}

// Five rounds of draining the queue with 20 ms pauses between them, so anything posted while the
// menu was open is dispatched before the counters are read.
void Pump() {
    MSG msg;
    for (int i = 0; i < 5; ++i) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(20);
    }
}

TEST_F(MainMenusTest, PoppedUpMenuRunsTheChosenItemOnlyAfterAChoice) {
    ui::UiWindow host;
    HWND window = MakeMain(host);
    SetMenuItemHandler(kItemLiveGameFolder, CountLive);
    SetMenuItemHandler(kItemTestGameFolder, CountTest);
    g_menuKeys = 0;
    // The timer must exist before PopUpMenu, which blocks until the menu closes; the callback runs
    // inside that modal wait.
    UINT_PTR timer = SetTimer(nullptr, 0, 80, CloseMenu);
    PopUpMenu(window, MainMenus().path);
    KillTimer(nullptr, timer);
    Pump();
    EXPECT_EQ(g_calls[0] + g_calls[1], 0);
    g_menuKeys = 0;
    timer = SetTimer(nullptr, 0, 80, ChooseFirst);
    PopUpMenu(window, MainMenus().path);
    KillTimer(nullptr, timer);
    Pump();
    EXPECT_EQ(g_calls[0], 1);
    EXPECT_EQ(g_calls[1], 0);
}

// The labels of one menu while it is open: read from its record, then the
// menu is closed (also when it never showed).
HMENU g_labelsOf = nullptr;
std::vector<testing_support::LabelFit> g_fits;
int g_labelTicks = 0;
// Records are numbered from 1. Only the first record whose menu matches fills g_fits. The menu
// closes once labels are read, or after eleven ticks, so a menu that never showed still ends.
void CALLBACK ReadLabelsAndClose(HWND, UINT, UINT_PTR, DWORD) {
    for (int i = 1; i <= ui::MenuRecordList().Count(); ++i) {
        const ui::MenuRecord& record = *ui::MenuRecordAt(i);
        if (record.menu == g_labelsOf && g_fits.empty()) g_fits = testing_support::LabelFits(record);
    }
    if (!g_fits.empty() || ++g_labelTicks > 10) EndMenu();
}

// Label counts skip separators. The main menu has five: 窗口最前, 运行游戏, 帮助, 查看更新 and 退出. GetSubMenu
// takes positions that count separators, so position 2 is 运行游戏 and position 4 is 帮助.
TEST_F(MainMenusTest, EveryLabelOfEveryMenuFitsItsBoxWhole) {
    ui::UiWindow host;
    HWND window = MakeMain(host);
    HMENU floating = MakeFloatingMenu();
    // The preview window makes the resolution menu; no page is served.
    SetEnvironmentVariableA(kWebBaseVariable, "http://127.0.0.1:1");
    HWND preview = OpenPreviewWindow();
    SetEnvironmentVariableA(kWebBaseVariable, nullptr);
    windows_.push_back(preview);
    ASSERT_NE(ResolutionMenu(), nullptr);
    const MainMenuSet& menus = MainMenus();
    const struct {
        const char* name;
        HMENU menu;
        std::size_t labels;
    } cases[] = {
        {"菜单", menus.quell, 5},
        {"菜单 > 运行游戏", GetSubMenu(menus.quell, 2), 2},
        {"菜单 > 帮助", GetSubMenu(menus.quell, 4), 3},
        {"换肤", menus.brisk, 4},
        {"换肤 > 底图方式", GetSubMenu(menus.brisk, 2), 2},
        {"Movo", menus.movo, 5},
        {"路径", menus.path, 2},
        {"浮动窗口", floating, 3},
        {"浮动窗口 > 最新资源", GetSubMenu(floating, 2), 1},
        {"分辨率", ResolutionMenu(), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.menu, nullptr);
        g_labelsOf = c.menu;
        g_fits.clear();
        g_labelTicks = 0;
        // A fixed pointer makes every menu open at the same place.
        SetCursorPos(200, 200);
        const UINT_PTR timer = SetTimer(nullptr, 0, 60, ReadLabelsAndClose);
        PopUpMenu(window, c.menu);
        KillTimer(nullptr, timer);
        Pump();
        EXPECT_EQ(g_fits.size(), c.labels);
        for (const testing_support::LabelFit& fit : g_fits)
            EXPECT_TRUE(testing_support::FitsAndDrawnWhole(fit)) << fit;
    }
    // The floating menu was made by this test, so the test destroys it.
    DestroyMenu(floating);
}

// 退出 ends the process with exit code 0 from inside the WM_COMMAND handler.
SKV_CHILD_SCENARIO(ExitItemEndsTheProgram) {
    // Runs in a child process because the exit item ends the whole process. The 7 returned at the
    // end separates a menu that failed to exit from the expected code 0.
    ui::ToolkitStart();
    CreateMainMenus();
    HWND window = MakeHostWindow(200, 150, WS_POPUP | WS_VISIBLE);
    static ui::UiWindow host;
    ui::AttachOptions options;
    options.captionFlags = 0;
    host.Attach(window, options);
    host.SetOnMessage(RouteCommands);
    SendMessageA(window, WM_COMMAND, kItemExit, 0);
    return 7;  // not reached when the item works
}

TEST(MainMenuExit, ExitItemEndsTheProgramWithCodeZero) {
    // Passes only if the child ended by itself before the timeout and with code 0.
    const ChildRun run = RunChild("ExitItemEndsTheProgram");
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0u);
}

// Splits on CR LF only, and always appends the remainder. So n separators give n + 1 lines, and a
// text ending in CR LF gives an empty last line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    lines.push_back(text.substr(start));
    return lines;
}

TEST(MainMenuTexts, AboutBoxAndReleaseNotes) {
    EXPECT_EQ(AboutBoxText(), std::string("By:_Velo \r\nQQ:") + kMakerMessengerNumber + "\r\n本软件采用Skv自绘模块制作界面。");
    EXPECT_EQ(ReleaseNotesTitle(), std::string("By:_Velo QQ:") + kMakerMessengerNumber);
    const std::string text = ReleaseNotesText();
    // Lines end in CR LF, never in a bare LF.
    size_t feeds = 0;
    // Each line feed found must have a carriage return right before it.
    for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; ++at) {
        ++feeds;
        EXPECT_EQ(text[at - 1], '\r');
    }
    EXPECT_EQ(feeds, 32u);
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 33u);
    EXPECT_FALSE(lines[32].empty());
    const std::string star = "☆";
    // Repeats a piece n times; the star is two bytes, so run(star, 20) is 40 bytes.
    auto run = [](const std::string& piece, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += piece;
        return s;
    };
    struct Expect {
        int line;
        std::string text;
    };
    const Expect expected[] = {
        {1, "◆禁止转载，盗发布。"},
        {3, run("-", 94)},
        {4, ""},
        {5, run(star, 20) + "V_1.01.1模型清理" + run(star, 19)},
        {7, "◇Skelvane自绘界面版(Skv自绘模块制作)『测试版』"},
        {8, run("-", 95)},
        {12, "★4.支持逐个清理模型文件。"},
        {13, run("-", 94)},
        {15, run(star, 19) + " V_1.0模型清理" + run(star, 21)},
        {18, run("-", 94)},
        {20, run("-", 94)},
        {22, run("-", 94)},
        {23, run(star, 47)},
        {24, "注意：上传者ID必须是Velmora哦。如果不是请勿用。"},
        {25, run(star, 47)},
        {27, "重要注意：清理器一定可以清理掉｛Velmora｝的模型补丁，其他的模型补丁不一定就能清理掉。"},
        {31, "◆注：提交建议，请手动点击右下角。联系作者，来告知我。"},
        {32, ""},
    };
    // Lines are numbered from 1 in the table, so index e.line - 1.
    for (const Expect& e : expected) EXPECT_EQ(lines[static_cast<size_t>(e.line - 1)], e.text) << e.line;
    EXPECT_EQ(lines[20].rfind("Skelvane群版(仅供Velo补丁交流群：ID", 0), 0u);
    EXPECT_NE(lines[20].find("使用,禁止转载。)"), std::string::npos);
    // The star is one double-byte GBK character.
    EXPECT_EQ(star, "\xA1\xEE");
}

std::string g_boxText, g_boxTitle;
// Keeps returning until the program's own box is visible, then kills its timer so it reads once.
// The title comes from the box window and the text from the shared label. Posting WM_CLOSE ends
// the box so the blocked Command call returns.
void CALLBACK ReadAndCloseBox(HWND, UINT, UINT_PTR id, DWORD) {
    HWND box = testing_support::OwnVisibleMessageBox();
    if (!box) return;
    KillTimer(nullptr, id);
    char title[256] = {};
    GetWindowTextA(box, title, sizeof title);
    g_boxTitle = title;
    g_boxText = ui::MessageBoxTextLabel().Text();
    PostMessageA(box, WM_CLOSE, 0, 0);
}

TEST_F(MainMenusTest, AboutItemOpensTheBoxOverTheWindow) {
    ui::UiWindow host;
    HWND window = MakeMain(host);
    g_boxText.clear();
    g_boxTitle.clear();
    // The box is modal and Command blocks until it closes, so the timer that reads it must start
    // first.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, ReadAndCloseBox);
    Command(window, kItemAbout);
    KillTimer(nullptr, timer);
    EXPECT_EQ(g_boxTitle, "Velo提示：");
    EXPECT_EQ(g_boxText, AboutBoxText());
}

// The program's own main window, popping up its menus with the pointer at
// a known place.
class MainWindowMenus : public ::testing::Test {
protected:
    // One start window serves the whole suite. Globals come first, then the toolkit, then the
    // window; teardown destroys the window before OnProgramExit.
    static void SetUpTestSuite() {
        InitGlobals();
        ui::ToolkitStart();
        window = CreateStartWindow();
    }
    static void TearDownTestSuite() {
        if (window) DestroyWindow(window);
        window = nullptr;
        OnProgramExit();
    }

    static HWND window;
};
HWND MainWindowMenus::window = nullptr;

TEST_F(MainWindowMenus, CaptionMenusOpenThreePixelsRightOfAndBelowThePointer) {
    ASSERT_NE(window, nullptr);
    // A click on a caption button as the user makes it, the pointer over the button.
    auto clickCaptionButton = [](int kind) {
        return [kind] {
            for (const auto& button : MainWindow().CaptionButtons()) {
                if (button->Kind() != kind) continue;
                LeftClickCentre(window, button->Bounds(), Cursor::kFollows);
                return;
            }
            ADD_FAILURE() << "no caption button of kind " << kind;
        };
    };
    const struct {
        const char* name;
        std::function<void()> open;
        HMENU menu;
        int offset;
    } cases[] = {
        {"菜单", clickCaptionButton(32), MainMenus().quell, 3},
        {"换肤", clickCaptionButton(64), MainMenus().brisk, 3},
        // The list's menus open with their corner at the pointer itself.
        {"路径", [] { SetCursorPos(300, 300); OnResultListRightButton(0); }, MainMenus().path, 0},
    };
    // Caption menus must open 3 pixels right of and below the pointer, and the path menu exactly
    // at it. With the pointer at (300, 300), the path menu's corner is (300, 300).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OpenedMenu opened = MenuOpenedBy(c.open);
        POINT pointer{};
        GetCursorPos(&pointer);
        EXPECT_EQ(opened.menu, c.menu);
        EXPECT_EQ(opened.rect.left, pointer.x + c.offset);
        EXPECT_EQ(opened.rect.top, pointer.y + c.offset);
    }
}

}  // namespace
