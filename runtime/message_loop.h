// The program's message loop and its orderly end.
#pragma once

namespace rt {

// Runs until WM_QUIT; returns its exit code.
int RunMessageLoop();

// Handles every message already waiting, then returns. A WM_QUIT taken here is
// posted again so that the outer loop still ends. Returns false when it saw one.
bool ProcessPendingMessages();

// The orderly end: destroy the windows, run the exit routine, release the
// libraries loaded by name, then end the process with `exitCode`.
[[noreturn]] void EndProgram(int exitCode);

}  // namespace rt
