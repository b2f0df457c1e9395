// The icon button: a flat button of an optional image and a caption, side by
// side or stacked. Its plain look is fully transparent; hover, press, checked
// and disabled show a light rounded face behind image and caption.
#pragma once

#include <optional>

#include "ui/button_base.h"
#include "ui/ui_image.h"

namespace ui {

struct IconButtonOptions {
    bool checked = false;
    ByteSet image{};  // encoded image bytes; empty: no image
    bool vertical = false;  // false: image left of the caption; true: image above it
    ArgbColor textColor = 0xD2000000u;  // black, alpha 210
    std::optional<AnsiText> fontFace{};
    std::optional<float> fontSize{};  // pixels
    std::optional<int> fontStyle{};   // GDI+ FontStyle bits
    std::optional<int> alignment{};   // default: centred both ways when vertical, else left and centred vertically
    int formatFlags = kFormatNoWrap;
    int trimming = kTrimmingNone;
    int hotkeyPrefix = kHotkeyShow;
    int textEffect = kEffectNone;
    bool visible = true;
};

enum IconButtonField : int {
    kIfLastMessage = 11,
    kIfImage = 12,  // reads as the address of the owned UiImage
    kIfVertical = 13,
    kIfImageWidth = 14,
    kIfImageHeight = 15,
    kIfFadeAlpha = 16,
    kIfCaption = 17,
    kIfFont = 18,
    kIfFormatFlags = 19,
    kIfTrimming = 20,
    kIfAlignment = 21,
    kIfHotkeyPrefix = 22,
    kIfTextEffect = 23,
    kIfTextColor = 24,
    kIfChecked = 25,
    kIfAutoContrast = 26,
};

class UiIconButton : public UiButtonBase {
public:
    // Returns the control id, 0 when the host is not skinned.
    int Create(HWND host, const AnsiText& caption, int x, int y, int width, int height,
               const IconButtonOptions& options = {});
    // A new value is stored and shown; the same value repaints nothing.
    bool Checked(std::optional<bool> flag = std::nullopt);
    // Loads a new image (the layout takes its size) and repaints.
    void SetImage(const ByteSet& imageBytes);
    void SetForeColor(ArgbColor color);
    // Stores the flag without repainting: the next paint applies it.
    bool AutoContrast(std::optional<bool> flag = std::nullopt);

    // Where the image and the caption go in the current bounds, before the
    // pressed look's one-pixel shift.
    struct Layout {
        std::optional<RectF> image{};
        RectF text;
    };
    Layout ComputeLayout();

    UiImage& Image() { return image_; }
    ArgbColor ForeColor() const { return textColor_; }
    int ImageWidth() const { return imageWidth_; }
    int ImageHeight() const { return imageHeight_; }

protected:
    FieldValue ClassField(int k) const override;
    void SetClassField(int k, FieldValue value) override;
    ButtonLook RestingLook() const override { return checked_ ? kLookChecked : kLookNormal; }
    int StartingFade(ButtonLook look) const override;
    void PaintFace(GpGraphics* graphics, const RectF& bounds, ButtonLook look, int windowIndex) override;
    void ReleaseOwned() override { image_.Destroy(); }

private:
    void RecordImageSize();

    // Fields 11 (last message), 16 (fade alpha), 17 (caption), 18 (font),
    // 23 (text effect) and 24 (text colour) live in the base.
    UiImage image_;            // 12
    bool vertical_ = false;    // 13
    int imageWidth_ = 0;       // 14
    int imageHeight_ = 0;      // 15
    int formatFlags_ = 0;      // 19
    int trimming_ = 0;         // 20
    int alignment_ = 0;        // 21
    int hotkeyPrefix_ = 0;     // 22
    bool checked_ = false;     // 25
    bool autoContrast_ = false;  // 26
};

// The colours of an icon-button look and the alpha its fade starts from. The
// normal look (plain) is fully transparent; there is no focused look.
struct IconButtonLook {
    ArgbColor outerOutline;
    ArgbColor innerOutline;
    ArgbColor faceTop;
    ArgbColor faceBottom;
    int startFade;
};
IconButtonLook IconButtonLookOf(ButtonLook look);

// Draws `image` into the rectangle at (x, y). Centred: at its natural size, in
// the middle of the rectangle; otherwise stretched to it. An omitted width or
// height is the image's own. False when nothing was drawn.
bool DrawImageInRect(GpGraphics* graphics, GpImage* image, float x, float y, std::optional<float> width = std::nullopt,
                     std::optional<float> height = std::nullopt, bool centred = false);

}  // namespace ui
