// The toolkit's modal message box: a translucent skinned window with a text, up
// to three push buttons and an optional icon, borrowing its parent's skin.
#pragma once

#include <windows.h>

#include "ui/records.h"

namespace ui {

class UiWindow;
class UiLabel;
class UiButton;

// Result ids: 确认 0, 取消 1, 放弃 2, 重试 3, 忽略 4, 是 5, 否 6.
enum MessageBoxResultId : int {
    kResultOk = 0,
    kResultCancel = 1,
    kResultAbort = 2,
    kResultRetry = 3,
    kResultIgnore = 4,
    kResultYes = 5,
    kResultNo = 6,
};

// Button sets, buttons from right to left: 0 确认; 1 取消 确认; 2 放弃 重试 忽略;
// 3 取消 否 是; 4 否 是; 5 取消 重试; any other value shows no button.
using MessageBoxCallback = void (*)(HWND box, int width, int height);

int ShowMessageBox(HWND parent, const AnsiText& text, int buttonSet = 0, const AnsiText& title = "提示：",
                   int iconType = 0, MessageBoxCallback callback = nullptr);

// The message box's objects, reused by every box. A box asked for while one is
// open (its modal loop dispatches other windows' messages) gets a set of its
// own; these accessors name the set of the innermost open box, or the first
// set when no box is open.
void CreateMessageBoxObjects();
// The same in two halves, for the program's order around the window list:
// the first set's window, then its text label and three buttons.
void CreateMessageBoxWindow();
void CreateMessageBoxControls();
void ReleaseMessageBoxWindow();
void ReleaseMessageBoxControls();
UiWindow& MessageBoxWindow();
UiLabel& MessageBoxTextLabel();
UiButton& MessageBoxButton(int which);  // 1 rightmost, 2 middle, 3 leftmost
int OpenMessageBoxCount();
// The result of the box closed last by one of its buttons; each call returns its own.
extern int MessageBoxResult;

void PaintMessageBox(HWND window, GpGraphics* graphics, HDC dc, int width, int height);
void OnMessageBoxClick(HWND window, int controlId, UiControl* owner, int typeCode);
void OnMessageBoxResized(HWND window, int width, int height);
// Left edge of the icon type's 40 x 40 cell in the icon strip; -1 for no icon.
int MessageBoxIconCell(int iconType);
// Runs until the open box is gone; a WM_QUIT that it did not cause is posted again.
int RunModalLoop();

const unsigned char* MessageBoxIconsPng();
std::size_t MessageBoxIconsPngSize();

}  // namespace ui
