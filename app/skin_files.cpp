/*
 * Reads files from the skin folder as whole byte sets, and holds one window's skin cursor handle.
 * ReadSkinFile returns bytes only when the file opens, its size is known, nonzero and within
 * ui::kMaxPictureFileBytes, and a single read fills it. SkinCursor::Load releases any earlier
 * cursor first, so loading again replaces the handle rather than leaking it, and Release leaves
 * the holder empty for OnSetCursor's check.
 */
#include "app/skin_files.h"

#include <cstdint>

namespace skelvane {

AnsiText SkinFilePath(const char* name) { return AnsiText(kSkinFolder) + "\\" + name; }

ByteSet ReadSkinFile(const char* name) {
    HANDLE file = CreateFileA(SkinFilePath(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    ByteSet bytes;
    LARGE_INTEGER size{};
    // An empty file or one over the limit is never read, so the empty byte set comes back.
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0 &&
        static_cast<std::uint64_t>(size.QuadPart) <= ui::kMaxPictureFileBytes) {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
        DWORD read = 0;
        // A short or failed read clears the bytes: callers get all of the file or none.
        if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) || read != bytes.size())
            bytes.clear();
    }
    CloseHandle(file);
    return bytes;
}

bool SkinCursor::Load() {
    Release();
    // A full path: a bare relative name may be searched for in other folders.
    char full[MAX_PATH] = {};
    const DWORD length = GetFullPathNameA(SkinFilePath(kSkinCursorFile).c_str(), MAX_PATH, full, nullptr);
    if (length == 0 || length >= MAX_PATH) return false;
    cursor_ = LoadCursorFromFileA(full);
    return cursor_ != nullptr;
}

void SkinCursor::Release() {
    if (cursor_) DestroyCursor(cursor_);
    cursor_ = nullptr;
}

LONG_PTR SkinCursor::OnSetCursor(LPARAM lParam) const {
    if (!cursor_ || LOWORD(lParam) != HTCLIENT) return -1;
    SetCursor(cursor_);
    return TRUE;
}

}  // namespace skelvane
