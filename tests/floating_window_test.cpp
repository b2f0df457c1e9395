// The floating window: placed inside the work area, shaped by its picture,
// still seen and clickable without it or with one too small or faint to
// press, its menu on a real right press, and the menu's commands.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/floating_window.h"
#include "app/game_launch.h"
#include "app/global_objects.h"
#include "app/program_entry.h"
#include "app/skin_files.h"
#include "app/start_window.h"
#include "runtime/exit_routine.h"
#include "tests/support/child_process.h"
#include "tests/support/host_window.h"
#include "tests/support/pointer.h"
#include "tests/support/registry_value.h"
#include "tests/support/test_images.h"
#include "tests/support/toolkit_suite.h"
#include "tests/support/wait_until.h"
#include "tests/support/wine_files.h"
#include "ui/caption_button.h"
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

// Runs `body` with a scratch folder as the current directory, whose skin
// folder holds only "Velmora.png" with `picture` (no skin folder at all when
// `picture` is null).
template <typename Body>
void InFolderWithPicture(const std::string* picture, Body body) {
    testing_support::ScratchFolder folder("floating_skins");
    if (picture) {
        CreateDirectoryA(folder.File(kSkinFolder).c_str(), nullptr);
        folder.Write(std::string(kSkinFolder) + "\\" + kFloatingPictureFile, *picture);
    }
    char old[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, old);
    SetCurrentDirectoryA(folder.Path().c_str());
    body();
    SetCurrentDirectoryA(old);
}

bool Layered(HWND window) { return (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; }

// PNG bytes of a width x height picture whose pixel (x, y) is colourAt(x, y)
// (straight-alpha ARGB).
template <typename ColourAt>
std::string Png(int width, int height, ColourAt colourAt) {
    std::vector<std::uint32_t> argb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) argb.push_back(colourAt(x, y));
    const testing_support::Bytes bytes = testing_support::MakePng(width, height, argb);
    return std::string(bytes.begin(), bytes.end());
}

std::uint32_t Blue(int alpha) { return static_cast<std::uint32_t>(alpha) << 24 | 0x3366CCu; }

// Whether (x, y) is among the first `count` pixels, row by row, of a block
// 20 pixels wide in the middle of the window (from (39, 14)).
bool InMiddleBlock(int x, int y, int count) {
    return x >= 39 && x < 59 && y >= 14 && (y - 14) * 20 + (x - 39) < count;
}

struct NamedBytes {
    const char* name;
    std::string bytes;
};

// Pictures that decode but leave too little to see or press where the window
// shows them (its 98 x 49 pixels from the picture's top left corner).
std::vector<NamedBytes> UnpressablePictures() {
    return {
        {"transparent 98 x 49", Png(98, 49, [](int, int) { return 0u; })},
        {"opaque 1 x 1", Png(1, 1, [](int, int) { return Blue(255); })},
        {"nearly all transparent: one pressable pixel short",
         Png(98, 49, [](int x, int y) { return InMiddleBlock(x, y, kMinPressablePixels - 1) ? Blue(255) : 0u; })},
        {"everything just under half opaque", Png(98, 49, [](int, int) { return Blue(kMinPressableAlpha - 1); })},
        {"opaque only right of the shown part",
         Png(200, 49, [](int x, int) { return x >= kFloatingWidth ? Blue(255) : 0u; })},
        {"opaque only below the shown part",
         Png(98, 100, [](int, int y) { return y >= kFloatingHeight ? Blue(255) : 0u; })},
    };
}

// The popup menu that a right press opens: its item count and first item,
// read while it is open; then it is closed.
struct OpenedMenu {
    int items = -1;
    std::string first;
};
OpenedMenu g_opened;
VOID CALLBACK NoteAndCloseMenu(HWND, UINT, UINT_PTR id, DWORD) {
    HWND menuWindow = FindWindowA("#32768", nullptr);
    if (!menuWindow || !IsWindowVisible(menuWindow)) return;
    HMENU menu = reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
    char text[64] = {};
    GetMenuStringA(menu, 0, text, sizeof text, MF_BYPOSITION);
    g_opened = {GetMenuItemCount(menu), text};
    KillTimer(nullptr, id);
    EndMenu();
}

void PumpFor(DWORD milliseconds) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(10);
    } while (GetTickCount64() < end && g_opened.items < 0);
}

void SendButton(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

// Presses the right button over the middle of `window` as a user does: the
// pointer moves there and the press comes through the system's input queue.
OpenedMenu MenuOpenedByRightPress(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    PumpFor(50);
    g_opened = {};
    const UINT_PTR timer = SetTimer(nullptr, 0, 60, NoteAndCloseMenu);
    SendButton(MOUSEEVENTF_RIGHTDOWN);
    PumpFor(2000);
    KillTimer(nullptr, timer);
    SendButton(MOUSEEVENTF_RIGHTUP);
    const OpenedMenu opened = g_opened;
    g_opened = {-2, ""};  // PumpFor runs its whole time
    PumpFor(50);
    return opened;
}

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

class FloatingWindowTest : public testing_support::ToolkitSuite {};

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
    // A real right press opens the floating menu.
    const OpenedMenu menu = MenuOpenedByRightPress(window);
    EXPECT_EQ(menu.items, 5);
    EXPECT_EQ(menu.first, "显示界面");
    DestroyWindow(window);
}

TEST_F(FloatingWindowTest, WithoutAUsablePictureStillSeenAndClickable) {
    const std::string text = "no picture at all";
    struct Case {
        const char* name;
        const std::string* picture;  // null: no skin folder
    };
    std::vector<Case> cases = {{"no skin folder", nullptr}, {"Velmora.png holds text", &text}};
    std::vector<std::string> damaged;
    for (const auto& gif : testing_support::DamagedGifs()) damaged.emplace_back(gif.bytes.begin(), gif.bytes.end());
    for (std::size_t i = 0; i < damaged.size(); ++i) cases.push_back({testing_support::DamagedGifs()[i].name, &damaged[i]});
    const std::vector<NamedBytes> unpressable = UnpressablePictures();
    for (const NamedBytes& picture : unpressable) {
        ASSERT_FALSE(picture.bytes.empty()) << picture.name;
        cases.push_back({picture.name, &picture.bytes});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InFolderWithPicture(c.picture, [] {
            HWND window = OpenFloatingWindow();
            ASSERT_NE(window, nullptr);
            EXPECT_TRUE(IsWindowVisible(window));
            EXPECT_EQ(FloatingWindow().Skin().Handle(), nullptr);
            // An opaque window: a layered one without a picture is all transparent.
            EXPECT_FALSE(Layered(window));
            RECT rect{};
            GetWindowRect(window, &rect);
            EXPECT_EQ(rect.right - rect.left, 98);
            // A box in the theme colour (white) with a darker border, its corners cut by the window's region.
            EXPECT_EQ(testing_support::BackgroundPixel(FloatingWindow(), 49, 24), 0xFFFFFFFFu);
            const ui::ArgbColor edge = testing_support::BackgroundPixel(FloatingWindow(), 0, 24);
            EXPECT_EQ(edge >> 24, 0xFFu);
            EXPECT_LT(edge & 0xFF, 0xC0u);
            HRGN region = CreateRectRgn(0, 0, 0, 0);
            ASSERT_NE(GetWindowRgn(window, region), ERROR);
            EXPECT_TRUE(PtInRegion(region, 49, 24));
            EXPECT_FALSE(PtInRegion(region, 0, 0));
            EXPECT_FALSE(PtInRegion(region, 97, 48));
            DeleteObject(region);
            // Without "01.cur" the normal cursor stays.
            SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
            EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
            // It takes a real right press and opens its menu.
            const OpenedMenu menu = MenuOpenedByRightPress(window);
            EXPECT_EQ(menu.items, 5);
            EXPECT_EQ(menu.first, "显示界面");
            DestroyWindow(window);
        });
    }
}

TEST_F(FloatingWindowTest, APressablePictureStillShapesTheWindow) {
    const ByteSet shipped = ReadSkinFile(kFloatingPictureFile);
    ASSERT_FALSE(shipped.empty());
    // The host object outlives its windows. A window drawn as the plain box
    // comes first, whatever ran before this test in the process, so the
    // picture windows below show whether that box's painter was dropped.
    InFolderWithPicture(nullptr, [] {
        HWND plain = OpenFloatingWindow();
        ASSERT_NE(plain, nullptr);
        ASSERT_FALSE(Layered(plain));
        DestroyWindow(plain);
    });
    struct Case {
        const char* name;
        std::string picture;
        int width;
        std::uint32_t middleAlpha;  // of the window's surface at (49, 24)
    };
    const Case cases[] = {
        {"shipped Velmora.png", std::string(shipped.begin(), shipped.end()), 98, 255},
        {"opaque 98 x 49", Png(98, 49, [](int, int) { return Blue(255); }), 98, 255},
        {"just enough half-opaque pixels",
         Png(98, 49, [](int x, int y) { return InMiddleBlock(x, y, kMinPressablePixels) ? Blue(kMinPressableAlpha) : 0u; }),
         98, kMinPressableAlpha},
        {"opaque, larger than the window", Png(200, 100, [](int, int) { return Blue(255); }), 200, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.picture.empty());
        InFolderWithPicture(&c.picture, [&c] {
            HWND window = OpenFloatingWindow();
            ASSERT_NE(window, nullptr);
            EXPECT_TRUE(IsWindowVisible(window));
            // Layered and drawn from the picture, not the plain box.
            EXPECT_TRUE(Layered(window));
            EXPECT_EQ(FloatingWindow().Skin().Width(), c.width);
            EXPECT_EQ(testing_support::BackgroundPixel(FloatingWindow(), 49, 24) >> 24, c.middleAlpha);
            // Nothing is painted over the picture: its corner keeps the picture's own alpha.
            EXPECT_EQ(testing_support::BackgroundPixel(FloatingWindow(), 0, 0) >> 24,
                      FloatingWindow().Skin().Pixel(0, 0) >> 24);
            RECT rect{};
            GetWindowRect(window, &rect);
            EXPECT_EQ(rect.right - rect.left, 98);
            EXPECT_EQ(rect.bottom - rect.top, 49);
            const OpenedMenu menu = MenuOpenedByRightPress(window);
            EXPECT_EQ(menu.items, 5);
            EXPECT_EQ(menu.first, "显示界面");
            DestroyWindow(window);
        });
    }
}

namespace {

void PumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

std::string Describe(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

enum class Minimise { kNo, kByItsButton, kByRunGame };
enum class Close { kNo, kFromTheTaskbar, kByMessage };

// Minimises the main window as the user does: its minimise button, whose
// command comes back through the message queue, or 运行游戏.
void MinimiseMainWindow(HWND main, Minimise way) {
    if (way == Minimise::kByItsButton) {
        for (const auto& button : MainWindow().CaptionButtons()) {
            if (button->Kind() != ui::kButtonMinimize) continue;
            testing_support::LeftClickCentre(main, button->Bounds());
            EXPECT_TRUE(testing_support::WaitUntil([main] {
                PumpMessages();
                return IsIconic(main) != FALSE;
            }, 10000));
            return;
        }
        ADD_FAILURE() << "the main window has no minimise button";
    } else if (way == Minimise::kByRunGame) {
        RunLiveGame();  // minimises the window even when the launcher does not start
    }
}

}  // namespace

TEST_F(FloatingWindowTest, ShowMainWindowBringsTheWindowBackWhereItWas) {
    // The start window builds the whole main window on the program's objects.
    if (!GlobalObjectsExist()) InitGlobals();
    HWND main = CreateStartWindow();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(IsWindowVisible(main));
    // A game folder without launchers: 运行游戏 starts nothing there, but minimises all the same.
    testing_support::ScratchFolder game("restore_game");
    testing_support::RegistryPathValue live(kLiveServerKey, game.Path());
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        const char* name;
        Minimise minimise;
        Close close;
    };
    const Case cases[] = {
        {"closed (hidden)", Minimise::kNo, Close::kByMessage},
        {"minimised by its button", Minimise::kByItsButton, Close::kNo},
        {"minimised by 运行游戏", Minimise::kByRunGame, Close::kNo},
        {"minimised by its button, closed from the taskbar", Minimise::kByItsButton, Close::kFromTheTaskbar},
        {"minimised by its button, closed", Minimise::kByItsButton, Close::kByMessage},
        {"minimised by 运行游戏, closed from the taskbar", Minimise::kByRunGame, Close::kFromTheTaskbar},
        {"minimised by 运行游戏, closed", Minimise::kByRunGame, Close::kByMessage},
    };
    int step = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A place of its own each time, so that one kept from an earlier case cannot pass for it.
        ++step;
        ASSERT_TRUE(SetWindowPos(main, nullptr, 40 + 30 * step, 30 + 20 * step, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
        RECT before{};
        GetWindowRect(main, &before);
        ASSERT_EQ(before.left, 40 + 30 * step);

        MinimiseMainWindow(main, c.minimise);
        ASSERT_EQ(IsIconic(main) != FALSE, c.minimise != Minimise::kNo);
        if (c.minimise != Minimise::kNo) {
            // Minimised, the window goes just below the screen, flush with its right edge.
            RECT minimised{};
            GetWindowRect(main, &minimised);
            EXPECT_EQ(minimised.top, screenHeight) << Describe(minimised);
            EXPECT_EQ(minimised.right, screenWidth) << Describe(minimised);
        }
        if (c.close == Close::kFromTheTaskbar) SendMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
        if (c.close == Close::kByMessage) SendMessageA(main, WM_CLOSE, 0, 0);
        PumpMessages();
        ASSERT_EQ(IsWindowVisible(main) != FALSE, c.close == Close::kNo) << "closing only hides it";
        if (c.minimise != Minimise::kNo && c.close != Close::kNo) {
            // No close animation of a minimised window: its layered frames would come back at the minimised size.
            EXPECT_FALSE(Layered(main));
        }

        // 显示界面, twice: the second changes nothing.
        for (int time = 1; time <= 2; ++time) {
            SCOPED_TRACE("显示界面 #" + std::to_string(time));
            RunFloatingMenuCommand(kCmdShowMainWindow);
            PumpMessages();
            EXPECT_TRUE(IsWindowVisible(main));
            EXPECT_FALSE(IsIconic(main));
            RECT after{};
            GetWindowRect(main, &after);
            EXPECT_TRUE(EqualRect(&after, &before)) << Describe(after) << " instead of " << Describe(before);
        }
    }
    DestroyWindow(main);
}

namespace {

void LogExit() {
    HANDLE file = CreateFileA(testing_support::BesideExecutable("floating_exit.log").c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, 0, nullptr);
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
    const std::string log = testing_support::BesideExecutable("floating_exit.log");
    DeleteFileA(log.c_str());
    auto run = testing_support::RunChild("ExitFromTheFloatingMenu");
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(testing_support::ReadWholeFile(log), "exit routine");
}
