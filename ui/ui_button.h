// The push button: a rounded (or square) translucent face over the skin in one
// of five looks, with a centred caption whose "&" marks an Alt+key mnemonic.
// The button only paints and fades; the host window recognises its clicks.
#pragma once

#include <optional>

#include "ui/skin_text.h"
#include "ui/ui_control.h"
#include "ui/ui_label.h"

namespace ui {

enum ButtonLook : int {
    kLookDisabled = -1,
    kLookNormal = 0,
    kLookHover = 1,
    kLookPressed = 2,
    kLookFocused = 3,
};

struct ButtonOptions {
    ArgbColor textColor = 0xD2000000u;  // black, alpha 210
    std::optional<AnsiText> fontFace{};
    std::optional<float> fontSize{};  // pixels
    std::optional<int> fontStyle{};   // GDI+ FontStyle bits
    int textEffect = kEffectNone;
    // 0 square, anything else rounded; omitted: the host's frame style.
    std::optional<int> drawingStyle{};
    bool visible = true;
};

enum ButtonField : int {
    kBfLastMessage = 11,
    kBfCaption = 12,
    kBfFont = 13,
    kBfTextEffect = 14,
    kBfFadeAlpha = 15,
    kBfTextColor = 16,
    kBfRounded = 17,
};

class UiButton : public UiControl {
public:
    // Returns the control id, 0 when the host is not skinned.
    int Create(HWND host, const AnsiText& caption, int x, int y, int width, int height,
               const ButtonOptions& options = {});
    // Sets a copy of `text`, registers its mnemonic and repaints; returns a copy
    // of the caption.
    AnsiText Caption(std::optional<AnsiText> text = std::nullopt);

    FieldValue OnMessage(HWND host, UINT message, WPARAM wParam, LPARAM lParam, int windowIndex, int controlIndex,
                         int paintAlone) override;

    GpFont* Font() const { return font_.Get(); }
    ArgbColor TextColor() const { return textColor_; }
    int TextEffect() const { return textEffect_; }
    bool Rounded() const { return rounded_; }
    int FadeAlpha() const { return fadeAlpha_; }
    UINT LastMessage() const { return lastMessage_; }

protected:
    FieldValue ClassField(int k) const override;
    void SetClassField(int k, FieldValue value) override;

private:
    void Repaint(UINT message, int windowIndex, int controlIndex, int paintAlone);

    UINT lastMessage_ = 0;     // 11
    AnsiText caption_;         // 12
    CaptionFont font_;         // 13
    int textEffect_ = 0;       // 14
    int fadeAlpha_ = 0;        // 15
    ArgbColor textColor_ = 0;  // 16
    bool rounded_ = false;     // 17
};

// The five colours of a push-button look.
struct ButtonColors {
    ArgbColor baseFill;
    ArgbColor gradientTop;
    ArgbColor gradientBottom;
    ArgbColor outerBorder;
    ArgbColor innerBorder;
};
ButtonColors ButtonLookColors(int look);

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
