// The program's exit routine: registered once at start-up, run once on every
// orderly end, never on a fatal error.
#pragma once

namespace rt {

using ExitRoutine = void (*)();

void RegisterExitRoutine(ExitRoutine routine);
// Runs the registered routine once; later calls do nothing.
void RunExitRoutine();

}  // namespace rt
