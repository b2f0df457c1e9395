// The small floating picture window: opened by the main window at start-up, it
// stays while the main window is hidden and its right-button menu brings the
// main window back, opens the model preview or ends the program.
#pragma once

#include <windows.h>

#include "runtime/window_template.h"

namespace ui {
class UiWindow;
}

namespace skelvane {

inline constexpr char kFloatingPictureFile[] = "Velmora.png";
inline constexpr int kFloatingWidth = 98;
inline constexpr int kFloatingHeight = 49;
// Distance of the window's left edge from the screen's right edge, and of its
// top from the screen's bottom.
inline constexpr int kFloatingFromRight = 200;
inline constexpr int kFloatingFromBottom = 850;

// The picture shapes the window only when the part of it the window shows
// holds at least kMinPressablePixels pixels that are at least half opaque
// (alpha kMinPressableAlpha or more): about a 20 x 20 patch, enough for a
// pointer to find and press. With less (a 1 x 1 picture, an all but
// transparent one) the layered window could be neither seen nor right-pressed,
// so the plain box shows instead.
inline constexpr int kMinPressableAlpha = 128;
inline constexpr int kMinPressablePixels = 400;

// Command ids of the floating menu's items.
enum FloatingMenuCommand : UINT {
    kCmdShowMainWindow = 101,
    kCmdLatestPatch = 102,
    kCmdExitProgram = 103,
};

const rt::WindowTemplate& FloatingWindowTemplate();
// Creates the floating window from its template; null when Windows refuses.
// The caller hands the handle to the start window so that it closes with it.
HWND OpenFloatingWindow();

// The host object of the floating window.
ui::UiWindow& FloatingWindow();
// Makes the host object (once; FloatingWindow makes it too).
void CreateFloatingWindowObjects();
void ReleaseFloatingWindowObjects();

void OnFloatingWindowCreated(HWND window);
void OnFloatingRightButton(HWND window);
// The menu: 显示界面, -, 最新资源 > 最新补丁, -, 退出程序. The caller destroys it.
HMENU MakeFloatingMenu();
void RunFloatingMenuCommand(UINT command);

void ShowMainWindow();
void OpenPreviewWindowFromMenu();
[[noreturn]] void ExitFromFloatingWindow();

// Where the floating window goes: screen width - 200, screen height - 850,
// then moved inside `workArea` so that the whole window is on it.
POINT FloatingWindowPosition(int screenWidth, int screenHeight, const RECT& workArea, int width = kFloatingWidth,
                             int height = kFloatingHeight);

}  // namespace skelvane
