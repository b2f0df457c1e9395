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

// First visible-or-not top-level window of `processId` with the given class
// (or any when null) and title (or any when null), waiting up to `timeoutMs`.
HWND WaitForProcessWindow(DWORD processId, const char* className, const char* title, DWORD timeoutMs = 20000);
// The same, visible windows only (a program may own hidden ones first, and an old
// box may linger hidden while it goes).
HWND WaitForVisibleProcessWindow(DWORD processId, const char* className, const char* title,
                                 DWORD timeoutMs = 20000);

std::string ThisExecutable();
std::string ExecutableFolder();

}  // namespace testing_support

#define SKV_CHILD_SCENARIO(name)                                                               \
    static int name();                                                                         \
    static const bool name##_registered = ::testing_support::RegisterChildScenario(#name, name); \
    static int name()
