// Skelvane.exe started as a player starts it, on a fixture game folder: a scan
// button clicked at its place, the result box, a deletion through the row menu;
// and the two start-up guards (the game running, a second copy).
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "app/main_window.h"
#include "app/program_entry.h"
#include "app/start_window.h"
#include "tests/support/child_process.h"
#include "tests/support/registry_value.h"
#include "tests/support/wait_until.h"
#include "tests/support/wine_files.h"
#include "ui/message_box.h"
#include "ui/toolkit_start.h"
#include "ui/ui_label.h"
#include "ui/ui_window.h"

using testing_support::Exists;
using testing_support::RunProcess;
using testing_support::ScratchFolder;
using testing_support::WaitUntil;

namespace {

constexpr char kRegistryKey[] = "Software\\Tencent\\DNF";
constexpr char kMainTitle[] = " Skelvane v1.01.2";

std::string BinFile(const char* name) { return testing_support::BesideExecutable(name); }

bool Make(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

// A visible top-level window of the process (an old box may linger hidden while it goes).
HWND WaitForVisible(DWORD pid, const char* className, const char* title, DWORD timeoutMs = 20000) {
    return testing_support::WaitForVisibleProcessWindow(pid, className, title, timeoutMs);
}

bool WaitGone(HWND window) {
    return WaitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); });
}

// The pointer goes there too: the list finds its row under the real pointer.
void Post(HWND window, UINT message, WPARAM wParam, int x, int y) {
    POINT screen{x, y};
    ClientToScreen(window, &screen);
    SetCursorPos(screen.x, screen.y);
    PostMessageA(window, message, wParam, MAKELPARAM(x, y));
}

void Key(HWND window, WPARAM key) {
    PostMessageA(window, WM_KEYDOWN, key, 0);
    PostMessageA(window, WM_KEYUP, key, 0);
}

class ProgramSmoke : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<ScratchFolder>("smoke_game");
        packs = game->Path() + "\\ImagePacks2";
        CreateDirectoryA(packs.c_str(), nullptr);
        // The player's value (the demo folder's, for one) comes back after the test.
        gamePath = std::make_unique<testing_support::RegistryPathValue>(kRegistryKey, game->Path());
    }
    void TearDown() override { gamePath.reset(); }

    std::unique_ptr<testing_support::RegistryPathValue> gamePath;
    std::unique_ptr<ScratchFolder> game;
    std::string packs;
};

TEST_F(ProgramSmoke, ScanAndDeleteThroughTheRowMenu) {
    ASSERT_TRUE(Make(packs + "\\sprite.NPK"));                // official
    ASSERT_TRUE(Make(packs + "\\my_custom_model.NPK"));       // unofficial, the first row: chosen
    ASSERT_TRUE(Make(packs + "\\zz_other_model.NPK"));        // unofficial, the second row: not chosen
    ASSERT_TRUE(Make(packs + "\\sprite_interface2_hud.NPK"));  // official
    bool sawResultBox = false, sawMenu = false, menuClosed = false, sawQuestion = false;
    auto run = RunProcess(BinFile("Skelvane.exe"), "", [&](const PROCESS_INFORMATION& process) {
        struct EndProcess {
            HANDLE process;
            ~EndProcess() { TerminateProcess(process, 77); }
        } end{process.hProcess};
        const DWORD pid = process.dwProcessId;
        HWND window = WaitForVisible(pid, nullptr, kMainTitle);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(testing_support::WaitForMessageLoop(window));
        // 模型类型③ at 165, 387 (72 x 22).
        Post(window, WM_MOUSEMOVE, 0, 201, 398);
        Post(window, WM_LBUTTONDOWN, MK_LBUTTON, 201, 398);
        Post(window, WM_LBUTTONUP, 0, 201, 398);
        HWND box = WaitForVisible(pid, "Skv_Canvas_MsgBox", nullptr);
        sawResultBox = box != nullptr;
        ASSERT_TRUE(sawResultBox);
        Key(box, VK_ESCAPE);
        ASSERT_TRUE(WaitGone(box));
        // A right press on the first row opens the row menu (below the list's
        // header, whose height follows the font: the first place that opens a menu).
        HWND menu = nullptr;
        for (int y = 95; y <= 115 && !menu; y += 5) {
            Post(window, WM_MOUSEMOVE, 0, 100, y);
            Post(window, WM_RBUTTONDOWN, MK_RBUTTON, 100, y);
            menu = WaitForVisible(pid, "#32768", nullptr, 5000);
        }
        sawMenu = menu != nullptr;
        ASSERT_TRUE(sawMenu);
        // The fourth of five items, 逐个清理, chosen from the keyboard: the keys
        // go to the menu's own loop, in order, whenever it reads them.
        for (WPARAM key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}) Key(menu, key);
        HWND question = WaitForVisible(pid, "Skv_Canvas_MsgBox", nullptr);
        sawQuestion = question != nullptr;
        menuClosed = WaitGone(menu);
        EXPECT_TRUE(menuClosed);
        ASSERT_TRUE(sawQuestion);
        // 否 has the focus; Tab moves it to 是, Space presses it.
        Key(question, VK_TAB);
        Key(question, VK_SPACE);
        EXPECT_TRUE(WaitGone(question));
        EXPECT_TRUE(WaitUntil([&] { return !Exists(packs + "\\my_custom_model.NPK"); }));
    });
    EXPECT_FALSE(run.timedOut);
    EXPECT_TRUE(sawQuestion);
    EXPECT_FALSE(Exists(packs + "\\my_custom_model.NPK"));
    EXPECT_TRUE(Exists(packs + "\\zz_other_model.NPK"));
    EXPECT_TRUE(Exists(packs + "\\sprite.NPK"));
    EXPECT_TRUE(Exists(packs + "\\sprite_interface2_hud.NPK"));
}

// The game guard's box as the process that shows it sees it (the toolkit draws
// its text): title and text go to a file, then the box is answered.
std::string GuardBoxLog() { return testing_support::BesideExecutable("game_guard_box.txt"); }

VOID CALLBACK RecordGuardBox(HWND, UINT, UINT_PTR id, DWORD) {
    if (ui::OpenMessageBoxCount() == 0) return;
    HWND box = ui::MessageBoxWindow().Handle();
    if (!box || !IsWindowVisible(box)) return;
    KillTimer(nullptr, id);
    char title[64] = {};
    GetWindowTextA(box, title, sizeof title);
    const std::string record = std::string(title) + "|" + ui::MessageBoxTextLabel().Text();
    HANDLE file = CreateFileA(GuardBoxLog().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
    CloseHandle(file);
    PostMessageA(box, WM_CLOSE, 0, 0);
}

}  // namespace

SKV_CHILD_SCENARIO(StartWhileTheGameRuns) {
    skelvane::InitGlobals();
    ui::ToolkitStart();
    SetTimer(nullptr, 0, 50, RecordGuardBox);
    skelvane::CreateStartWindow();  // the guard ends the program with code 0 once its box is answered
    return 9;
}

namespace {

TEST_F(ProgramSmoke, RefusesToRunWhileTheGameRuns) {
    PROCESS_INFORMATION game{};
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    std::string command = "\"" + BinFile("DNF.exe") + "\"";
    ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &game));
    // The guard looks for the game in the process list.
    ASSERT_TRUE(WaitUntil([] { return skelvane::IsProcessRunning("DNF.exe"); }));
    bool sawBox = false;
    auto run = RunProcess(BinFile("Skelvane.exe"), "", [&](const PROCESS_INFORMATION& process) {
        HWND box = WaitForVisible(process.dwProcessId, "Skv_Canvas_MsgBox", nullptr);
        sawBox = box != nullptr;
        if (box) Key(box, VK_RETURN);
    });
    // The same guard in a process that can read its own box: the exact text.
    DeleteFileA(GuardBoxLog().c_str());
    const auto guarded = testing_support::RunChild("StartWhileTheGameRuns");
    EXPECT_FALSE(guarded.timedOut);
    EXPECT_EQ(guarded.exitCode, 0u);
    EXPECT_EQ(testing_support::ReadWholeFile(GuardBoxLog()), "Velo提示：|游戏正在进行中,无法使用本工具！");
    // The game's process is found by its file name in any letter case.
    EXPECT_TRUE(skelvane::IsProcessRunning("dnf.EXE"));
    EXPECT_FALSE(skelvane::IsProcessRunning("DNF2.exe"));
    TerminateProcess(game.hProcess, 0);
    WaitForSingleObject(game.hProcess, 5000);
    EXPECT_FALSE(skelvane::IsProcessRunning("DNF.exe"));
    CloseHandle(game.hProcess);
    CloseHandle(game.hThread);
    EXPECT_TRUE(sawBox);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0u);
}

TEST_F(ProgramSmoke, SecondCopyIsRefused) {
    std::string text;
    auto first = RunProcess(BinFile("Skelvane.exe"), "", [&](const PROCESS_INFORMATION& one) {
        ASSERT_NE(WaitForVisible(one.dwProcessId, nullptr, kMainTitle), nullptr);
        const auto second = testing_support::RunAndAnswerBox(BinFile("Skelvane.exe"), "", "软件提示",
                                                             testing_support::BoxWindows::kVisibleOnly);
        EXPECT_TRUE(second.sawBox);
        text = second.boxText;
        EXPECT_FALSE(second.timedOut);
        EXPECT_EQ(second.exitCode, 0u);
        TerminateProcess(one.hProcess, 77);
    });
    EXPECT_EQ(first.exitCode, 77u);
    EXPECT_EQ(text, "程序已运行！请勿二次运行！");
}

}  // namespace
