// Runs scenarios in a child copy of the test executable, for behaviour that
// ends the process (fatal errors, the program's orderly end).
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace testing_support {

using ChildScenario = int (*)();

// Registers a scenario that `RunChild` can start by name.
bool RegisterChildScenario(const char* name, ChildScenario scenario);

// When the process was started as a child, runs its scenario and never returns.
void RunChildScenarioIfRequested(int argc, char** argv);

struct ChildRun {
    DWORD exitCode = 0;
    bool timedOut = false;
};

// Starts `program` (or this executable when empty) with `arguments`. `whileRunning`
// gets the process while it runs; the call then waits for it to end.
ChildRun RunProcess(const std::string& program, const std::string& arguments,
                    const std::function<void(const PROCESS_INFORMATION&)>& whileRunning = {},
                    DWORD timeoutMs = 60000);
ChildRun RunChild(const std::string& scenario,
                  const std::function<void(const PROCESS_INFORMATION&)>& whileRunning = {},
                  DWORD timeoutMs = 60000);

// Which of the process's windows count when looking for its box.
enum class BoxWindows { kAny, kVisibleOnly };

// A run during which the process showed a system message box ("#32770"): its
// text was read and the box answered with OK.
struct BoxedRun : ChildRun {
    bool sawBox = false;
    std::string boxText;
};

// Starts `program` (or this executable when empty) with `arguments`, waits for
// its message box titled `title`, reads the box's text, answers OK and waits
// for the process to end (a process that shows no box is waited for as well).
BoxedRun RunAndAnswerBox(const std::string& program, const std::string& arguments, const char* title,
                         BoxWindows windows = BoxWindows::kAny);
// The same for a child scenario of this executable, such as one that ends in
// the fatal-error box.
BoxedRun RunChildAndAnswerBox(const std::string& scenario, const char* title);

// First visible-or-not top-level window of `processId` with the given class
// (or any when null) and title (or any when null), waiting up to `timeoutMs`.
HWND WaitForProcessWindow(DWORD processId, const char* className, const char* title, DWORD timeoutMs = 20000);
// The same, visible windows only (a program may own hidden ones first, and an old
// box may linger hidden while it goes).
HWND WaitForVisibleProcessWindow(DWORD processId, const char* className, const char* title,
                                 DWORD timeoutMs = 20000);

std::string ThisExecutable();
std::string ExecutableFolder();
// A file in this executable's folder (the program's files, logs that child processes leave).
std::string BesideExecutable(const std::string& name);

}  // namespace testing_support

#define SKV_CHILD_SCENARIO(name)                                                               \
    static int name();                                                                         \
    static const bool name##_registered = ::testing_support::RegisterChildScenario(#name, name); \
    static int name()
