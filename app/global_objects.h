// The application's global interface objects: made first at start-up,
// released by the exit routine after every window is gone.
#pragma once

namespace ui {
class UiWindow;
class UiListView;
class UiEditBox;
class UiLabel;
class UiButton;
class UiIconButton;
class UiPicture;
}  // namespace ui

namespace skelvane {

// Makes every global object, the preview and floating windows' included, and
// releases them again, both in one fixed order: the main window's list, path
// box and status label; the message box's window, the window list and the
// box's label and buttons; the main window and its bottom label; the caption
// sprite and the shared tooltip; the main window's buttons; the preview
// window's picture, window and labels; the floating window. They are made
// before the toolkit starts (the start fills the caption sprite and the
// tooltip) and released after every window is gone, when none of them refers
// to another any more.
void CreateGlobalObjects();
void AllocGlobalArrays();
void ReleaseGlobalObjects();
void FreeGlobalArrays();

// The main window's objects (the preview and floating windows give theirs
// out themselves); valid between CreateGlobalObjects and ReleaseGlobalObjects.
ui::UiListView& ResultList();
ui::UiEditBox& PathEdit();
ui::UiLabel& StatusLabel();
ui::UiWindow& MainWindow();
ui::UiLabel& BottomLabel();
ui::UiButton& BrowseButton();
ui::UiButton& OkButton();
ui::UiButton& ContactButton();
ui::UiButton& NoticeButton();
ui::UiButton& OutputButton();
// which: 1, 2 or 3 (模型类型①, ②, ③).
ui::UiIconButton& ScanOptionButton(int which);
bool GlobalObjectsExist();

}  // namespace skelvane
