#include "app/global_objects.h"

#include <array>
#include <memory>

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

// What CreateGlobalObjects makes, in order. One toolkit call may make several
// objects (the message box's label and its three buttons).
void (*const kMakeSteps[])() = {
    [] { Make(g_objects.resultList); },
    [] { Make(g_objects.pathEdit); },
    [] { Make(g_objects.statusLabel); },
    ui::CreateMessageBoxWindow,
    [] { ui::WindowList(); },
    ui::CreateMessageBoxControls,
    [] { Make(g_objects.mainWindow); },
    [] { Make(g_objects.bottomLabel); },
    ui::CreateCaptionSprite,
    ui::CreateSharedToolTip,
    [] {
        for (auto& button : g_objects.pushButtons) Make(button);
    },
    [] {
        for (auto& button : g_objects.scanButtons) Make(button);
    },
    CreatePreviewWindowObjects,  // picture, window, labels
    CreateFloatingWindowObjects,
};

// The same order for releasing; the texts filled at run time (the skin's
// bytes, the parts of the last listed name, the preview page's texts) go along
// with the objects they belong with.
void (*const kReleaseSteps[])() = {
    [] { g_objects.resultList.reset(); },
    [] { g_objects.pathEdit.reset(); },
    [] { g_objects.statusLabel.reset(); },
    ui::ReleaseMessageBoxWindow,
    ui::ClearWindowList,  // records of windows still registered go with their control records
    ui::ReleaseMessageBoxControls,
    [] { g_objects.mainWindow.reset(); },
    [] { g_objects.bottomLabel.reset(); },
    ui::ReleaseCaptionSprite,
    ui::ReleaseSharedToolTip,
    ReleaseSkinBytes,
    [] {
        for (auto& button : g_objects.pushButtons) button.reset();
    },
    [] {
        for (auto& button : g_objects.scanButtons) button.reset();
    },
    ReleaseCurrentNameParts,
    ReleasePreviewWindowObjects,  // picture, window, page texts, labels
    ReleaseFloatingWindowObjects,
};

}  // namespace

void CreateGlobalObjects() {
    for (auto make : kMakeSteps) make();
    g_created = true;
}

// The header icon registry and the list of skinned menu windows start empty.
void AllocGlobalArrays() {
    ui::HeaderSkinRegistry().clear();
    ui::ClearMenuRecordList();
}

void ReleaseGlobalObjects() {
    g_created = false;
    for (auto release : kReleaseSteps) release();
}

// Records of menus still open at the end go with their surfaces.
void FreeGlobalArrays() {
    ui::HeaderSkinRegistry().clear();
    ui::HeaderSkinRegistry().shrink_to_fit();
    ui::ClearMenuRecordList();
}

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
