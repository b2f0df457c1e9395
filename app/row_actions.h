// What the row menu does with the files of the result list: copy a name, copy
// or move a file to the desktop, delete the files of the selected or of all
// rows. Every row acts on the file it was listed from (folder and exact wide
// name); a row that names no file (the credits row) is left alone.
#pragma once

#include <string>

#include "app/folder_listing.h"
#include "runtime/ansi_text.h"

namespace skelvane {

using rt::AnsiText;

inline constexpr char kDeleteQuestion[] = "删除文件后无法恢复,确定删除吗？";
inline constexpr char kActionTitle[] = "Velo提示：";
inline constexpr char kCopyDone[] = "复制文件成功！";
inline constexpr char kCopyFailed[] = "复制文件失败！";
inline constexpr char kMoveDone[] = "移动文件成功！";
inline constexpr char kMoveFailed[] = "移动文件失败！";
inline constexpr char kCopyKept[] = "未复制：桌面文件保留！";
inline constexpr char kMoveKept[] = "未移动：桌面文件保留！";
// A move that failed and could not leave the desktop as it was.
inline constexpr char kMoveFailedCopyLeft[] = "移动文件失败！桌面上留有一份副本";
inline constexpr char kMoveFailedEarlierAside[] = "移动文件失败！桌面原文件已改名为*.bak";
inline constexpr char kMoveFailedBothLeft[] = "移动失败：桌面留有副本，原文件改为*.bak";

// The result list as the row actions see it (rows 1-based).
class ActionRows {
public:
    virtual ~ActionRows() = default;
    virtual int RowCount() = 0;
    // 0 when there is none.
    virtual int CurrentRow() = 0;
    virtual bool IsRowSelected(int row) = 0;
    // The file row `row` was listed from; null for a row that names no file.
    virtual const ListedFile* FileOfRow(int row) = 0;
    virtual void DeleteRow(int row) = 0;
    // Around many row deletions: the list repaints once, at the end.
    virtual void BeginBulk() {}
    virtual void EndBulk() {}
};

// What the actions ask of the window around the list.
class ActionHost {
public:
    virtual ~ActionHost() = default;
    virtual void ShowStatus(const AnsiText& text) = 0;
    virtual void ShowBottom(const AnsiText& text) = 0;
    // The program's own box with buttons 否, 是; true for 是.
    virtual bool ConfirmDelete(const AnsiText& text, const AnsiText& title) = 0;
    // The system's box, 否 the default; true when the desktop file may be replaced.
    // Wide text: the name in it is the exact name on disk.
    virtual bool ConfirmReplace(const std::wstring& text) = 0;
    // The desktop's file-system folder.
    virtual std::wstring DesktopFolder();

    // True while the bottom line tells a clean's failures; the next clean
    // without failures takes that note away again.
    bool cleanFailuresShown = false;
};

struct CleanReport {
    bool confirmed = false;
    int deleted = 0;  // rows removed: their files deleted now or already gone
    int failed = 0;   // files that could not be deleted; their rows stay
};

enum class CleanScope { Selected, All };

AnsiText CleanStatusText(int deleted);
// The bottom line after a clean with failures: "2个文件删除失败，已保留".
AnsiText CleanFailureText(int failed);
std::wstring ReplaceQuestionText(const std::wstring& name);
// What a failed move left on the desktop: its copy, and the earlier desktop
// file set aside under a ".bak" name.
AnsiText MoveFailureText(bool copyLeft, bool earlierAside);

// Copies the current row's name to the clipboard as plain text; false when nothing was copied.
bool CopySelectedName(ActionRows& rows, HWND owner);
void CopySelectedToDesktop(ActionRows& rows, ActionHost& host);
void MoveSelectedToDesktop(ActionRows& rows, ActionHost& host);
CleanReport CleanRows(CleanScope scope, ActionRows& rows, ActionHost& host);
inline CleanReport CleanSelectedRows(ActionRows& rows, ActionHost& host) {
    return CleanRows(CleanScope::Selected, rows, host);
}
inline CleanReport CleanAllRows(ActionRows& rows, ActionHost& host) { return CleanRows(CleanScope::All, rows, host); }

enum class Deletion {
    Deleted,
    AlreadyGone,  // nothing there any more (moved away, deleted by another program)
    Failed,       // still there: in use, access denied, a folder of that name
};

// Deletes one listed file: its attributes are reset to archive only right
// before the deletion and put back when the deletion fails.
Deletion DeleteListedFile(const std::wstring& path);

}  // namespace skelvane
