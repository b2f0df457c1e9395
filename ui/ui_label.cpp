/*
 * Implements the static text label. Create copies LabelOptions into the fields and registers the
 * control, and later drawing arrives as WM_PAINT through OnMessage. Paint draws in a fixed order:
 * the optional border, then the optional gradient fill, then the caption inset by 2. With
 * AutoContrast on, the caption colour is first switched to black or white against the skin under
 * it. ClassField and SetClassField expose the same fields by the numbers 11 to 23, casting between
 * FieldValue and ints, colours and pointers; setting a field that way never repaints.
 */
#include "ui/ui_label.h"

#include "ui/draw.h"
#include "ui/paint.h"

namespace ui {
namespace {

constexpr ArgbColor kTransparentBlack = 0x00000000u;

// kNoColor (0xFFFFFFFF) becomes alpha 0. Colour 1 = kNoColor with colour 2 = 0xFF0000FF therefore
// fades from nothing to opaque blue, while every other value passes through unchanged.
ArgbColor GradientColor(ArgbColor color) { return color == kNoColor ? kTransparentBlack : color; }

}  // namespace

ArgbColor ContrastingTextColor(int windowIndex, const RectF& rect, ArgbColor current) {
    // Only the RGB part is chosen here. Current 0xE6000000 over a dark skin yields 0xE6FFFFFF, so
    // the caption keeps its alpha of 230.
    const ArgbColor rgb = IsBackgroundDark(windowIndex, rect) ? 0x00FFFFFFu : 0x00000000u;
    return (current & 0xFF000000u) | rgb;
}

// ---- UiLabel -------------------------------------------------------------------------

int UiLabel::Create(HWND host, const AnsiText& caption, int x, int y, int width, int height,
                    const LabelOptions& options) {
    // Unset face, size or style reach CaptionFont::Choose as std::nullopt.
    font_.Choose(options.fontFace, options.fontSize, options.fontStyle);
    textColor_ = options.textColor;
    backgroundMode_ = options.backgroundMode;
    backgroundColor1_ = options.backgroundColor1;
    backgroundColor2_ = options.backgroundColor2;
    alignment_ = options.alignment;
    formatFlags_ = options.formatFlags;
    trimming_ = options.trimming;
    hotkeyPrefix_ = options.hotkeyPrefix;
    textEffect_ = options.textEffect;
    border_ = options.border;
    caption_ = caption;
    const RectF bounds{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                       static_cast<float>(height)};
    // Extra value 0: Tab never moves the focus to a label, and a press takes no focus.
    UiControl::Create(host, bounds, kTypeLabel, options.visible ? kStyleVisible : 0, 0);
    // A hidden label is not drawn here.
    if (options.visible) Redraw();
    return Id();
}

AnsiText UiLabel::Text(std::optional<AnsiText> text) {
    if (text) {
        caption_ = *text;
        // Repaints even when the new text equals the old.
        Redraw();
    }
    return caption_;
}

void UiLabel::SetForeColor(ArgbColor color) {
    textColor_ = color;
    Redraw();
}

bool UiLabel::AutoContrast(std::optional<bool> flag) {
    // No Redraw: the new flag only takes effect on the next WM_PAINT.
    if (flag) autoContrast_ = *flag;
    return autoContrast_;
}

FieldValue UiLabel::OnMessage(HWND, UINT message, WPARAM, LPARAM, int windowIndex, int controlIndex,
                              int paintAlone) {
    switch (message) {
    // Only the font is released; the caption and colours stay stored.
    case WM_DESTROY: font_.Release(); break;
    case WM_PAINT: Paint(windowIndex, controlIndex, paintAlone); break;
    default: break;
    }
    return 0;
}

void UiLabel::Paint(int windowIndex, int controlIndex, int paintAlone) {
    // Without a control record, or without a graphics object for this paint, nothing is drawn.
    const ControlRecord* record = ControlRecordAt(windowIndex, controlIndex);
    if (!record) return;
    const RectF bounds = record->bounds;
    ControlPaint paint(windowIndex, controlIndex, bounds, paintAlone, Presentation::kPresentNow);
    GpGraphics* graphics = paint.Graphics();
    if (!graphics) return;
    if (border_ != 0) DrawRectBorder(graphics, bounds, border_);
    // The fill comes after the border and may cover part of it.
    if (backgroundMode_ != -1)
        FillGradientRect(graphics, bounds, GradientColor(backgroundColor1_), GradientColor(backgroundColor2_),
                         backgroundMode_);
    if (!caption_.empty()) {
        // The same inset rectangle is both sampled for contrast and used to lay out the text.
        const RectF textRect = Inset(bounds, 2);
        // The contrasting colour stays stored after the paint.
        if (autoContrast_) textColor_ = ContrastingTextColor(windowIndex, textRect, textColor_);
        DrawSkinText(textRect, graphics, caption_, font_.Get(), textColor_, static_cast<TextAlign>(alignment_),
                     trimming_, hotkeyPrefix_, formatFlags_, static_cast<TextEffect>(textEffect_));
    }
}

FieldValue UiLabel::ClassField(int k) const {
    switch (k) {
    // A pointer into caption_, valid only until the caption is next replaced.
    case kLfCaption: return reinterpret_cast<FieldValue>(caption_.c_str());
    case kLfFont: return reinterpret_cast<FieldValue>(font_.Get());
    case kLfAlignment: return alignment_;
    case kLfFormatFlags: return formatFlags_;
    case kLfTrimming: return trimming_;
    case kLfHotkeyPrefix: return hotkeyPrefix_;
    case kLfTextColor: return textColor_;
    case kLfBackgroundMode: return backgroundMode_;
    case kLfBackgroundColor1: return backgroundColor1_;
    case kLfBackgroundColor2: return backgroundColor2_;
    case kLfTextEffect: return textEffect_;
    case kLfBorder: return border_;
    case kLfAutoContrast: return autoContrast_ ? 1 : 0;
    default: return 0;
    }
}

void UiLabel::SetClassField(int k, FieldValue value) {
    const auto asInt = static_cast<int>(value);
    const auto asColor = static_cast<ArgbColor>(value);
    switch (k) {
    // A zero value gives an empty caption; otherwise the C string is copied.
    case kLfCaption: caption_ = value ? reinterpret_cast<const char*>(value) : ""; break;
    case kLfFont: font_.Set(reinterpret_cast<GpFont*>(value)); break;
    case kLfAlignment: alignment_ = asInt; break;
    case kLfFormatFlags: formatFlags_ = asInt; break;
    case kLfTrimming: trimming_ = asInt; break;
    case kLfHotkeyPrefix: hotkeyPrefix_ = asInt; break;
    case kLfTextColor: textColor_ = asColor; break;
    case kLfBackgroundMode: backgroundMode_ = asInt; break;
    case kLfBackgroundColor1: backgroundColor1_ = asColor; break;
    case kLfBackgroundColor2: backgroundColor2_ = asColor; break;
    case kLfTextEffect: textEffect_ = asInt; break;
    // The border is stored as a colour-typed value, as DrawRectBorder takes it.
    case kLfBorder: border_ = asColor; break;
    case kLfAutoContrast: autoContrast_ = value != 0; break;
    default: break;
    }
}

}  // namespace ui
