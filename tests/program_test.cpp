// The program as a user starts it, and its start-up pieces in a child process.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "app/program_entry.h"
#include "app/start_window.h"
#include "runtime/message_loop.h"
#include "tests/support/child_process.h"
#include "tests/support/version_info.h"
#include "tests/support/wine_files.h"
#include "ui/records.h"
#include "ui/toolkit_start.h"
#include "ui/ui_image.h"

using testing_support::RunChild;
using testing_support::RunProcess;
using testing_support::WaitForProcessWindow;

namespace {

std::string SkelvaneExe() { return testing_support::BesideExecutable("Skelvane.exe"); }
// The child scenario appends its observations here. The test deletes the file before each run, so
// the read sees only that run's lines.
std::string LogPath() { return testing_support::BesideExecutable("program_end.log"); }

void AppendLog(const std::string& line) { testing_support::AppendLine(LogPath(), line); }

HWND g_window = nullptr;

// A one-shot timer callback. It logs the start window's rectangle and visibility, whether the
// toolkit's caption sprite and default font exist, and the window's state after a close. Then it
// ends the program through ExitWithCode.
VOID CALLBACK ObserveThenEnd(HWND, UINT, UINT_PTR id, DWORD) {
    // The timer is killed first, so the callback runs only once even if later steps take longer
    // than the 200 ms period.
    KillTimer(nullptr, id);
    g_window = skelvane::StartWindow();
    RECT rect{};
    GetWindowRect(g_window, &rect);
    AppendLog("window " + std::to_string(rect.left) + "," + std::to_string(rect.top) + " " +
              std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top) +
              " visible=" + std::to_string(IsWindowVisible(g_window) ? 1 : 0));
    AppendLog(std::string("toolkit sprite=") + (ui::CaptionSprite().Handle() ? "1" : "0") +
              " font=" + (ui::DefaultFont ? "1" : "0"));
    // SendMessageA rather than PostMessageA, so the close is handled before the next line reads
    // whether the window is alive and visible.
    SendMessageA(g_window, WM_CLOSE, 0, 0);
    AppendLog(std::string("after close alive=") + (IsWindow(g_window) ? "1" : "0") +
              " visible=" + (IsWindowVisible(g_window) ? "1" : "0"));
    // The child's exit code comes from here. If ProgramEntry returned 0 instead, the scenario
    // would return 40, so the expected code 0 shows that this path ended the process.
    skelvane::ExitWithCode(0);
}

}  // namespace

// ProgramEntry with the real start-up; a timer looks at the window and ends in order.
SKV_CHILD_SCENARIO(ProgramStartsAndEnds) {
    // A thread timer with no window. It fires only once ProgramEntry's message loop is dispatching
    // messages, about 200 ms after start.
    SetTimer(nullptr, 0, 200, ObserveThenEnd);
    return skelvane::ProgramEntry() + 40;  // not reached: the end leaves with its own code
}

// The three lines must appear exactly and in this order. That shows the timer ran once, saw the
// window at 50,50 sized 698x420, and found the window still alive but hidden after the close.
TEST(ProgramEntry, StartsTheWindowAndEndsWithCodeZero) {
    DeleteFileA(LogPath().c_str());
    auto run = RunChild("ProgramStartsAndEnds");
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(testing_support::ReadWholeFile(LogPath()),
              "window 50,50 698x420 visible=1\n"
              "toolkit sprite=1 font=1\n"
              "after close alive=1 visible=0\n");
}

TEST(StartWindowStores, Semantics) {
    skelvane::StartWindowStores stores;
    EXPECT_EQ(stores.topmostStateFlag, "开启");
    stores.officialNameLookup.Append("sprite.NPK");
    stores.officialNameLookup.Append("sprite_a.NPK");
    // FindIgnoreCase returns a zero-based index and compares whole names ignoring case. The name
    // without its extension finds nothing (-1), and At past the end gives an empty string.
    EXPECT_EQ(stores.officialNameLookup.FindIgnoreCase("SPRITE_A.npk"), 1);
    EXPECT_EQ(stores.officialNameLookup.FindIgnoreCase("sprite_a"), -1);
    EXPECT_EQ(stores.officialNameLookup.At(0), "sprite.NPK");
    EXPECT_EQ(stores.officialNameLookup.At(5), "");
    stores.officialNameLookup.Clear();
    EXPECT_EQ(stores.officialNameLookup.Count(), 0);
}

TEST(SkelvaneExe, OpensItsStartWindowAndHidesOnClose) {
    auto run = RunProcess(SkelvaneExe(), "", [](const PROCESS_INFORMATION& process) {
        HWND window = WaitForProcessWindow(process.dwProcessId, nullptr, " Skelvane v1.01.2");
        ASSERT_NE(window, nullptr);
        // The window can be found before it is shown, so visibility is polled up to 100 times 50
        // ms, about five seconds.
        for (int i = 0; i < 100 && !IsWindowVisible(window); ++i) Sleep(50);
        EXPECT_TRUE(IsWindowVisible(window));
        RECT rect{};
        GetWindowRect(window, &rect);
        EXPECT_EQ(rect.left, 50);
        EXPECT_EQ(rect.top, 50);
        EXPECT_EQ(rect.right - rect.left, 698);
        EXPECT_EQ(rect.bottom - rect.top, 420);
        // A close request only hides it; the program keeps running.
        SendMessageA(window, WM_CLOSE, 0, 0);
        EXPECT_TRUE(IsWindow(window));
        EXPECT_FALSE(IsWindowVisible(window));
        // A 300 ms wait that times out shows the process is still running after the close.
        EXPECT_EQ(WaitForSingleObject(process.hProcess, 300), static_cast<DWORD>(WAIT_TIMEOUT));
        // Code 77 marks the end as the test's own, which is what run.exitCode is checked against.
        TerminateProcess(process.hProcess, 77);
    });
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 77u);
}

// The application manifest: common controls 6, the supported Windows versions, asInvoker.
TEST(SkelvaneExe, ManifestResource) {
    HMODULE exe = LoadLibraryExA(SkelvaneExe().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(exe, nullptr);
    HRSRC found = FindResourceA(exe, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));  // RT_MANIFEST, id 1
    ASSERT_NE(found, nullptr);
    HGLOBAL loaded = LoadResource(exe, found);
    const auto* bytes = static_cast<const char*>(LockResource(loaded));
    ASSERT_NE(bytes, nullptr);
    // Resource bytes have no terminator, so the length comes from SizeofResource. They are copied
    // before FreeLibrary, because the pointer refers into the loaded module.
    const std::string manifest(bytes, SizeofResource(exe, found));
    FreeLibrary(exe);
    const char* required[] = {
        "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
        "publicKeyToken=\"6595b64144ccf1df\"",
        "level=\"asInvoker\"",
        "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // 7
        "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // 8
        "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // 8.1
        "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // 10 and 11
    };
    // Each fragment is looked for as a substring; the streamed text names any fragment that is
    // missing.
    for (const char* text : required) EXPECT_NE(manifest.find(text), std::string::npos) << text;
}

TEST(SkelvaneExe, VersionResource) {
    const auto info = testing_support::ReadVersionInfo(SkelvaneExe());
    EXPECT_EQ(info.fileVersion, "1.0.1.2");
    EXPECT_EQ(info.productVersion, "1.0.1.2");
    EXPECT_EQ(info.productName, "Quadvane v1.01.2");
    EXPECT_EQ(info.fileDescription, "Offvane");
    EXPECT_EQ(info.companyName, "Velmora");
}
