// What the push button and the icon button share: the caption with its "&"
// mnemonic, the font, text colour and effect, the look the button shows (an
// explicit state chosen from the host's messages), and the fade of a new look.
// A derived class only says which look rests on it and paints its face.
#pragma once

#include <optional>

#include "ui/skin_text.h"
#include "ui/ui_control.h"
#include "ui/ui_label.h"

namespace ui {

// The looks of a button. The push button paints by these numbers (-1 to 3);
// the icon button calls its resting unchecked look normal.
enum ButtonLook : int {
    kLookDisabled = -1,
    kLookNormal = 0,
    kLookHover = 1,
    kLookPressed = 2,
    kLookFocused = 3,
    kLookChecked = 4,
};

class UiButtonBase : public UiControl {
public:
    // Sets a copy of `text`, registers its mnemonic and repaints; returns a copy
    // of the caption. The button must be created first.
    AnsiText Caption(std::optional<AnsiText> text = std::nullopt);

    FieldValue OnMessage(HWND host, UINT message, WPARAM wParam, LPARAM lParam, int windowIndex, int controlIndex,
                         int paintAlone) final;

    GpFont* Font() const { return font_.Get(); }
    ArgbColor TextColor() const { return textColor_; }
    int TextEffect() const { return textEffect_; }
    int FadeAlpha() const { return fadeAlpha_; }
    UINT LastMessage() const { return lastMessage_; }
    // The look of the last paint.
    ButtonLook Look() const { return look_; }

protected:
    // The caption, font and text style every button starts from.
    void SetTextStyle(const AnsiText& caption, const std::optional<AnsiText>& fontFace,
                      std::optional<float> fontSize, std::optional<int> fontStyle, ArgbColor textColor,
                      int textEffect);
    // Registers the caption's mnemonic with the host (after UiControl::Create).
    void RegisterCaptionMnemonic(HWND host);

    // The look a WM_PAINT shows (focused, checked or normal).
    virtual ButtonLook RestingLook() const = 0;
    // The alpha a new look's fade starts from.
    virtual int StartingFade(ButtonLook look) const = 0;
    // Paints the face in `look` onto the host's work surface, inside the paint bracket.
    virtual void PaintFace(GpGraphics* graphics, const RectF& bounds, ButtonLook look, int windowIndex) = 0;
    // Releases what the class owns beyond the caption font (WM_DESTROY).
    virtual void ReleaseOwned() {}

    UINT lastMessage_ = 0;
    AnsiText caption_;
    CaptionFont font_;
    int textEffect_ = 0;
    int fadeAlpha_ = 0;
    ArgbColor textColor_ = 0;

private:
    void Repaint(UINT message, int windowIndex, int controlIndex, int paintAlone);
    ButtonLook LookFor(UINT message) const;

    ButtonLook look_ = kLookNormal;
};

// Registers the character after the first "&" of `caption` as the mnemonic of
// control `controlId` with its host (UIM_SETMNEMONIC). A trailing "&" removes
// the control's mnemonic; a caption without "&" sends nothing, leaving an
// earlier registration in place. True when the host answers 1.
bool RegisterMnemonic(HWND host, int controlId, const AnsiText& caption);

// One fade step of a button's control timer: raises `fadeAlpha` by 51 and lays
// the rectangle over the screen at that alpha, or stops the timer and clears
// `fadeAlpha` once it reached 255.
void StepButtonFade(HWND host, UINT_PTR timerId, int windowIndex, int controlIndex, int& fadeAlpha);
// Whether a mouse message changes a button's look: a disabled button ignores
// the mouse, a repeated message changes nothing, and the held mouse moving over
// the pressed button keeps it pressed.
bool MouseChangesButtonLook(UINT message, UINT lastMessage, bool disabled, int windowIndex, int controlIndex);

}  // namespace ui
