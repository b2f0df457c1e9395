// Stands in for a game launcher in tests: writes "command_line.txt" beside
// itself, holding the command line it was given, then "launched.txt", holding
// its own path, and ends.
#include <windows.h>

#include <string>

namespace {

bool WriteBeside(const std::string& self, const char* name, const std::string& content) {
    const std::string path = self.substr(0, self.rfind('\\') + 1) + name;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(file);
    return true;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string self(path, length);
    // The command line first: a test that sees "launched.txt" finds both.
    if (!WriteBeside(self, "command_line.txt", GetCommandLineA())) return 1;
    return WriteBeside(self, "launched.txt", self) ? 0 : 1;
}
