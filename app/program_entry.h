// Start-up and the orderly end of Skelvane.
#pragma once

namespace skelvane {

// The program's own entry: global objects, exit routine, toolkit start, the
// start window and the message loop. Returns 0 when the loop ends.
int ProgramEntry();

void InitGlobals();
void OnProgramExit();
int ApplicationStart();
void ApplicationPrepare();

// Ends the program in order: windows, exit routine, libraries, exit code.
[[noreturn]] void ExitWithCode(int exitCode);

}  // namespace skelvane
