/*
 * Takes the executable's folder from its module path; entering it fails on an empty folder or a
 * refused SetCurrentDirectoryA.
 */
#include "runtime/program_folder.h"

#include <windows.h>

#include "runtime/module_folder.h"

namespace rt {

AnsiText ProgramFolder() { return FolderOfPath(ModuleFileName(nullptr)); }

bool EnterProgramFolder() {
    AnsiText folder = ProgramFolder();
    return !folder.empty() && SetCurrentDirectoryA(folder.c_str()) != 0;
}

}  // namespace rt
