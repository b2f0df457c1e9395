#pragma once

#include "runtime/ansi_text.h"

namespace rt {

// Folder of the running executable, without the trailing "\".
AnsiText ProgramFolder();
// Makes that folder the current directory, as the program's start-up always has.
bool EnterProgramFolder();

}  // namespace rt
