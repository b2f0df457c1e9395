/*
 * Holds one routine, and clears it before the call, so every later run does nothing, even one made
 * from inside the routine.
 */
#include "runtime/exit_routine.h"

namespace rt {
namespace {
ExitRoutine g_routine = nullptr;
}

void RegisterExitRoutine(ExitRoutine routine) { g_routine = routine; }

void RunExitRoutine() {
    ExitRoutine routine = g_routine;
    g_routine = nullptr;
    if (routine) routine();
}

}  // namespace rt
