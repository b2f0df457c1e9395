// Lists the archive files of a game folder. The system's wildcard also matches
// generated short names (x.npk1 and x.npkbak answer "*.npk"), so every name is
// checked again against the exact extension here.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "runtime/ansi_text.h"

namespace skelvane {

using rt::AnsiText;

// One listed file, with all that the row actions need to act on exactly it.
struct ListedFile {
    AnsiText folder;         // the folder text it was listed from
    AnsiText name;           // the name in the program's code page, as the rows show it
    std::wstring wideName;   // the name on disk
    bool exactName = true;   // `name` stands for `wideName` without loss
    FILETIME lastWrite{};
};

enum class ArchiveExtension { Npk, NpkNpk };

// The wide form of a text in the program's code page.
std::wstring WideFromAnsi(const AnsiText& text);
// `folder` + "\" + `name`, with no second "\" when the folder already ends with one.
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name);
std::wstring FullPath(const ListedFile& file);

// True when `name` ends with exactly ".npk" (or ".npknpk"), ASCII case ignored.
bool HasArchiveExtension(const std::wstring& name, ArchiveExtension extension);

// True when `folder` names an existing folder (not a file).
bool FolderExists(const AnsiText& folder);

// The regular files of `folder` with the exact extension, in the order the
// system lists them. Nothing on disk changes. Directories are never listed.
std::vector<ListedFile> ListArchives(const AnsiText& folder, ArchiveExtension extension);

}  // namespace skelvane
