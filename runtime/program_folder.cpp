#include "runtime/program_folder.h"

#include <windows.h>

namespace rt {

AnsiText ProgramFolder() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        if (n < path.size()) { path.resize(n); break; }
        path.resize(path.size() * 2);
    }
    int slash = FindTextReverse(path, "\\");
    return slash > 0 ? LeftBytes(path, slash - 1) : AnsiText();
}

bool EnterProgramFolder() {
    AnsiText folder = ProgramFolder();
    return !folder.empty() && SetCurrentDirectoryA(folder.c_str()) != 0;
}

}  // namespace rt
