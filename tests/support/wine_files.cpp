/*
 * Makes per-process scratch folders below the temporary folder or a given parent, plus small
 * whole-file helpers for tests. A ScratchFolder's constructor first removes any tree already at
 * its path, then creates the folder, and its destructor removes the whole tree again through the
 * same wide-name recursion. Write builds its path with File; ReadWholeFile, CopyFileTo, Exists and
 * AppendLine work on any path and keep no state. Every helper opens, uses and closes its own
 * handle, so nothing stays open between calls.
 */
#include "tests/support/wine_files.h"

#include <windows.h>

namespace testing_support {
namespace {

// Wide names: a file whose name has no form in the code page goes too.
void RemoveTree(const std::wstring& path) {
    // Deletes depth-first: files and subfolders go before the folder itself, because
    // RemoveDirectoryW fails on a folder that still has entries.
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            // Skipping these two entries keeps the recursion from descending into the folder
            // itself or its parent.
            if (name == L"." || name == L"..") continue;
            const std::wstring full = path + L"\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(full);
            } else {
                // Clearing the attributes first lets read-only files be deleted too.
                SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(full.c_str());
            }
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    // Also reached when the search finds nothing, as for a missing folder; any failure here is
    // ignored.
    RemoveDirectoryW(path.c_str());
}

void RemoveTree(const std::string& path) {
    // With length -1 the count includes the terminating NUL; when conversion fails (0) the buffer
    // gets one NUL and the path ends up empty.
    const int chars = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(chars > 0 ? chars : 1), L'\0');
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), chars);
    // Cuts the string at the NUL that the conversion wrote, so the wide path carries no terminator
    // inside its length.
    wide.resize(wide.find(L'\0'));
    RemoveTree(wide);
}

}  // namespace

namespace {

std::string TempFolder() {
    char temp[MAX_PATH] = {};
    // GetTempPathA's result ends in a backslash, which is dropped so that callers can append
    // "\name" without doubling it.
    GetTempPathA(MAX_PATH, temp);
    std::string folder = temp;
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    return folder;
}

}  // namespace

ScratchFolder::ScratchFolder(const std::string& name) : ScratchFolder(name, TempFolder()) {}

ScratchFolder::ScratchFolder(const std::string& name, const std::string& parent) {
    // The process id keeps processes that use the same name apart: name "icons" in process 1234
    // below C:\Temp gives C:\Temp\skv_icons_1234.
    path_ = parent + "\\skv_" + name + "_" + std::to_string(GetCurrentProcessId());
    // Clears whatever an earlier process with the same id left at this path, so the folder starts
    // empty.
    RemoveTree(path_);
    CreateDirectoryA(path_.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() { RemoveTree(path_); }

bool ScratchFolder::Write(const std::string& name, const std::string& content) const {
    // CREATE_ALWAYS empties an existing file; share mode 0 keeps other openers out while writing.
    HANDLE file = CreateFileA(File(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    BOOL ok = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(file);
    // True only when every byte was written; empty content writes nothing and still succeeds.
    return ok && written == content.size();
}

std::string ReadWholeFile(const std::string& path) {
    // A missing or unopenable file reads as an empty string, just like an empty file.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string content;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) content.append(buffer, got);
    CloseHandle(file);
    return content;
}

// FALSE lets the copy overwrite an existing target.
bool CopyFileTo(const std::string& from, const std::string& to) { return CopyFileA(from.c_str(), to.c_str(), FALSE) != 0; }

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void AppendLine(const std::string& path, const std::string& line) {
    // FILE_APPEND_DATA alone makes each write land at the current end of the file; OPEN_ALWAYS
    // creates it when missing; FILE_SHARE_READ still lets readers open it meanwhile.
    HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

}  // namespace testing_support
