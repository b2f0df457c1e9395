#pragma once

#include "runtime/ansi_text.h"

namespace rt {

// Folder of the running executable, without a trailing "\" except at a
// drive root ("C:\").
AnsiText ProgramFolder();
// Makes that folder the current directory, as the program's start-up always has.
bool EnterProgramFolder();

}  // namespace rt
