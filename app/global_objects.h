// The application's global interface objects: made first at start-up,
// released by the exit routine after every window is gone.
#pragma once

#include <array>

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

void CreateGlobalObjects();
void AllocGlobalArrays();
void ReleaseGlobalObjects();
void FreeGlobalArrays();

// The main window's objects (the preview and floating windows keep theirs);
// valid between CreateGlobalObjects and ReleaseGlobalObjects.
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
