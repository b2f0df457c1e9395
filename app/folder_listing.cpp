/*
 * Finds a folder's archive files and keeps each as a ListedFile that holds both its name on disk
 * and its code-page form. ListArchives widens the folder text and searches for the "*.npk" or
 * "*.npknpk" pattern. It skips directories and names whose real ending differs, and records the
 * folder, the names and the write time. FindHandle closes the search on every return. WideFromAnsi
 * and JoinPath rebuild the full path from the stored folder and wide name.
 */
#include "app/folder_listing.h"

namespace skelvane {
namespace {

const wchar_t* ExtensionOf(ArchiveExtension extension) {
    return extension == ArchiveExtension::NpkNpk ? L".npknpk" : L".npk";
}

// Only A-Z are folded, so matching against the lower-case tails ignores ASCII case and leaves
// every other character exact.
wchar_t FoldAscii(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

class FindHandle {
public:
    explicit FindHandle(HANDLE handle) : handle_(handle) {}
    // A failed search hands in INVALID_HANDLE_VALUE, which is never passed to FindClose.
    ~FindHandle() { if (handle_ != INVALID_HANDLE_VALUE) FindClose(handle_); }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

// The name in the program's code page; `exact` is false when a character has no form there.
AnsiText AnsiName(const wchar_t* name, bool& exact) {
    char buffer[MAX_PATH * 2 + 2];
    BOOL usedDefault = FALSE;
    // WC_NO_BEST_FIT_CHARS stops a missing character from becoming a look-alike, so usedDefault
    // reports each loss. The returned count includes the terminating zero, which is dropped. A
    // failed conversion gives an empty, inexact name.
    int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name, -1, buffer, sizeof buffer, nullptr, &usedDefault);
    exact = bytes > 0 && !usedDefault;
    return bytes > 0 ? AnsiText(buffer, static_cast<size_t>(bytes - 1)) : AnsiText();
}

}  // namespace

std::wstring WideFromAnsi(const AnsiText& text) {
    if (text.empty()) return {};
    // The first call only measures; text that cannot be converted comes back empty.
    const int chars = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(chars > 0 ? chars : 0), L'\0');
    if (chars > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), chars);
    return wide;
}

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name) {
    // An empty folder still gets the separator: "" and "a.npk" give "\a.npk".
    if (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/')) return folder + name;
    return folder + L"\\" + name;
}

std::wstring FullPath(const ListedFile& file) { return JoinPath(WideFromAnsi(file.folder), file.wideName); }

bool HasArchiveExtension(const std::wstring& name, ArchiveExtension extension) {
    const std::wstring_view tail = ExtensionOf(extension);
    if (name.size() < tail.size()) return false;
    // For example, "x.NPK" (5) against ".npk" (4) gives from = 1, and ".NPK" folds to a match.
    // "x.npkbak" compares "kbak" and fails.
    const size_t from = name.size() - tail.size();
    for (size_t i = 0; i < tail.size(); ++i)
        if (FoldAscii(name[from + i]) != tail[i]) return false;
    return true;
}

bool FolderExists(const AnsiText& folder) {
    if (folder.empty()) return false;
    const DWORD attributes = GetFileAttributesW(WideFromAnsi(folder).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<ListedFile> ListArchives(const AnsiText& folder, ArchiveExtension extension) {
    std::vector<ListedFile> files;
    const std::wstring pattern = JoinPath(WideFromAnsi(folder), std::wstring(L"*") + ExtensionOf(extension));
    WIN32_FIND_DATAW data;
    FindHandle find(FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                     FIND_FIRST_EX_LARGE_FETCH));
    if (!find.valid()) return files;
    do {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        ListedFile file;
        file.wideName = data.cFileName;
        if (!HasArchiveExtension(file.wideName, extension)) continue;
        file.folder = folder;
        // exactName is filled through the out parameter at the same time as the name.
        file.name = AnsiName(data.cFileName, file.exactName);
        file.lastWrite = data.ftLastWriteTime;
        files.push_back(std::move(file));
    } while (FindNextFileW(find.get(), &data));
    return files;
}

}  // namespace skelvane
