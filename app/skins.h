// The main window's three skins, its background mode and the always-on-top switch.
#pragma once

#include <windows.h>

#include "runtime/ansi_text.h"
#include "ui/ui_window.h"

namespace skelvane {

using rt::AnsiText;
using rt::ByteSet;

enum class Skin { kDefault = 0, kBlack = 1, kColorful = 2 };

// "N.jpg", the skin's picture in the skin folder.
AnsiText SkinPictureName(Skin skin);

// The bytes of the skin chosen last from the menu; empty until one is chosen.
ByteSet& SkinBytes();
void ReleaseSkinBytes();

// Reads the skin's file (empty when missing or unreadable) into SkinBytes and
// redraws `host` with it, the theme colour taken from the new picture, no fade.
void LoadSkin(ui::UiWindow& host, Skin skin);

// Sets the host's background mode; setting it repaints the window.
void SetBackgroundStretched(ui::UiWindow& host, bool stretched);

// Switches `window` on top when the flag text says "开启" (and sets it to
// "关闭"), off when it says "关闭" (and sets it to "开启"). Returns whether the
// window is now on top.
bool SwitchTopmost(HWND window, AnsiText& flag);

}  // namespace skelvane
