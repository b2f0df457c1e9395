// The skin folder "皮肤图片" beside the program (the current directory at run
// time): its pictures read as bytes, its cursor for a window.
#pragma once

#include <windows.h>

#include "runtime/ansi_text.h"
#include "ui/picture_header.h"

namespace skelvane {

using rt::AnsiText;
using rt::ByteSet;

inline constexpr char kSkinFolder[] = "皮肤图片";
inline constexpr char kSkinCursorFile[] = "01.cur";

// "皮肤图片\<name>".
AnsiText SkinFilePath(const char* name);
// The whole file, or empty when it is missing, unreadable or bigger than any
// picture that could be accepted (ui::kMaxPictureFileBytes): a player's own
// camera photo as a background reads whole.
ByteSet ReadSkinFile(const char* name);

// The skin cursor of one window: loaded from "01.cur" when the window is
// skinned, set whenever the pointer is over the window's client area, and
// destroyed with the holder. A missing or broken file keeps the normal cursor.
class SkinCursor {
public:
    SkinCursor() = default;
    ~SkinCursor() { Release(); }
    SkinCursor(const SkinCursor&) = delete;
    SkinCursor& operator=(const SkinCursor&) = delete;

    bool Load();
    void Release();
    HCURSOR Handle() const { return cursor_; }
    // WM_SETCURSOR over the client area: sets the skin cursor and answers TRUE;
    // -1 (leave it to the window) otherwise or without a cursor.
    LONG_PTR OnSetCursor(LPARAM lParam) const;

private:
    HCURSOR cursor_ = nullptr;
};

}  // namespace skelvane
