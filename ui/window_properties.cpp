// Small public operations of host windows: alpha, stretching, caption buttons,
// focus, dragging and sizing switches, and the fade-in.
#include <cstring>

#include "ui/caption_button.h"
#include "ui/paint.h"
#include "ui/ui_control.h"
#include "ui/ui_window.h"

namespace ui {

// Reads a float from a raw address, or gives 0 for a null address. memcpy avoids any alignment
// demand.
float ReadFloatAt(FieldValue address) {
    float value = 0;
    if (address) std::memcpy(&value, reinterpret_cast<const void*>(address), sizeof value);
    return value;
}

// Gives -1 when there is no record. A record alpha of -1 is never replaced here; any other value
// is set to the new one and the window is redrawn. The current value is returned either way.
int UiWindow::Alpha(std::optional<int> alpha) {
    WindowRecord* record = WindowRecordAt(Index());
    if (!record) return -1;
    if (alpha && record->alpha != -1) {
        record->alpha = *alpha;
        Redraw();
    }
    return record->alpha;
}

bool UiWindow::StretchImage(std::optional<bool> stretch) {
    WindowRecord* record = WindowRecordAt(Index());
    if (!record) return false;
    // Redraws only when the value really changes.
    if (stretch && *stretch != record->stretch) {
        record->stretch = *stretch;
        Redraw();
    }
    return record->stretch;
}

// Acts on the first caption button of the kind and stops there. Operation 1 sets the disabled
// state and 2 sets the tooltip, with null becoming empty. Operation 3 moves the button by four
// floats read at value, value+4, value+8 and value+12, each truncated, so 12.7 becomes 12.
void UiWindow::CaptionButtonOp(int kind, int operation, FieldValue value) {
    for (auto& button : captionButtons_) {
        if (button->Kind() != kind) continue;
        switch (operation) {
        case 1: button->Disabled(value != 0); break;
        case 2: button->ToolTipText(value ? reinterpret_cast<const char*>(value) : ""); break;
        case 3:
            button->Move(static_cast<int>(ReadFloatAt(value)), static_cast<int>(ReadFloatAt(value + 4)),
                         static_cast<int>(ReadFloatAt(value + 8)), static_cast<int>(ReadFloatAt(value + 12)));
            break;
        default: break;
        }
        return;
    }
}

// Gives 0 when no button matches; a button whose id is 0 never matches.
int UiWindow::CaptionButtonKind(int controlId) const {
    for (const auto& button : captionButtons_)
        if (button->Id() != 0 && button->Id() == controlId) return button->Kind();
    return 0;
}

// True means fixed: border sizing is off.
bool UiWindow::FixedSize(std::optional<bool> fixed) {
    if (fixed) fixedSize_ = *fixed ? 1 : 0;
    return fixedSize_ != 0;
}

// True means the window moves when its empty area is dragged.
bool UiWindow::Draggable(std::optional<bool> draggable) {
    // Only bit 0 of notDraggable_ is switched; the other bits stay as they are.
    if (draggable) notDraggable_ = *draggable ? (notDraggable_ & ~1) : (notDraggable_ | 1);
    return (notDraggable_ & 1) == 0;
}

void UiWindow::SetFocusControl(int controlId) {
    const int w = Index();
    // An unknown id, a disabled control or one with zero extra leaves focus as it is. Otherwise
    // the old control is repainted as having lost focus if it was visible, and the new one is
    // force-painted and also becomes the hovered control.
    const int index = ControlIndexOf(w, controlId);
    if (index == 0) return;
    const ControlRecord* record = ControlRecordAt(w, index);
    if (ControlField(w, index, kCfDisabled) == 1 || record->extra == 0) return;
    const int previous = focused_;
    focused_ = index;
    const ControlRecord* before = previous ? ControlRecordAt(w, previous) : nullptr;
    if (before && previous != index && before->styleFlags != 0)
        SendToControl(w, previous, window_, WM_PAINT, 0, kPaintFocusLost, 1);
    SendToControl(w, index, window_, WM_PAINT, 0, kPaintForced, 1);
    hovered_ = index;
}

void UiWindow::FadeShow(int direction) {
    WindowRecord* record = WindowRecordAt(Index());
    if (!record) return;
    if (record->alpha != -1) {
        PlayFadeAnimation(Index(), direction);
        return;
    }
    // A window with an alpha of -1 is made layered just for the animation and plain again
    // afterwards.
    const HWND window = record->window;
    SetWindowLongA(window, GWL_EXSTYLE, GetWindowLongA(window, GWL_EXSTYLE) | WS_EX_LAYERED);
    PlayFadeAnimation(Index(), direction);
    SetWindowLongA(window, GWL_EXSTYLE, GetWindowLongA(window, GWL_EXSTYLE) & ~WS_EX_LAYERED);
    // Back to a plain window: show the picture the normal way.
    InvalidateRect(window, nullptr, FALSE);
}

void PlayFadeAnimation(int windowIndex, int direction) {
    WindowRecord* record = WindowRecordAt(windowIndex);
    if (!record) return;
    const HWND window = record->window;
    ShowWindow(window, SW_SHOWNORMAL);
    // ShowWindow sends messages, so the record is looked up again. Only direction 1 animates; any
    // other direction just shows the window.
    record = WindowRecordAt(windowIndex);
    if (!record || direction != 1) return;
    const int w = record->rect.right - record->rect.left, h = record->rect.bottom - record->rect.top;
    BufferSurface frames(w, h);
    const int top = record->alpha == -1 ? 255 : record->alpha;
    // There are 25 frames with a step of top/25. With top 255 the step is 10 and the alphas run
    // from 0 to 240; with top 100 they run from 0 to 96. Each frame is held for about 8 ms.
    const int step = top / 25;
    auto frame = [&](int alpha) {
        // Each frame clears the frame buffer, blends the work buffer into it at the frame's alpha
        // and presents the result as the layered picture.
        frames.Clear(ColorRefToArgb(0xFFFFFF, 0));
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(alpha), 0};
        AlphaBlend(frames.Dc(), 0, 0, w, h, record->work.Dc(), 0, 0, w, h, blend);
        PresentLayered(window, frames.Dc(), w, h);
    };
    for (int i = 1; i <= 25; ++i) {
        frame(step * (i - 1));
        Sleep(8);
    }
    // The last frame is fully opaque.
    frame(255);
}

}  // namespace ui
