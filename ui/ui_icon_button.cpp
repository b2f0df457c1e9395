/*
 * Implements the icon button on top of UiButtonBase. Create and SetImage load the image and record
 * its size. ComputeLayout splits the bounds into an image rectangle and a caption rectangle.
 * PaintFace, called by the base for the current look, draws two rounded outlines, a gradient face,
 * the image centred in its rectangle and the caption. IconButtonLookOf supplies each look's
 * colours and starting fade, which StartingFade hands to the base, and the checked flag chooses
 * the resting look.
 */
#include "ui/ui_icon_button.h"

#include "ui/draw.h"
#include "ui/paint.h"
#include "ui/fields.h"

namespace ui {

IconButtonLook IconButtonLookOf(ButtonLook look) {
    switch (look) {
    // The last value of each entry is the fade start that StartingFade returns.
    case kLookChecked: return {0x50000000u, 0x78FFFFFFu, 0x50FFFFFFu, 0x14FFFFFFu, 51};
    case kLookHover: return {0x50000000u, 0x78FFFFFFu, 0x64FFFFFFu, 0x0AFFFFFFu, 153};
    case kLookPressed: return {0x50000000u, 0x50FFFFFFu, 0x0AFFFFFFu, 0x78FFFFFFu, 153};
    case kLookDisabled: return {0x14000000u, 0x32FFFFFFu, 0x64ECECECu, 0x64ECECECu, 204};
    default: return {0x00000000u, 0x00FFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu, 51};
    }
}

// Centred example: a 16x16 image in a 40x24 rectangle at (4,4) draws at (16,8), still 16x16. A
// rectangle smaller than the image gives a negative offset, so the image spills outside it.
bool DrawImageInRect(GpGraphics* graphics, GpImage* image, float x, float y, std::optional<float> width,
                     std::optional<float> height, bool centred) {
    if (!graphics || !image) return false;
    UINT naturalWidth = 0, naturalHeight = 0;
    // If either natural size can't be read, nothing is drawn.
    if (gp::GdipGetImageWidth(image, &naturalWidth) != kGpOk || gp::GdipGetImageHeight(image, &naturalHeight) != kGpOk)
        return false;
    const float iw = static_cast<float>(naturalWidth), ih = static_cast<float>(naturalHeight);
    const float w = width.value_or(iw), h = height.value_or(ih);
    if (centred) return gp::GdipDrawImageRect(graphics, image, x + (w - iw) / 2, y + (h - ih) / 2, iw, ih) == kGpOk;
    return gp::GdipDrawImageRect(graphics, image, x, y, w, h) == kGpOk;
}

int UiIconButton::Create(HWND host, const AnsiText& caption, int x, int y, int width, int height,
                         const IconButtonOptions& options) {
    image_.LoadFromBytes(options.image);
    // Recorded right after loading so that ComputeLayout sizes its rectangles from this image.
    RecordImageSize();
    SetTextStyle(caption, options.fontFace, options.fontSize, options.fontStyle, options.textColor,
                 options.textEffect);
    checked_ = options.checked;
    vertical_ = options.vertical;
    // An explicit alignment wins; otherwise it follows the vertical flag.
    alignment_ = options.alignment.value_or(options.vertical ? kTextMiddleCentre : kTextMiddleLeft);
    formatFlags_ = options.formatFlags;
    trimming_ = options.trimming;
    hotkeyPrefix_ = options.hotkeyPrefix;
    const RectF bounds{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                       static_cast<float>(height)};
    UiControl::Create(host, bounds, kTypeIconButton, options.visible ? kStyleVisible : 0, 1);
    RegisterCaptionMnemonic(host);
    if (options.visible) Redraw();
    return Id();
}

bool UiIconButton::Checked(std::optional<bool> flag) {
    // An equal value returns without Redraw.
    if (flag && *flag != checked_) {
        checked_ = *flag;
        Redraw();
    }
    return checked_;
}

void UiIconButton::SetImage(const ByteSet& imageBytes) {
    image_.LoadFromBytes(imageBytes);
    // The layout follows the image it draws, so a new size never overlaps the caption.
    RecordImageSize();
    Redraw();
}

void UiIconButton::SetForeColor(ArgbColor color) {
    textColor_ = color;
    Redraw();
}

bool UiIconButton::AutoContrast(std::optional<bool> flag) {
    // No repaint; PaintFace reads the flag at the next paint.
    if (flag) autoContrast_ = *flag;
    return autoContrast_;
}

void UiIconButton::RecordImageSize() {
    imageWidth_ = image_.Width();
    imageHeight_ = image_.Height();
}

// Keeps a 4-pixel margin and a 2-pixel gap. A 100x30 control at (0,0) with a 16-pixel-wide image
// gives image (4,4,16,22) and text (22,4,74,22). The vertical layout stacks the image rows above
// the caption in the same way.
UiIconButton::Layout UiIconButton::ComputeLayout() {
    const auto x = static_cast<float>(Left()), y = static_cast<float>(Top());
    const auto width = static_cast<float>(Width()), height = static_cast<float>(Height());
    const auto w = static_cast<float>(imageWidth_), h = static_cast<float>(imageHeight_);
    // A null handle, as after loading empty bytes, leaves no image rectangle, and the caption
    // takes the whole inset area.
    if (!image_.Handle()) return {std::nullopt, RectF{x + 4, y + 4, width - 8, height - 8}};
    if (vertical_) return {RectF{x + 4, y + 4, width - 8, h}, RectF{x + 4, y + h + 6, width - 8, height - h - 10}};
    return {RectF{x + 4, y + 4, w, height - 8}, RectF{x + w + 6, y + 4, width - w - 10, height - 8}};
}

int UiIconButton::StartingFade(ButtonLook look) const { return IconButtonLookOf(look).startFade; }

void UiIconButton::PaintFace(GpGraphics* graphics, const RectF& bounds, ButtonLook look, int windowIndex) {
    Layout layout = ComputeLayout();
    const IconButtonLook colors = IconButtonLookOf(look);
    // Only the image and caption rectangles move; the outlines and face stay in place.
    if (look == kLookPressed) {
        if (layout.image) OffsetRectF(1, 1, 0, 0, *layout.image);
        OffsetRectF(1, 1, 0, 0, layout.text);
    }
    // The outer outline has radius 7 on the bounds and the inner one radius 5, one pixel in. The
    // gradient fills that inner rectangle.
    DrawRoundRect(graphics, bounds, 7, std::nullopt, colors.outerOutline);
    const RectF inner = Inset(bounds, 1);
    DrawRoundRect(graphics, inner, 5, std::nullopt, colors.innerOutline);
    FillGradientRect(graphics, inner, colors.faceTop, colors.faceBottom);
    if (layout.image)
        DrawImageInRect(graphics, image_.Handle(), layout.image->x, layout.image->y, layout.image->width,
                        layout.image->height, true);
    // The contrasting colour stays stored after the paint.
    if (autoContrast_) textColor_ = ContrastingTextColor(windowIndex, layout.text, textColor_);
    // Draws with textColor_ after any contrast update. After autoContrast is switched off, the
    // last computed colour stays until SetForeColor.
    if (!caption_.empty())
        DrawSkinText(layout.text, graphics, caption_, font_.Get(), textColor_, static_cast<TextAlign>(alignment_),
                     trimming_, hotkeyPrefix_, formatFlags_, static_cast<ui::TextEffect>(textEffect_));
}

FieldValue UiIconButton::ClassField(int k) const {
    // Booleans read as 0 or 1.
    switch (k) {
    case kIfLastMessage: return lastMessage_;
    case kIfImage: return reinterpret_cast<FieldValue>(&image_);
    case kIfVertical: return vertical_ ? 1 : 0;
    case kIfImageWidth: return imageWidth_;
    case kIfImageHeight: return imageHeight_;
    case kIfFadeAlpha: return fadeAlpha_;
    case kIfCaption: return reinterpret_cast<FieldValue>(caption_.c_str());
    case kIfFont: return reinterpret_cast<FieldValue>(font_.Get());
    case kIfFormatFlags: return formatFlags_;
    case kIfTrimming: return trimming_;
    case kIfAlignment: return alignment_;
    case kIfHotkeyPrefix: return hotkeyPrefix_;
    case kIfTextEffect: return textEffect_;
    case kIfTextColor: return textColor_;
    case kIfChecked: return checked_ ? 1 : 0;
    case kIfAutoContrast: return autoContrast_ ? 1 : 0;
    default: return 0;
    }
}

void UiIconButton::SetClassField(int k, FieldValue value) {
    // Writes go straight to the members without repainting. The image size fields can be changed
    // without reloading the image, which changes ComputeLayout's rectangles.
    const auto asInt = static_cast<int>(value);
    switch (k) {
    case kIfLastMessage: lastMessage_ = static_cast<UINT>(value); break;
    case kIfImage: break;  // the image is a member: load it with SetImage
    case kIfVertical: vertical_ = value != 0; break;
    case kIfImageWidth: imageWidth_ = asInt; break;
    case kIfImageHeight: imageHeight_ = asInt; break;
    case kIfFadeAlpha: fadeAlpha_ = asInt; break;
    case kIfCaption: caption_ = value ? reinterpret_cast<const char*>(value) : ""; break;
    case kIfFont: font_.Set(reinterpret_cast<GpFont*>(value)); break;
    case kIfFormatFlags: formatFlags_ = asInt; break;
    case kIfTrimming: trimming_ = asInt; break;
    case kIfAlignment: alignment_ = asInt; break;
    case kIfHotkeyPrefix: hotkeyPrefix_ = asInt; break;
    case kIfTextEffect: textEffect_ = asInt; break;
    case kIfTextColor: textColor_ = static_cast<ArgbColor>(value); break;
    case kIfChecked: checked_ = value != 0; break;
    case kIfAutoContrast: autoContrast_ = value != 0; break;
    default: break;
    }
}

}  // namespace ui
