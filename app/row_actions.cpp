#include "app/row_actions.h"

#include <shlobj.h>
#include <windows.h>

#include <cstring>
#include <utility>

namespace skelvane {
namespace {

const ListedFile* CurrentFile(ActionRows& rows) {
    const int row = rows.CurrentRow();
    if (row < 1 || row > rows.RowCount()) return nullptr;
    return rows.FileOfRow(row);
}

bool PathExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// A global memory block holding `bytes` bytes of `data`, for the clipboard.
HGLOBAL GlobalCopy(const void* data, size_t bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!block) return nullptr;
    void* target = GlobalLock(block);
    if (!target) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(target, data, bytes);
    GlobalUnlock(block);
    return block;
}

bool PutOnClipboard(UINT format, const void* data, size_t bytes) {
    HGLOBAL block = GlobalCopy(data, bytes);
    if (!block) return false;
    if (!SetClipboardData(format, block)) {
        GlobalFree(block);
        return false;
    }
    return true;
}

// Where a file goes on the desktop, and whether the user lets it go there.
enum class Placing { Free, Replace, Kept };

Placing PlaceOnDesktop(const ListedFile& file, const std::wstring& target, ActionHost& host) {
    if (!PathExists(target)) return Placing::Free;
    return host.ConfirmReplace(ReplaceQuestionText(file.wideName)) ? Placing::Replace : Placing::Kept;
}

void ShowBottomLine(ActionHost& host, const AnsiText& text, bool cleanFailures = false) {
    host.ShowBottom(text);
    host.cleanFailuresShown = cleanFailures;
}

bool IsGoneError(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// The desktop file that a move replaces. It is renamed aside before the copy
// arrives and removed only once the move is done, so that a failed move can
// put it back.
class EarlierDesktopFile {
public:
    explicit EarlierDesktopFile(std::wstring target) : target_(std::move(target)) {}
    // False when a file is there that cannot be set aside (a folder, or the rename fails).
    bool SetAside() {
        const DWORD attributes = GetFileAttributesW(target_.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) return true;
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return false;
        std::wstring aside = target_ + L".bak";
        for (int n = 1; PathExists(aside) && n < 100; ++n) aside = target_ + L"." + std::to_wstring(n) + L".bak";
        if (PathExists(aside) || !MoveFileExW(target_.c_str(), aside.c_str(), 0)) return false;
        aside_ = aside;
        return true;
    }
    // True when the earlier file is back under its name (or there was none).
    bool PutBack() {
        if (aside_.empty() || MoveFileExW(aside_.c_str(), target_.c_str(), 0)) aside_.clear();
        return aside_.empty();
    }
    // The move is done: the earlier file goes, as the user agreed.
    void Drop() {
        if (!aside_.empty()) DeleteListedFile(aside_);
    }

private:
    std::wstring target_;
    std::wstring aside_;
};

// Moves `source` to `target` and returns the bottom line's report.
AnsiText MoveToDesktop(const std::wstring& source, const std::wstring& target, bool replace) {
    // A rename moves the file whole or not at all.
    if (MoveFileExW(source.c_str(), target.c_str(), replace ? MOVEFILE_REPLACE_EXISTING : 0)) return kMoveDone;
    // Otherwise (another volume, or the rename refused): copy, then delete the
    // source. When that fails the desktop is put back as it was.
    EarlierDesktopFile earlier(target);
    if (replace && !earlier.SetAside()) return kMoveFailed;
    if (!CopyFileW(source.c_str(), target.c_str(), TRUE)) return MoveFailureText(false, !earlier.PutBack());
    // A move that leaves the source in the game folder is no move.
    if (DeleteListedFile(source) != Deletion::Failed) {
        earlier.Drop();
        return kMoveDone;
    }
    const bool copyLeft = DeleteListedFile(target) == Deletion::Failed;
    return MoveFailureText(copyLeft, !earlier.PutBack());
}

}  // namespace

std::wstring ActionHost::DesktopFolder() {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
    return path;
}

AnsiText CleanStatusText(int deleted) { return "共清理：" + std::to_string(deleted) + "个"; }

AnsiText CleanFailureText(int failed) { return std::to_string(failed) + "个文件删除失败，已保留"; }

std::wstring ReplaceQuestionText(const std::wstring& name) {
    return L"桌面上已有同名文件：\r\n" + name + L"\r\n要替换桌面上的这个文件吗？";
}

AnsiText MoveFailureText(bool copyLeft, bool earlierAside) {
    if (copyLeft && earlierAside) return kMoveFailedBothLeft;
    if (copyLeft) return kMoveFailedCopyLeft;
    if (earlierAside) return kMoveFailedEarlierAside;
    return kMoveFailed;
}

Deletion DeleteListedFile(const std::wstring& path) {
    const DWORD before = GetFileAttributesW(path.c_str());
    if (before == INVALID_FILE_ATTRIBUTES) return IsGoneError(GetLastError()) ? Deletion::AlreadyGone : Deletion::Failed;
    if (before & FILE_ATTRIBUTE_DIRECTORY) return Deletion::Failed;
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_ARCHIVE);
    if (DeleteFileW(path.c_str())) return Deletion::Deleted;
    const DWORD error = GetLastError();
    SetFileAttributesW(path.c_str(), before);
    return IsGoneError(error) ? Deletion::AlreadyGone : Deletion::Failed;
}

bool CopySelectedName(ActionRows& rows, HWND owner) {
    const ListedFile* file = CurrentFile(rows);
    if (!file || !OpenClipboard(owner)) return false;
    EmptyClipboard();
    bool done = PutOnClipboard(CF_TEXT, file->name.c_str(), file->name.size() + 1);
    // A name the code page cannot hold goes along in its exact wide form too.
    if (!file->exactName)
        done = PutOnClipboard(CF_UNICODETEXT, file->wideName.c_str(), (file->wideName.size() + 1) * sizeof(wchar_t)) &&
               done;
    CloseClipboard();
    return done;
}

void CopySelectedToDesktop(ActionRows& rows, ActionHost& host) {
    const ListedFile* file = CurrentFile(rows);
    if (!file) return;
    const std::wstring desktop = host.DesktopFolder();
    if (desktop.empty()) return ShowBottomLine(host, kCopyFailed);
    const std::wstring target = JoinPath(desktop, file->wideName);
    const Placing placing = PlaceOnDesktop(*file, target, host);
    if (placing == Placing::Kept) return ShowBottomLine(host, kCopyKept);
    const bool done = CopyFileW(FullPath(*file).c_str(), target.c_str(), placing == Placing::Free) != 0;
    ShowBottomLine(host, done ? kCopyDone : kCopyFailed);
}

void MoveSelectedToDesktop(ActionRows& rows, ActionHost& host) {
    const ListedFile* file = CurrentFile(rows);
    if (!file) return;
    const std::wstring desktop = host.DesktopFolder();
    if (desktop.empty()) return ShowBottomLine(host, kMoveFailed);
    const std::wstring source = FullPath(*file);
    const std::wstring target = JoinPath(desktop, file->wideName);
    const Placing placing = PlaceOnDesktop(*file, target, host);
    if (placing == Placing::Kept) return ShowBottomLine(host, kMoveKept);
    // The row stays: it still names what was listed.
    ShowBottomLine(host, MoveToDesktop(source, target, placing == Placing::Replace));
}

CleanReport CleanRows(CleanScope scope, ActionRows& rows, ActionHost& host) {
    CleanReport report;
    if (!host.ConfirmDelete(kDeleteQuestion, kActionTitle)) return report;
    report.confirmed = true;
    rows.BeginBulk();
    // From the last row to the first: deleting a row leaves the indices still to visit valid.
    for (int row = rows.RowCount(); row >= 1; --row) {
        if (scope == CleanScope::Selected && !rows.IsRowSelected(row)) continue;
        const ListedFile* file = rows.FileOfRow(row);
        if (!file) continue;
        if (DeleteListedFile(FullPath(*file)) == Deletion::Failed) {
            ++report.failed;  // still there: the row stays for another try
            continue;
        }
        // Deleted now, or gone already: either way the row's file is cleaned.
        ++report.deleted;
        rows.DeleteRow(row);
    }
    rows.EndBulk();
    host.ShowStatus(CleanStatusText(report.deleted));
    // The status label is too narrow for more: the failures go on the bottom line.
    if (report.failed > 0) ShowBottomLine(host, CleanFailureText(report.failed), true);
    else if (host.cleanFailuresShown) ShowBottomLine(host, "");
    return report;
}

}  // namespace skelvane
