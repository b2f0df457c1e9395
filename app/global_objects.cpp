#include "app/global_objects.h"

#include "app/name_parts.h"
#include "ui/menu_records.h"
#include "ui/message_box.h"
#include "ui/records.h"
#include "ui/toolkit_start.h"

namespace skelvane {

void CreateGlobalObjects() {
    ui::CreateMessageBoxObjects();
    ui::WindowList();
    ui::CreateCaptionSprite();
    ui::CreateSharedToolTip();
}

// The list of skinned menu windows starts empty.
void AllocGlobalArrays() { ui::ClearMenuRecordList(); }

void ReleaseGlobalObjects() {
    ui::ReleaseMessageBoxObjects();
    ui::ClearWindowList();
    ui::ReleaseCaptionSprite();
    ui::ReleaseSharedToolTip();
    ReleaseCurrentNameParts();
}

// Records of menus still open at the end go with their surfaces.
void FreeGlobalArrays() { ui::ClearMenuRecordList(); }

}  // namespace skelvane
