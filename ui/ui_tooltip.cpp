#include "ui/ui_tooltip.h"

#include <windows.h>
#include <commctrl.h>

namespace ui {

void UiToolTip::Create() {
    if (window_) return;
    // The tooltip class exists only once the common controls are initialised.
    INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&init);
    window_ = CreateWindowExA(0, TOOLTIPS_CLASSA, "", TTS_ALWAYSTIP, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                              nullptr);
}

void UiToolTip::Destroy() {
    if (window_ && IsWindow(window_)) DestroyWindow(window_);
    window_ = nullptr;
}

}  // namespace ui
