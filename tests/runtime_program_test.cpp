/*
 * Tests the runtime's program life cycle and its helpers for the program folder. Scenarios that
 * end the process or show a fatal box run in a child process. The orderly-end scenario writes one
 * line per event to a log beside the executable, and the parent compares the whole log. Other
 * tests cover the exit routine, lazy loading of foreign functions, fatal error text, the
 * pending-message pump, and finding folders in ANSI paths where a double-byte trail byte may equal
 * "\" or ":".
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "runtime/exit_routine.h"
#include "runtime/fatal.h"
#include "runtime/foreign_function.h"
#include "runtime/message_loop.h"
#include "runtime/module_folder.h"
#include "runtime/program_folder.h"
#include "runtime/window_template.h"
#include "tests/support/child_process.h"
#include "tests/support/wine_files.h"

using testing_support::RunChild;

namespace {

const char kCorvel[] = "Corvel.dll";
const char kCorvelExport[] = "\xBA\xCB\xB6\xD4\x49\x32\xCE\xC4\xBC\xFE\xC1\xD0\xB1\xED";

// The child and the parent are separate processes, so they share results through this file; the
// parent deletes it before each run.
std::string LogPath() { return testing_support::BesideExecutable("runtime_end_order.log"); }

void AppendLog(const std::string& line) { testing_support::AppendLine(LogPath(), line); }

// Set when the window is created, so the exit routine can later ask whether that window still
// exists.
HWND g_window = nullptr;

// The log expects 0 here, so the window is only shown after onCreated returns.
void LogCreated(HWND window) { g_window = window; AppendLog("created visible=" + std::to_string(IsWindowVisible(window))); }
// Returning false refuses WM_CLOSE, which is why the log records "after-close alive=1".
bool RefuseClose(HWND) { AppendLog("may-close"); return false; }
void LogDestroyed(HWND) { AppendLog("destroyed"); }

void ExitRoutineChecksOrder() {
    // The windows are gone and the library by name is still loaded.
    AppendLog(std::string("exit-routine window-alive=") + (IsWindow(g_window) ? "1" : "0") +
              " corvel-loaded=" + (GetModuleHandleA(kCorvel) ? "1" : "0"));
}

// Ends the program from inside the message loop with code 0; the parent expects 0, not the
// scenario's 5.
VOID CALLBACK EndFromTimer(HWND, UINT, UINT_PTR, DWORD) { rt::EndProgram(0); }

rt::WindowTemplate OrderTemplate() {
    rt::WindowTemplate description;
    description.title = "runtime order";
    description.left = 10;
    description.top = 20;
    description.width = 200;
    description.height = 120;
    description.onCreated = LogCreated;
    description.onMayClose = RefuseClose;
    description.onDestroyed = LogDestroyed;
    return description;
}

}  // namespace

SKV_CHILD_SCENARIO(OrderlyEnd) {
    rt::RegisterExitRoutine(ExitRoutineChecksOrder);
    static const rt::WindowTemplate description = OrderTemplate();
    HWND window = rt::CreateFromTemplate(description);
    AppendLog(std::string("shown=") + (IsWindowVisible(window) ? "1" : "0"));
    // SendMessageA runs the close handling before it returns, so the refusal is logged before the
    // next line.
    SendMessageA(window, WM_CLOSE, 0, 0);
    AppendLog(std::string("after-close alive=") + (IsWindow(window) ? "1" : "0"));
    // Calling the function through As loads the library on that first use; the export name is a
    // raw byte string passed through unchanged.
    rt::ForeignFunction list(kCorvel, kCorvelExport);
    auto fn = list.As<const char* (*)()>();
    // Only the first 10 bytes are logged; the parent expects "sprite.NPK".
    AppendLog(std::string("corvel-first=") + std::string(fn()).substr(0, 10));
    // A thread timer without a window; its callback runs when RunMessageLoop dispatches WM_TIMER
    // after 50 ms.
    SetTimer(nullptr, 0, 50, EndFromTimer);
    rt::RunMessageLoop();
    return 5;  // not reached: the end leaves with its own code
}

// The expected order is: windows destroyed first, then the exit routine (window gone, library
// still loaded), then the libraries released, and finally the process leaves with EndProgram's
// code.
TEST(ProgramEnd, WindowsThenExitRoutineThenLibrariesThenCode) {
    DeleteFileA(LogPath().c_str());
    auto run = RunChild("OrderlyEnd");
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(testing_support::ReadWholeFile(LogPath()),
              "created visible=0\n"
              "shown=1\n"
              "may-close\n"
              "after-close alive=1\n"
              "corvel-first=sprite.NPK\n"
              "destroyed\n"
              "exit-routine window-alive=0 corvel-loaded=1\n");
}

TEST(ExitRoutine, RunsOnceOnly) {
    // The lambda captures nothing, so the counter is static so that the lambda can reach it.
    static int calls = 0;
    rt::RegisterExitRoutine([] { ++calls; });
    rt::RunExitRoutine();
    rt::RunExitRoutine();
    EXPECT_EQ(calls, 1);
}

TEST(ForeignFunction, LoadsFromProgramFolderOnFirstUseAndReleases) {
    // This process must not have the library loaded yet; the other tests that load it do so in
    // child processes or free it again.
    ASSERT_EQ(GetModuleHandleA(kCorvel), nullptr);
    rt::ForeignFunction list(kCorvel, kCorvelExport);
    EXPECT_FALSE(list.IsResolved());
    const char* text = list.As<const char* (*)()>()();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text, 10), "sprite.NPK");
    HMODULE module = GetModuleHandleA(kCorvel);
    ASSERT_NE(module, nullptr);
    char path[MAX_PATH] = {};
    GetModuleFileNameA(module, path, MAX_PATH);
    // The library is taken from ProgramFolder() rather than from elsewhere on the search path.
    EXPECT_EQ(std::string(path), rt::ProgramFolder() + "\\Corvel.dll");
    // Releasing unloads the module and clears the resolved address, so a later call would load it
    // again.
    rt::ReleaseForeignLibraries();
    EXPECT_EQ(GetModuleHandleA(kCorvel), nullptr);
    EXPECT_FALSE(list.IsResolved());
}

SKV_CHILD_SCENARIO(MissingLibrary) {
    rt::ForeignFunction fn("Skv_NoSuchLibrary.dll", "Anything");
    fn.Address();
    return 0;
}

SKV_CHILD_SCENARIO(MissingExport) {
    rt::ForeignFunction fn(kCorvel, "NoSuchExport");
    fn.Address();
    return 0;
}

TEST(ForeignFunction, MissingLibraryOrExportIsFatal) {
    for (const char* scenario : {"MissingLibrary", "MissingExport"}) {
        const auto run = testing_support::RunChildAndAnswerBox(scenario, "错误");
        EXPECT_EQ(static_cast<int>(run.exitCode), -1) << scenario;
        // The box text must begin with the header, a blank line and the label, followed by the
        // message.
        EXPECT_EQ(run.boxText.rfind("运行时出错!\r\n\r\n错误信息：", 0), 0u) << scenario << ": " << run.boxText;
    }
}

TEST(FatalError, TextLayout) {
    EXPECT_EQ(rt::FatalErrorText("载入启动窗口失败"), "运行时出错!\r\n\r\n错误信息：载入启动窗口失败");
}

// When ProcessPendingMessages meets WM_QUIT it returns false and leaves a quit with the same code
// in the queue for the outer loop; once the queue is empty it returns true.
TEST(MessageLoop, PendingMessagesKeepAQuitForTheOuterLoop) {
    PostQuitMessage(3);
    EXPECT_FALSE(rt::ProcessPendingMessages());
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_TRUE(rt::ProcessPendingMessages());
}

TEST(ProgramFolder, IsTheExecutablesFolder) {
    EXPECT_EQ(rt::ProgramFolder(), testing_support::ExecutableFolder());
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previous);
    SetCurrentDirectoryA("C:\\");
    ASSERT_TRUE(rt::EnterProgramFolder());
    char now[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, now);
    EXPECT_EQ(std::string(now), rt::ProgramFolder());
    SetCurrentDirectoryA(previous);
}

TEST(ProgramFolder, FolderOfPathInTable) {
    struct Case {
        const char* path;
        const char* folder;
    } const cases[] = {
        {"C:\\game\\Skelvane.exe", "C:\\game"},
        {"C:\\Skelvane.exe", "C:\\"},                   // a drive root keeps its "\"
        {"D:\\", "D:\\"},
        {"\\\\?\\C:\\Skelvane.exe", "\\\\?\\C:\\"},
        {"\\\\server\\share\\Skelvane.exe", "\\\\server\\share"},
        {"\\Skelvane.exe", "\\"},
        {"C:\\\xD4\x5C.exe", "C:\\"},              // the "\" inside "診" is no separator
        {"C:\\\xD4\x5C\\a.exe", "C:\\\xD4\x5C"},
        {"C:\\a\x81:\\b.exe", "C:\\a\x81:"},         // ":" as a trail byte is no drive colon
        {"Skelvane.exe", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(rt::FolderOfPath(c.path), c.folder) << c.path;
    // A 300-byte folder name goes past MAX_PATH; FolderOfPath must still return it whole.
    const std::string deep = "C:\\" + std::string(300, 'd') + "\\Skelvane.exe";
    EXPECT_EQ(rt::FolderOfPath(deep), "C:\\" + std::string(300, 'd'));
}

TEST(ProgramFolder, PathInFolderAddsOneSeparator) {
    EXPECT_EQ(rt::PathInFolder("C:\\game", "Corvel.dll"), "C:\\game\\Corvel.dll");
    EXPECT_EQ(rt::PathInFolder("C:\\", "Corvel.dll"), "C:\\Corvel.dll");
    EXPECT_EQ(rt::PathInFolder("C:\\\xD4\x5C", "Corvel.dll"), "C:\\\xD4\x5C\\Corvel.dll");
}

namespace {

std::string CurrentFolder() {
    // Called with size 0, GetCurrentDirectoryA returns the size including the terminator; the
    // second call returns the length without it, so resize drops the extra byte.
    std::string folder(GetCurrentDirectoryA(0, nullptr), '\0');
    folder.resize(GetCurrentDirectoryA(static_cast<DWORD>(folder.size()), folder.data()));
    return folder;
}

const char kExpectedFolder[] = "SKV_EXPECTED_FOLDER";
// Each fault is one bit, so any mix of them stays below 16.
enum FolderFault : DWORD { kRuntimeFolder = 1, kRuntimeEnter = 2, kCorvelEnter = 4, kCorvelMissing = 8 };

// Runs in a copy of this executable that lies, with Corvel.dll, in the folder that
// the environment names; every wrong result sets one bit of the exit code.
SKV_CHILD_SCENARIO(FolderChecks) {
    char expected[1024] = {};
    // If the variable is not set, expected stays empty and the folder checks fail.
    GetEnvironmentVariableA(kExpectedFolder, expected, sizeof expected);
    DWORD faults = 0;
    if (rt::ProgramFolder() != expected) faults |= kRuntimeFolder;
    SetCurrentDirectoryA("C:\\windows");
    if (!rt::EnterProgramFolder() || CurrentFolder() != expected) faults |= kRuntimeEnter;
    // Loading the library enters the host program's folder again.
    SetCurrentDirectoryA("C:\\windows");
    HMODULE corvel = LoadLibraryA("Corvel.dll");
    // The bare name must resolve to the copy in the program's folder; the enter check only runs
    // when the right module was loaded.
    if (!corvel || rt::ModuleFileName(corvel) != rt::PathInFolder(expected, "Corvel.dll")) faults |= kCorvelMissing;
    else if (CurrentFolder() != expected) faults |= kCorvelEnter;
    return static_cast<int>(faults);
}

// Copies this executable (as `exeName`) and Corvel.dll into `folder`, runs the
// folder checks there and removes the copies again.
DWORD RunFolderChecksIn(const std::string& folder, const std::string& exeName) {
    const std::string exe = rt::PathInFolder(folder, exeName), dll = rt::PathInFolder(folder, "Corvel.dll");
    const bool copied = CopyFileA(testing_support::ThisExecutable().c_str(), exe.c_str(), FALSE) &&
                        CopyFileA(testing_support::BesideExecutable("Corvel.dll").c_str(), dll.c_str(), FALSE);
    SetEnvironmentVariableA(kExpectedFolder, folder.c_str());
    // A failed copy gives a made-up exit code of 0xC0, and a timeout gives 0xBAD. Both are 16 or
    // more, so ExpectNoFolderFault reports that the checks did not run.
    const auto run = copied ? testing_support::RunProcess(exe, "--child=FolderChecks") : testing_support::ChildRun{0xC0u, false};
    // Passing nullptr removes the variable again, so later child runs do not inherit it.
    SetEnvironmentVariableA(kExpectedFolder, nullptr);
    DeleteFileA(exe.c_str());
    DeleteFileA(dll.c_str());
    return run.timedOut ? 0xBADu : run.exitCode;
}

void ExpectNoFolderFault(DWORD faults) {
    // Any value of 16 or more is not a fault mask, so checking its bits would mean nothing.
    ASSERT_LT(faults, 16u) << "the checks did not run: " << faults;
    EXPECT_FALSE(faults & kRuntimeFolder) << "runtime: ProgramFolder";
    EXPECT_FALSE(faults & kRuntimeEnter) << "runtime: EnterProgramFolder";
    EXPECT_FALSE(faults & kCorvelMissing) << "Corvel.dll not loaded from the program's folder";
    EXPECT_FALSE(faults & kCorvelEnter) << "Corvel.dll: entering the host program's folder";
}

}  // namespace

TEST(ProgramFolder, ExecutableAtADriveRoot) {
    // At a drive root the folder is "C:\" with its separator kept, and PathInFolder must not add a
    // second one.
    ExpectNoFolderFault(RunFolderChecksIn("C:\\", "skv_root_runtime_tests.exe"));
}

TEST(ProgramFolder, ModulePathLongerThan260Bytes) {
    // Wine starts no program from such a path, but it loads a library from one:
    // the whole path comes back, not one cut at MAX_PATH bytes.
    testing_support::ScratchFolder folder("long_path");
    // A 240-byte file name inside the scratch folder pushes the full path past MAX_PATH, as the
    // next assertion checks.
    const std::string dll = rt::PathInFolder(folder.Path(), std::string(240, 'x') + ".dll");
    ASSERT_GT(dll.size(), static_cast<size_t>(MAX_PATH));
    ASSERT_TRUE(CopyFileA(testing_support::BesideExecutable("Corvel.dll").c_str(), dll.c_str(), FALSE));
    const std::string before = CurrentFolder();
    // The ANSI call refuses the long name; the wide one takes it.
    std::wstring wide(dll.begin(), dll.end());  // the scratch path is plain ASCII
    HMODULE module = LoadLibraryW((L"\\\\?\\" + wide).c_str());
    ASSERT_NE(module, nullptr) << GetLastError();
    // The module name must come back as the plain path, without the "\\?\" prefix used to load it.
    EXPECT_EQ(rt::ModuleFileName(module), dll);
    EXPECT_EQ(rt::FolderOfPath(rt::ModuleFileName(module)), folder.Path());
    FreeLibrary(module);
    // Loading the library can change the current folder, so the folder from before the load is put
    // back.
    SetCurrentDirectoryA(before.c_str());
    DeleteFileA(dll.c_str());
}
