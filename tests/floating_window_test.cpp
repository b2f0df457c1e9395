// The floating window: placed inside the work area, shaped by its picture,
// still there and clickable without it, and its menu.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "app/floating_window.h"
#include "app/global_objects.h"
#include "app/program_entry.h"
#include "app/skin_files.h"
#include "app/start_window.h"
#include "runtime/exit_routine.h"
#include "tests/support/child_process.h"
#include "tests/support/wine_files.h"
#include "ui/toolkit_start.h"
#include "ui/ui_window.h"

using namespace skelvane;

namespace {

struct PlacementCase {
    const char* name;
    int screenWidth, screenHeight;
    RECT work;
    POINT expected;
};

// Runs `body` with an empty folder as the current directory: no skin files.
template <typename Body>
void InFolderWithoutSkins(Body body) {
    testing_support::ScratchFolder empty("no_skins");
    char old[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, old);
    SetCurrentDirectoryA(empty.Path().c_str());
    body();
    SetCurrentDirectoryA(old);
}

bool Layered(HWND window) { return (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; }

}  // namespace

TEST(FloatingWindowPosition, InsideTheWorkArea) {
    const PlacementCase cases[] = {
        {"full hd", 1920, 1080, {0, 0, 1920, 1040}, {1720, 230}},
        {"xvfb", 1280, 1024, {0, 0, 1280, 1024}, {1080, 174}},
        {"short screen: top would be -250", 800, 600, {0, 0, 800, 560}, {600, 0}},
        {"taskbar on top", 1024, 768, {0, 40, 1024, 768}, {824, 40}},
        {"taskbar on the right", 1920, 1080, {0, 0, 1750, 1080}, {1750 - 98, 230}},
        {"work area smaller than the window", 60, 30, {0, 0, 60, 30}, {0, 0}},
        {"second monitor left of the first", 1920, 1080, {-1280, 0, 0, 1024}, {-98, 230}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const POINT at = FloatingWindowPosition(c.screenWidth, c.screenHeight, c.work);
        EXPECT_EQ(at.x, c.expected.x);
        EXPECT_EQ(at.y, c.expected.y);
    }
}

TEST(FloatingMenu, ItemsInOrder) {
    HMENU menu = MakeFloatingMenu();
    ASSERT_EQ(GetMenuItemCount(menu), 5);
    char text[64];
    GetMenuStringA(menu, 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "显示界面");
    EXPECT_EQ(GetMenuItemID(menu, 0), static_cast<UINT>(kCmdShowMainWindow));
    EXPECT_TRUE(GetMenuState(menu, 1, MF_BYPOSITION) & MF_SEPARATOR);
    GetMenuStringA(menu, 2, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "最新资源");
    HMENU latest = GetSubMenu(menu, 2);
    ASSERT_NE(latest, nullptr);
    ASSERT_EQ(GetMenuItemCount(latest), 1);
    GetMenuStringA(latest, 0, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "最新补丁");
    EXPECT_EQ(GetMenuItemID(latest, 0), static_cast<UINT>(kCmdLatestPatch));
    EXPECT_TRUE(GetMenuState(menu, 3, MF_BYPOSITION) & MF_SEPARATOR);
    GetMenuStringA(menu, 4, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "退出程序");
    EXPECT_EQ(GetMenuItemID(menu, 4), static_cast<UINT>(kCmdExitProgram));
    DestroyMenu(menu);
}

class FloatingWindowTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ui::ToolkitStart(); }
};

TEST_F(FloatingWindowTest, ShapedByItsPictureInsideTheWorkArea) {
    HWND window = OpenFloatingWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(Layered(window));
    EXPECT_EQ(ui::HostOf(window), &FloatingWindow());
    EXPECT_EQ(FloatingWindow().Skin().Width(), 98);
    RECT rect{}, work{};
    GetWindowRect(window, &rect);
    ui::GetWorkArea(work);
    EXPECT_EQ(rect.right - rect.left, 98);
    EXPECT_EQ(rect.bottom - rect.top, 49);
    const POINT expected =
        FloatingWindowPosition(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), work);
    EXPECT_EQ(rect.left, expected.x);
    EXPECT_EQ(rect.top, expected.y);
    EXPECT_GE(rect.left, work.left);
    EXPECT_GE(rect.top, work.top);
    EXPECT_LE(rect.right, work.right);
    EXPECT_LE(rect.bottom, work.bottom);
    // The skin cursor over its client area.
    SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_NE(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
    DestroyWindow(window);
}

TEST_F(FloatingWindowTest, WithoutItsPictureStillSeenAndClickable) {
    InFolderWithoutSkins([] {
        HWND window = OpenFloatingWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(IsWindowVisible(window));
        // An opaque window: a layered one without a picture is all transparent.
        EXPECT_FALSE(Layered(window));
        RECT rect{};
        GetWindowRect(window, &rect);
        EXPECT_EQ(rect.right - rect.left, 98);
        const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        EXPECT_EQ(WindowFromPoint(centre), window);
        // Without "01.cur" the normal cursor stays.
        SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
        DestroyWindow(window);
    });
}

TEST_F(FloatingWindowTest, ShowMainWindowBringsTheHiddenWindowBack) {
    // The start window builds the whole main window on the program's objects.
    if (!GlobalObjectsExist()) InitGlobals();
    HWND main = CreateStartWindow();
    ASSERT_NE(main, nullptr);
    SendMessageA(main, WM_CLOSE, 0, 0);
    ASSERT_FALSE(IsWindowVisible(main));
    RunFloatingMenuCommand(kCmdShowMainWindow);
    EXPECT_TRUE(IsWindowVisible(main));
    DestroyWindow(main);
}

namespace {

void LogExit() {
    HANDLE file = CreateFileA((testing_support::ExecutableFolder() + "\\floating_exit.log").c_str(), GENERIC_WRITE, 0,
                              nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, "exit routine", 12, &written, nullptr);
    CloseHandle(file);
}

}  // namespace

SKV_CHILD_SCENARIO(ExitFromTheFloatingMenu) {
    rt::RegisterExitRoutine(LogExit);
    RunFloatingMenuCommand(kCmdExitProgram);
    return 40;
}

TEST(FloatingMenu, ExitEndsWithCodeZeroThroughTheExitRoutine) {
    const std::string log = testing_support::ExecutableFolder() + "\\floating_exit.log";
    DeleteFileA(log.c_str());
    auto run = testing_support::RunChild("ExitFromTheFloatingMenu");
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(testing_support::ReadWholeFile(log), "exit routine");
}
