/*
 * Lets a test executable rerun itself as a child that runs one named scenario and exits with its
 * result, and lets the parent drive such children. Scenarios register by name during static
 * initialisation into a function-local map, so registration does not depend on the order in which
 * files are initialised. The child's main must call RunChildScenarioIfRequested early so that a
 * "--child=" argument picks the scenario. RunProcess starts the process, hands it to a callback
 * while it runs, then waits for it. RunAndAnswerBox uses that callback to find a message box by
 * enumerating windows and to press OK.
 */
#include "tests/support/child_process.h"

#include <map>
#include <string_view>

namespace testing_support {
namespace {

std::map<std::string, ChildScenario>& Scenarios() {
    static std::map<std::string, ChildScenario> scenarios;
    return scenarios;
}

constexpr std::string_view kChildFlag = "--child=";

struct WindowSearch {
    DWORD processId;
    const char* className;
    const char* title;
    bool visibleOnly;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    // Returning TRUE keeps EnumWindows going. A window of another process is passed over, and so
    // is a hidden one when only visible windows count.
    if (pid != search->processId || (search->visibleOnly && !IsWindowVisible(window))) return TRUE;
    char buffer[256] = {};
    if (search->className) {
        GetClassNameA(window, buffer, sizeof buffer);
        if (std::string_view(buffer) != search->className) return TRUE;
    }
    if (search->title) {
        GetWindowTextA(window, buffer, sizeof buffer);
        if (std::string_view(buffer) != search->title) return TRUE;
    }
    search->found = window;
    // FALSE stops the enumeration at the first match, so found holds the first matching window in
    // EnumWindows order.
    return FALSE;
}

}  // namespace

bool RegisterChildScenario(const char* name, ChildScenario scenario) {
    // A second registration under the same name replaces the first.
    Scenarios()[name] = scenario;
    return true;
}

void RunChildScenarioIfRequested(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.substr(0, kChildFlag.size()) != kChildFlag) continue;
        auto it = Scenarios().find(std::string(arg.substr(kChildFlag.size())));
        // Only the first --child= argument is used. An unknown name ends the process with exit
        // code 99; otherwise the scenario's return value becomes the exit code.
        ExitProcess(it == Scenarios().end() ? 99u : static_cast<UINT>(it->second()));
    }
}

std::string ThisExecutable() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

std::string ExecutableFolder() {
    std::string path = ThisExecutable();
    // Everything before the last backslash: a\b\t.exe gives a\b.
    return path.substr(0, path.find_last_of('\\'));
}

std::string BesideExecutable(const std::string& name) { return ExecutableFolder() + "\\" + name; }

ChildRun RunProcess(const std::string& program, const std::string& arguments,
                    const std::function<void(const PROCESS_INFORMATION&)>& whileRunning, DWORD timeoutMs) {
    const std::string exe = program.empty() ? ThisExecutable() : program;
    // The executable path is quoted as the first token so that a path with spaces stays one
    // argument. commandLine is passed as a writable buffer because CreateProcessA may modify it.
    std::string commandLine = "\"" + exe + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ChildRun run;
    if (!CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        // A failed start returns at once with this fixed exit code and timedOut false, and
        // whileRunning is never called.
        run.exitCode = 0xDEADu;
        return run;
    }
    if (whileRunning) whileRunning(process);
    // The timeout counts from when whileRunning returns. On timeout the process is terminated and
    // given up to 5 s to end before its exit code is read.
    if (WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_TIMEOUT) {
        run.timedOut = true;
        TerminateProcess(process.hProcess, 0xBADu);
        WaitForSingleObject(process.hProcess, 5000);
    }
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return run;
}

ChildRun RunChild(const std::string& scenario,
                  const std::function<void(const PROCESS_INFORMATION&)>& whileRunning, DWORD timeoutMs) {
    return RunProcess({}, std::string(kChildFlag) + scenario, whileRunning, timeoutMs);
}

namespace {

HWND WaitForWindow(DWORD processId, const char* className, const char* title, bool visibleOnly, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    do {
        WindowSearch search{processId, className, title, visibleOnly, nullptr};
        EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found) return search.found;
        Sleep(50);
    } while (GetTickCount() - start < timeoutMs);
    return nullptr;
}

}  // namespace

HWND WaitForProcessWindow(DWORD processId, const char* className, const char* title, DWORD timeoutMs) {
    return WaitForWindow(processId, className, title, false, timeoutMs);
}

HWND WaitForVisibleProcessWindow(DWORD processId, const char* className, const char* title, DWORD timeoutMs) {
    return WaitForWindow(processId, className, title, true, timeoutMs);
}

BoxedRun RunAndAnswerBox(const std::string& program, const std::string& arguments, const char* title,
                         BoxWindows windows) {
    BoxedRun boxed;
    const ChildRun run = RunProcess(program, arguments, [&](const PROCESS_INFORMATION& process) {
        HWND box = windows == BoxWindows::kVisibleOnly
                       ? WaitForVisibleProcessWindow(process.dwProcessId, "#32770", title)
                       : WaitForProcessWindow(process.dwProcessId, "#32770", title);
        // With no box found, the callback just returns and RunProcess still waits for the process
        // to end.
        if (!box) return;
        boxed.sawBox = true;
        char text[512] = {};
        GetDlgItemTextA(box, 0xFFFF, text, sizeof text);  // 0xFFFF: the box's static text
        boxed.boxText = text;
        // Posted rather than sent, so this thread does not block on the child's dialog; IDOK
        // closes the box.
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    });
    // Copies the exit code and timeout flag into the ChildRun base, keeping the sawBox and boxText
    // values the callback set.
    static_cast<ChildRun&>(boxed) = run;
    return boxed;
}

BoxedRun RunChildAndAnswerBox(const std::string& scenario, const char* title) {
    return RunAndAnswerBox({}, std::string(kChildFlag) + scenario, title);
}

}  // namespace testing_support
