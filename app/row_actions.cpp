#include "app/row_actions.h"

#include <shlobj.h>
#include <windows.h>

#include <cstring>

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
    return host.ConfirmReplace(ReplaceQuestionText(file.name)) ? Placing::Replace : Placing::Kept;
}

}  // namespace

std::wstring ActionHost::DesktopFolder() {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
    return path;
}

AnsiText CleanStatusText(int deleted, int failed) {
    AnsiText text = "共清理：" + std::to_string(deleted) + "个";
    if (failed > 0) text += "，" + std::to_string(failed) + "个删除失败";
    return text;
}

AnsiText ReplaceQuestionText(const AnsiText& name) {
    return "桌面上已有同名文件：\r\n" + name + "\r\n要替换桌面上的这个文件吗？";
}

bool DeleteListedFile(const std::wstring& path) {
    const DWORD before = GetFileAttributesW(path.c_str());
    if (before == INVALID_FILE_ATTRIBUTES || (before & FILE_ATTRIBUTE_DIRECTORY)) return false;
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_ARCHIVE);
    if (DeleteFileW(path.c_str())) return true;
    SetFileAttributesW(path.c_str(), before);
    return false;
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
    if (desktop.empty()) return host.ShowBottom(kCopyFailed);
    const std::wstring target = JoinPath(desktop, file->wideName);
    const Placing placing = PlaceOnDesktop(*file, target, host);
    if (placing == Placing::Kept) return host.ShowBottom(kCopyKept);
    const bool done = CopyFileW(FullPath(*file).c_str(), target.c_str(), placing == Placing::Free) != 0;
    host.ShowBottom(done ? kCopyDone : kCopyFailed);
}

void MoveSelectedToDesktop(ActionRows& rows, ActionHost& host) {
    const ListedFile* file = CurrentFile(rows);
    if (!file) return;
    const std::wstring desktop = host.DesktopFolder();
    if (desktop.empty()) return host.ShowBottom(kMoveFailed);
    const std::wstring source = FullPath(*file);
    const std::wstring target = JoinPath(desktop, file->wideName);
    const Placing placing = PlaceOnDesktop(*file, target, host);
    if (placing == Placing::Kept) return host.ShowBottom(kMoveKept);
    const DWORD replace = placing == Placing::Replace ? MOVEFILE_REPLACE_EXISTING : 0;
    bool done = MoveFileExW(source.c_str(), target.c_str(), replace) != 0;
    if (!done && CopyFileW(source.c_str(), target.c_str(), replace == 0)) {
        // A move that leaves the source in the game folder is no move.
        done = DeleteListedFile(source);
    }
    // The row stays: it still names what was listed.
    host.ShowBottom(done ? kMoveDone : kMoveFailed);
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
        if (DeleteListedFile(FullPath(*file))) {
            ++report.deleted;
            rows.DeleteRow(row);
        } else {
            ++report.failed;
        }
    }
    rows.EndBulk();
    host.ShowStatus(CleanStatusText(report.deleted, report.failed));
    return report;
}

}  // namespace skelvane
