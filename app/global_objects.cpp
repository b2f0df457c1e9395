#include "app/global_objects.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/floating_window.h"
#include "app/name_parts.h"
#include "app/preview_window.h"
#include "app/skins.h"
#include "runtime/fatal.h"
#include "ui/header_skin.h"
#include "ui/menu_records.h"
#include "ui/message_box.h"
#include "ui/records.h"
#include "ui/toolkit_start.h"
#include "ui/ui_button.h"
#include "ui/ui_edit_box.h"
#include "ui/ui_icon_button.h"
#include "ui/ui_label.h"
#include "ui/ui_list_view.h"
#include "ui/ui_window.h"

namespace skelvane {
namespace {

struct GlobalObjects {
    std::unique_ptr<ui::UiListView> resultList;
    std::unique_ptr<ui::UiEditBox> pathEdit;
    std::unique_ptr<ui::UiLabel> statusLabel;
    std::unique_ptr<ui::UiWindow> mainWindow;
    std::unique_ptr<ui::UiLabel> bottomLabel;
    std::array<std::unique_ptr<ui::UiButton>, 5> pushButtons;  // 浏览, 确定, 联系作者, 公告栏, 输出
    std::array<std::unique_ptr<ui::UiIconButton>, 3> scanButtons;
};

GlobalObjects g_objects;
bool g_created = false;

template <class T>
T& Existing(const std::unique_ptr<T>& object) {
    if (!object) rt::FatalError("界面对象不存在");
    return *object;
}

template <class T>
void Make(std::unique_ptr<T>& object) {
    object = std::make_unique<T>();
}

// One step of making or releasing the global objects, named by what it makes
// or releases (one toolkit call may make several of them).
struct GlobalStep {
    const char* name;
    void (*run)();
};

// In the order of the program's object table.
const GlobalStep kMakeSteps[] = {
    {"ResultList", [] { Make(g_objects.resultList); }},
    {"PathEdit", [] { Make(g_objects.pathEdit); }},
    {"StatusLabel", [] { Make(g_objects.statusLabel); }},
    {"MessageBoxWindow", ui::CreateMessageBoxWindow},
    {"WindowList", [] { ui::WindowList(); }},
    {"MessageBoxTextLabel, MessageBoxButton1-3", ui::CreateMessageBoxControls},
    {"MainWindow", [] { Make(g_objects.mainWindow); }},
    {"BottomLabel", [] { Make(g_objects.bottomLabel); }},
    {"CaptionSprite", ui::CreateCaptionSprite},
    {"SharedToolTip", ui::CreateSharedToolTip},
    {"BrowseButton, OkButton, ContactButton, NoticeButton, OutputButton",
     [] {
         for (auto& button : g_objects.pushButtons) Make(button);
     }},
    {"ScanOptionButton1-3",
     [] {
         for (auto& button : g_objects.scanButtons) Make(button);
     }},
    {"PreviewPicture, PreviewWindow, PreviewLabels", CreatePreviewWindowObjects},
    {"FloatingWindow", CreateFloatingWindowObjects},
};

// The release order of the same table, with the plain values filled at run time.
const GlobalStep kReleaseSteps[] = {
    {"ResultList", [] { g_objects.resultList.reset(); }},
    {"PathEdit", [] { g_objects.pathEdit.reset(); }},
    {"StatusLabel", [] { g_objects.statusLabel.reset(); }},
    {"MessageBoxWindow", ui::ReleaseMessageBoxWindow},
    {"WindowList", ui::ClearWindowList},
    {"MessageBoxTextLabel, MessageBoxButton1-3", ui::ReleaseMessageBoxControls},
    {"MainWindow", [] { g_objects.mainWindow.reset(); }},
    {"BottomLabel", [] { g_objects.bottomLabel.reset(); }},
    {"CaptionSprite", ui::ReleaseCaptionSprite},
    {"SharedToolTip", ui::ReleaseSharedToolTip},
    {"SkinBytes", ReleaseSkinBytes},
    {"BrowseButton, OkButton, ContactButton, NoticeButton, OutputButton",
     [] {
         for (auto& button : g_objects.pushButtons) button.reset();
     }},
    {"ScanOptionButton1-3",
     [] {
         for (auto& button : g_objects.scanButtons) button.reset();
     }},
    {"CurrentNameParts", ReleaseCurrentNameParts},
    {"PreviewPicture, PreviewWindow, PreviewPage, PreviewLabels", ReleasePreviewWindowObjects},
    {"FloatingWindow", ReleaseFloatingWindowObjects},
};

template <size_t N>
std::vector<std::string> NamesOf(const GlobalStep (&steps)[N]) {
    std::vector<std::string> names;
    for (const GlobalStep& step : steps) names.push_back(step.name);
    return names;
}

}  // namespace

void CreateGlobalObjects() {
    for (const GlobalStep& step : kMakeSteps) step.run();
    g_created = true;
}

// The header icon registry and the list of skinned menu windows start empty.
void AllocGlobalArrays() {
    ui::HeaderSkinRegistry().clear();
    ui::ClearMenuRecordList();
}

void ReleaseGlobalObjects() {
    g_created = false;
    for (const GlobalStep& step : kReleaseSteps) step.run();
}

// Records of menus still open at the end go with their surfaces.
void FreeGlobalArrays() {
    ui::HeaderSkinRegistry().clear();
    ui::HeaderSkinRegistry().shrink_to_fit();
    ui::ClearMenuRecordList();
}

std::vector<std::string> GlobalObjectMakeOrder() { return NamesOf(kMakeSteps); }
std::vector<std::string> GlobalObjectReleaseOrder() { return NamesOf(kReleaseSteps); }

bool GlobalObjectsExist() { return g_created; }

ui::UiListView& ResultList() { return Existing(g_objects.resultList); }
ui::UiEditBox& PathEdit() { return Existing(g_objects.pathEdit); }
ui::UiLabel& StatusLabel() { return Existing(g_objects.statusLabel); }
ui::UiWindow& MainWindow() { return Existing(g_objects.mainWindow); }
ui::UiLabel& BottomLabel() { return Existing(g_objects.bottomLabel); }
ui::UiButton& BrowseButton() { return Existing(g_objects.pushButtons[0]); }
ui::UiButton& OkButton() { return Existing(g_objects.pushButtons[1]); }
ui::UiButton& ContactButton() { return Existing(g_objects.pushButtons[2]); }
ui::UiButton& NoticeButton() { return Existing(g_objects.pushButtons[3]); }
ui::UiButton& OutputButton() { return Existing(g_objects.pushButtons[4]); }
ui::UiIconButton& ScanOptionButton(int which) {
    if (which < 1 || which > 3) rt::FatalError("数组成员引用超出范围");
    return Existing(g_objects.scanButtons[static_cast<size_t>(which - 1)]);
}

}  // namespace skelvane
