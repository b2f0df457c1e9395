// Process start-up: work from the program's folder, run the program, end in order.
#include <windows.h>

#include "app/program_entry.h"
#include "runtime/program_folder.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    rt::EnterProgramFolder();
    const int code = skelvane::ProgramEntry();
    skelvane::ExitWithCode(code);
}
