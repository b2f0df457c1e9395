/*
 * Loads numbered skin pictures into one shared byte set, hands them to a window as its background,
 * and toggles a window's topmost state.
 */
#include "app/skins.h"

#include "app/skin_files.h"

namespace skelvane {

// A skin of value 3 gives "3.jpg".
AnsiText SkinPictureName(Skin skin) { return std::to_string(static_cast<int>(skin)) + ".jpg"; }

ByteSet& SkinBytes() {
    static ByteSet bytes;
    return bytes;
}

// Swapping with an empty set gives its storage back, which clear would keep.
void ReleaseSkinBytes() { ByteSet().swap(SkinBytes()); }

void LoadSkin(ui::UiWindow& host, Skin skin) {
    SkinBytes() = ReadSkinFile(SkinPictureName(skin).c_str());
    host.Redraw(SkinBytes(), std::nullopt, false);
}

void SetBackgroundStretched(ui::UiWindow& host, bool stretched) { host.StretchImage(stretched); }

bool SwitchTopmost(HWND window, AnsiText& flag) {
    // Any text other than "关闭" counts as "开启", the flag's start value.
    const bool switchOn = flag != "关闭";
    SetWindowPos(window, switchOn ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The flag then names the next action: after switching on it reads "关闭".
    flag = switchOn ? "关闭" : "开启";
    return switchOn;
}

}  // namespace skelvane
