#include "app/global_objects.h"

#include "app/name_parts.h"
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

void AllocGlobalArrays() {}

void ReleaseGlobalObjects() {
    ui::ReleaseMessageBoxObjects();
    ui::ClearWindowList();
    ui::ReleaseCaptionSprite();
    ui::ReleaseSharedToolTip();
    ReleaseCurrentNameParts();
}

void FreeGlobalArrays() {}

}  // namespace skelvane
