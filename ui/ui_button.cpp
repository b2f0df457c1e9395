/*
 * Paints the push button and maps its numbered fields. Create sets the text style, registers a
 * push-button record with the host, records the caption's mnemonic and decides between rounded and
 * square corners. The base class then calls PaintFace with a look, and PaintFace hands everything
 * to PaintButton. PaintButton takes that look's five colours from ButtonLookColors, fills the face
 * under an optional rounded clip, draws two borders and finally the caption.
 */
#include "ui/ui_button.h"

#include <memory>

#include "ui/draw.h"
#include "ui/owners.h"
#include "ui/paint.h"
#include "ui/fields.h"

namespace ui {
namespace {

constexpr ArgbColor kDisabledCaption = 0x5A000000u;  // black, alpha 90

void DrawButtonFace(GpGraphics* graphics, const RectF& face, const AnsiText& caption, ArgbColor color, GpFont* font,
                    int effect) {
    // An empty caption draws no text, but the fills and borders around it are still painted.
    if (caption.empty()) return;
    DrawSkinText(face, graphics, caption, font, color, kTextMiddleCentre, kTrimmingEllipsisCharacter, kHotkeyShow,
                 kFormatNoWrap, static_cast<TextEffect>(effect), kAutoEffectColor);
}

void PaintButton(GpGraphics* graphics, const RectF& bounds, const AnsiText& caption, ArgbColor textColor,
                 GpFont* font, int effect, bool rounded, int look) {
    if (!graphics) return;
    // The caption's rectangle starts as the 1-pixel inset; only the pressed look moves it, while
    // the fills and borders stay put.
    const RectF inner = Inset(bounds, 1);
    RectF face = inner;
    const ButtonColors colors = ButtonLookColors(look);
    // The disabled look overrides whatever text colour the button holds.
    if (look == kLookDisabled) textColor = kDisabledCaption;
    if (look == kLookPressed) OffsetRectF(1, 1, 0, 0, face);

    // The clip is restored before the borders and caption, so only the two fills are limited to
    // the rounded path.
    ScopedClip clip(graphics);
    if (rounded) {
        // The fills stay inside the rounded inner edge.
        GpPath* raw = nullptr;
        BuildClipRoundRectPath(inner, 3, raw);
        // PathPtr takes ownership of the raw path that BuildClipRoundRectPath filled in.
        PathPtr path(raw);
        SetClipPath(graphics, path.get(), Gdiplus::CombineModeIntersect);
    }
    FillRectSolid(graphics, bounds, colors.baseFill);
    FillGradientRect(graphics, bounds, colors.gradientTop, colors.gradientBottom);
    clip.Restore();

    if (rounded) {
        // The outer border uses radius 7 and the 1-pixel-inset inner border uses radius 6, so the
        // two curves run side by side.
        DrawRoundRect(graphics, bounds, 7, std::nullopt, colors.outerBorder);
        DrawRoundRect(graphics, inner, 6, std::nullopt, colors.innerBorder);
    } else {
        DrawRectBorder(graphics, bounds, colors.outerBorder);
        DrawRectBorder(graphics, inner, colors.innerBorder);
    }
    DrawButtonFace(graphics, face, caption, textColor, font, effect);
}

}  // namespace

// Any look other than the four named ones, including the normal look, gets the last set of
// colours.
ButtonColors ButtonLookColors(int look) {
    switch (look) {
    case kLookHover: return {0xAAFFFFFFu, 0xB4FFFFFFu, 0x6E0088FFu, 0x6E0060C0u, 0x1EFFFFFFu};
    case kLookPressed: return {0xAAFFFFFFu, 0x3C000000u, 0x00FFFFFFu, 0x50000000u, 0x3CFFFFFFu};
    case kLookFocused: return {0xAAFFFFFFu, 0xB4FFFFFFu, 0x5A0088FFu, 0x6E0060C0u, 0x3CFFFFFFu};
    case kLookDisabled: return {0x3C606060u, 0x00000000u, 0x00000000u, 0x32000000u, 0x28FFFFFFu};
    default: return {0xAAFFFFFFu, 0xB4FFFFFFu, 0x3C000000u, 0x50000000u, 0x3CFFFFFFu};
    }
}

int UiButton::Create(HWND host, const AnsiText& caption, int x, int y, int width, int height,
                     const ButtonOptions& options) {
    SetTextStyle(caption, options.fontFace, options.fontSize, options.fontStyle, options.textColor,
                 options.textEffect);
    const RectF bounds{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                       static_cast<float>(height)};
    // The control becomes visible at once only when the options ask for it; the extra value is
    // fixed at 1.
    UiControl::Create(host, bounds, kTypePushButton, options.visible ? kStyleVisible : 0, 1);
    RegisterCaptionMnemonic(host);
    // An explicit drawing style wins; otherwise the host window's frame-style field decides, and
    // any non-zero value means rounded.
    const int style = options.drawingStyle.value_or(
        static_cast<int>(WindowField(WindowIndexOf(host), kWfFrameStyle)));
    rounded_ = style != 0;
    if (options.visible) Redraw();
    // Id() stays 0 when RegisterControl found no skinned host for this window.
    return Id();
}

// With no hover or press, a focused button rests in the focused look and any other button rests in
// the normal look.
ButtonLook UiButton::RestingLook() const { return HasFocus() ? kLookFocused : kLookNormal; }

int UiButton::StartingFade(ButtonLook look) const { return look == kLookHover ? 153 : 204; }

void UiButton::PaintFace(GpGraphics* graphics, const RectF& bounds, ButtonLook look, int) {
    PaintButton(graphics, bounds, caption_, textColor_, font_.Get(), textEffect_, rounded_, look);
}

FieldValue UiButton::ClassField(int k) const {
    switch (k) {
    case kBfLastMessage: return lastMessage_;
    // The pointer points into caption_ and is only good until the caption is set again.
    case kBfCaption: return reinterpret_cast<FieldValue>(caption_.c_str());
    case kBfFont: return reinterpret_cast<FieldValue>(font_.Get());
    case kBfTextEffect: return textEffect_;
    case kBfFadeAlpha: return fadeAlpha_;
    case kBfTextColor: return textColor_;
    case kBfRounded: return rounded_ ? 1 : 0;
    default: return 0;
    }
}

void UiButton::SetClassField(int k, FieldValue value) {
    switch (k) {
    case kBfLastMessage: lastMessage_ = static_cast<UINT>(value); break;
    // A null value leaves an empty caption rather than reading through the pointer.
    case kBfCaption: caption_ = value ? reinterpret_cast<const char*>(value) : ""; break;
    case kBfFont: font_.Set(reinterpret_cast<GpFont*>(value)); break;
    case kBfTextEffect: textEffect_ = static_cast<int>(value); break;
    case kBfFadeAlpha: fadeAlpha_ = static_cast<int>(value); break;
    case kBfTextColor: textColor_ = static_cast<ArgbColor>(value); break;
    case kBfRounded: rounded_ = value != 0; break;
    default: break;
    }
}

}  // namespace ui
