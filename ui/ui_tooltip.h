// The one common-controls tooltip window shared by every host window.
#pragma once

#include <windows.h>

namespace ui {

class UiToolTip {
public:
    UiToolTip() = default;
    UiToolTip(const UiToolTip&) = delete;
    UiToolTip& operator=(const UiToolTip&) = delete;
    ~UiToolTip() { Destroy(); }

    // Creates the tooltip window once; a second call does nothing.
    void Create();
    HWND Handle() const { return window_; }
    void Destroy();

private:
    HWND window_ = nullptr;
};

}  // namespace ui
