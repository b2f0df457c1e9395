// A module's path and its folder. Header-only: Corvel.dll links none of the
// program's libraries and follows the same rules as the program.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "runtime/ansi_text.h"

namespace rt {

// Full path of `module` (null: the executable), however long; empty on failure.
inline std::string ModuleFileName(HMODULE module) {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD n = GetModuleFileNameA(module, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        // A full buffer means the path may have been cut: try again with more room.
        if (n < path.size()) { path.resize(n); return path; }
        path.resize(path.size() * 2);
    }
}

// Folder of a file's full path: the text before its last "\" (never the trail
// byte of a double-byte character). A root keeps its "\": "C:\x.exe" lies in
// "C:\", because "C:" alone names the drive's current folder, not its root.
inline std::string FolderOfPath(std::string_view path) {
    size_t slash = std::string_view::npos;
    bool afterColon = false;  // the character before that "\" is ":" ("C:\", "\\?\C:\")
    size_t previous = std::string_view::npos;
    // Only character starts are looked at, so a ":" or "\" seen here is a character of its own.
    for (size_t at = 0; at < path.size(); at += CharacterWidth(path, at)) {
        if (path[at] == '\\') {
            slash = at;
            afterColon = previous != std::string_view::npos && path[previous] == ':';
        }
        previous = at;
    }
    if (slash == std::string_view::npos) return {};
    const bool root = slash == 0 || afterColon;
    return std::string(path.substr(0, root ? slash + 1 : slash));
}

// `name` inside `folder`, with one "\" between them (a root already ends with it).
inline std::string PathInFolder(std::string_view folder, std::string_view name) {
    std::string path(folder);
    size_t last = std::string_view::npos;
    for (size_t at = 0; at < folder.size(); at += CharacterWidth(folder, at)) last = at;
    if (last != std::string_view::npos && folder[last] != '\\') path += '\\';
    path += name;
    return path;
}

}  // namespace rt
