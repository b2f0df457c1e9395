// The static text control: one caption in a chosen font, colour, alignment and
// string format, over an optional gradient, inside an optional border, with an
// optional shadow or glow and an optional black-or-white contrast to the skin.
// It takes no input of its own and never takes the focus.
#pragma once

#include <optional>

#include "ui/draw.h"
#include "ui/skin_text.h"
#include "ui/toolkit_start.h"
#include "ui/ui_control.h"

namespace ui {

// A colour value that stands for "none": fully transparent black where a
// gradient colour is concerned.
constexpr ArgbColor kNoColor = 0xFFFFFFFFu;

struct LabelOptions {
    ArgbColor textColor = 0xE6000000u;  // black, alpha 230
    int backgroundMode = -1;            // GDI+ LinearGradientMode; -1 no background
    ArgbColor backgroundColor1 = kNoColor;
    ArgbColor backgroundColor2 = kNoColor;
    std::optional<AnsiText> fontFace{};
    std::optional<float> fontSize{};  // pixels
    std::optional<int> fontStyle{};   // GDI+ FontStyle bits
    int alignment = kTextMiddleLeft;
    int formatFlags = kFormatNoWrap;
    int trimming = kTrimmingNone;
    int hotkeyPrefix = kHotkeyNone;
    int textEffect = kEffectNone;
    ArgbColor border = 0;  // 0 none; else a DrawRectBorder style or colour
    bool visible = true;
};

enum LabelField : int {
    kLfCaption = 11,
    kLfFont = 12,
    kLfAlignment = 13,
    kLfFormatFlags = 14,
    kLfTrimming = 15,
    kLfHotkeyPrefix = 16,
    kLfTextColor = 17,
    kLfBackgroundMode = 18,
    kLfBackgroundColor1 = 19,
    kLfBackgroundColor2 = 20,
    kLfTextEffect = 21,
    kLfBorder = 22,
    kLfAutoContrast = 23,
};

class UiLabel : public UiControl {
public:
    // Returns the control id, 0 when the host is not skinned.
    int Create(HWND host, const AnsiText& caption, int x, int y, int width, int height,
               const LabelOptions& options = {});
    // Sets a copy of `text` and repaints (also when unchanged); returns a copy of the caption.
    AnsiText Text(std::optional<AnsiText> text = std::nullopt);
    void SetForeColor(ArgbColor color);
    // Stores the flag without repainting: the next paint applies it.
    bool AutoContrast(std::optional<bool> flag = std::nullopt);

    FieldValue OnMessage(HWND host, UINT message, WPARAM wParam, LPARAM lParam, int windowIndex, int controlIndex,
                         int paintAlone) override;

    GpFont* Font() const { return font_.Get(); }
    ArgbColor ForeColor() const { return textColor_; }

protected:
    FieldValue ClassField(int k) const override;
    void SetClassField(int k, FieldValue value) override;

private:
    void Paint(int windowIndex, int controlIndex, int paintAlone);

    AnsiText caption_;                // 11
    CaptionFont font_;                // 12
    int alignment_ = 0;               // 13
    int formatFlags_ = 0;             // 14
    int trimming_ = 0;                // 15
    int hotkeyPrefix_ = 0;            // 16
    ArgbColor textColor_ = 0;         // 17
    int backgroundMode_ = 0;          // 18
    ArgbColor backgroundColor1_ = 0;  // 19
    ArgbColor backgroundColor2_ = 0;  // 20
    int textEffect_ = 0;              // 21
    ArgbColor border_ = 0;            // 22
    bool autoContrast_ = false;       // 23
};

// The text colour that contrasts with the skin under `rect`: white on a dark
// skin, black otherwise, with the alpha byte of `current`.
ArgbColor ContrastingTextColor(int windowIndex, const RectF& rect, ArgbColor current);

}  // namespace ui
