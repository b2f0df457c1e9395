// The application's global interface objects: made first at start-up,
// released by the exit routine after every window is gone.
#pragma once

#include <array>
#include <string>
#include <vector>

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

// Makes and releases every global object in the order of the program's
// object table, the preview and floating windows' objects included.
void CreateGlobalObjects();
void AllocGlobalArrays();
void ReleaseGlobalObjects();
void FreeGlobalArrays();
// What the steps of CreateGlobalObjects and ReleaseGlobalObjects make and
// release, in the order they run.
std::vector<std::string> GlobalObjectMakeOrder();
std::vector<std::string> GlobalObjectReleaseOrder();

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
