// The push button: a rounded (or square) translucent face over the skin in one
// of five looks, with a centred caption whose "&" marks an Alt+key mnemonic.
// The button only paints and fades; the host window recognises its clicks.
#pragma once

#include <optional>

#include "ui/button_base.h"

namespace ui {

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

class UiButton : public UiButtonBase {
public:
    // Returns the control id, 0 when the host is not skinned.
    int Create(HWND host, const AnsiText& caption, int x, int y, int width, int height,
               const ButtonOptions& options = {});

    bool Rounded() const { return rounded_; }

protected:
    FieldValue ClassField(int k) const override;
    void SetClassField(int k, FieldValue value) override;
    ButtonLook RestingLook() const override;
    int StartingFade(ButtonLook look) const override;
    void PaintFace(GpGraphics* graphics, const RectF& bounds, ButtonLook look, int windowIndex) override;

private:
    // Fields 11 to 16 live in the base: last message, caption, font, text
    // effect, fade alpha, text colour.
    bool rounded_ = false;  // 17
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

}  // namespace ui
