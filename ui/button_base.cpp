/*
 * Carries a button's look from the host's messages to its paint. OnMessage filters mouse messages
 * through MouseChangesButtonLook. Repaint then picks the look with LookFor and paints it inside a
 * ControlPaint bracket. The derived class's StartingFade seeds a fade that StepButtonFade raises
 * on each control timer tick. lastMessage_ is noted only after a repaint, so the same message
 * arriving again after a paint is ignored. Captions register their "&" mnemonic with the host
 * window.
 */
#include "ui/button_base.h"

#include <algorithm>

#include "ui/fields.h"
#include "ui/paint.h"

namespace ui {
namespace {

// Five steps from 0 reach 255 exactly (51, 102, 153, 204, 255); a fade starting at 102 takes
// three.
constexpr int kFadeStep = 51;

}  // namespace

bool RegisterMnemonic(HWND host, int controlId, const AnsiText& caption) {
    if (!host || controlId == 0) return false;
    const int at = rt::FindText(caption, "&");  // 1-based; steps over double-byte characters
    if (at < 1) return false;
    // The byte after the "&" as a signed 8-bit value. A trailing "&" has none:
    // key 0 asks the host to drop the control's entry rather than record a NUL key.
    const bool trailing = at >= static_cast<int>(caption.size());
    // For "&Open", at is 1 and the 0-based caption[1] is 'O'. For "Save&", at is 5, equal to the
    // size, so key is 0. Bytes from 0x80 up become negative keys.
    const int key = trailing ? 0 : static_cast<signed char>(caption[static_cast<size_t>(at)]);
    return SendMessageA(host, UIM_SETMNEMONIC, static_cast<WPARAM>(controlId), static_cast<LPARAM>(key)) == 1;
}

void StepButtonFade(HWND host, UINT_PTR timerId, int windowIndex, int controlIndex, int& fadeAlpha) {
    if (fadeAlpha < 255) {
        // The ceiling keeps any starting alpha from overshooting 255.
        fadeAlpha = std::min(fadeAlpha + kFadeStep, 255);
        if (const ControlRecord* record = ControlRecordAt(windowIndex, controlIndex))
            PresentRect(windowIndex, record->bounds, fadeAlpha);
    } else {
        // The tick after alpha reached 255 stops the timer; alpha 0 then tells the next paint
        // bracket that no fade is running.
        StopTimer(host, timerId);
        fadeAlpha = 0;
    }
}

bool MouseChangesButtonLook(UINT message, UINT lastMessage, bool disabled, int windowIndex, int controlIndex) {
    if (disabled || message == lastMessage) return false;
    // Only WM_MOUSEMOVE is checked against the window's pressed control: while the mouse is held
    // over this button, it keeps its pressed look.
    return !(message == WM_MOUSEMOVE && WindowField(windowIndex, kWfPressed) == controlIndex);
}

void UiButtonBase::SetTextStyle(const AnsiText& caption, const std::optional<AnsiText>& fontFace,
                                std::optional<float> fontSize, std::optional<int> fontStyle, ArgbColor textColor,
                                int textEffect) {
    caption_ = caption;
    font_.Choose(fontFace, fontSize, fontStyle);
    textColor_ = textColor;
    textEffect_ = textEffect;
}

void UiButtonBase::RegisterCaptionMnemonic(HWND host) { RegisterMnemonic(host, Id(), caption_); }

AnsiText UiButtonBase::Caption(std::optional<AnsiText> text) {
    if (text) {
        caption_ = *text;
        const WindowRecord* window = WindowRecordAt(windowIndex_);
        // A button whose window has no record still keeps the caption and repaints;
        // RegisterMnemonic refuses the null host.
        RegisterMnemonic(window ? window->window : nullptr, Id(), caption_);
        Redraw();
    }
    return caption_;
}

FieldValue UiButtonBase::OnMessage(HWND host, UINT message, WPARAM wParam, LPARAM, int windowIndex,
                                   int controlIndex, int paintAlone) {
    switch (message) {
    case WM_DESTROY:
        ReleaseOwned();
        font_.Release();
        StopTimer(host, ControlTimerId(windowIndex, controlIndex));
        // Both are cleared so a control made again starts with no fade and no remembered message.
        fadeAlpha_ = 0;
        lastMessage_ = 0;
        break;
    case WM_TIMER:
        StepButtonFade(host, static_cast<UINT_PTR>(wParam), windowIndex, controlIndex, fadeAlpha_);
        break;
    case WM_PAINT:
        Repaint(message, windowIndex, controlIndex, paintAlone);
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        if (MouseChangesButtonLook(message, lastMessage_, disabled_ != 0, windowIndex, controlIndex))
            Repaint(message, windowIndex, controlIndex, paintAlone);
        break;
    default:
        break;
    }
    return 0;
}

ButtonLook UiButtonBase::LookFor(UINT message) const {
    if (disabled_ != 0) return kLookDisabled;
    if (message == WM_PAINT) return RestingLook();  // whatever the mouse does
    if (message == WM_MOUSEMOVE) return kLookHover;
    return kLookPressed;  // button down, and still on button up
}

void UiButtonBase::Repaint(UINT message, int windowIndex, int controlIndex, int paintAlone) {
    const ControlRecord* record = ControlRecordAt(windowIndex, controlIndex);
    if (!record) return;
    const RectF bounds = record->bounds;
    const ButtonLook look = LookFor(message);
    // A running fade is shown complete before the look changes under it.
    {
        ControlPaint paint(windowIndex, controlIndex, bounds, paintAlone, Presentation::kFade, fadeAlpha_ != 0);
        look_ = look;
        // The bracket was built with the old fade state; the new look's starting fade is stored
        // only after that, for the timer to raise.
        fadeAlpha_ = StartingFade(look);
        if (GpGraphics* graphics = paint.Graphics()) PaintFace(graphics, bounds, look, windowIndex);
    }  // presents before the last message is noted
    lastMessage_ = message;
}

}  // namespace ui
