// Stands in for a game launcher in tests: writes "launched.txt" beside itself,
// holding its own path, and ends.
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string self(path, length);
    const std::string marker = self.substr(0, self.rfind('\\') + 1) + "launched.txt";
    HANDLE file = CreateFileA(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    WriteFile(file, self.data(), static_cast<DWORD>(self.size()), &written, nullptr);
    CloseHandle(file);
    return 0;
}
