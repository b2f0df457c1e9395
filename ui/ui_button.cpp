#include "ui/ui_button.h"

#include <algorithm>
#include <memory>

#include "ui/draw.h"
#include "ui/owners.h"
#include "ui/paint.h"
#include "ui/fields.h"

namespace ui {
namespace {

constexpr int kFadeStep = 51;
constexpr ArgbColor kDisabledCaption = 0x5A000000u;  // black, alpha 90


void DrawButtonFace(GpGraphics* graphics, const RectF& face, const AnsiText& caption, ArgbColor color, GpFont* font,
                    int effect) {
    if (caption.empty()) return;
    DrawSkinText(face, graphics, caption, font, color, kTextMiddleCentre, kTrimmingEllipsisCharacter, kHotkeyShow,
                 kFormatNoWrap, static_cast<TextEffect>(effect), kAutoEffectColor);
}

void PaintButton(GpGraphics* graphics, const RectF& bounds, const AnsiText& caption, ArgbColor textColor,
                 GpFont* font, int effect, bool rounded, int look) {
    if (!graphics) return;
    const RectF inner = Inset(bounds, 1);
    RectF face = inner;
    const ButtonColors colors = ButtonLookColors(look);
    if (look == kLookDisabled) textColor = kDisabledCaption;
    if (look == kLookPressed) OffsetRectF(1, 1, 0, 0, face);

    ScopedClip clip(graphics);
    if (rounded) {
        // The fills stay inside the rounded inner edge.
        GpPath* raw = nullptr;
        BuildClipRoundRectPath(inner, 3, raw);
        PathPtr path(raw);
        SetClipPath(graphics, path.get(), Gdiplus::CombineModeIntersect);
    }
    FillRectSolid(graphics, bounds, colors.baseFill);
    FillGradientRect(graphics, bounds, colors.gradientTop, colors.gradientBottom);
    clip.Restore();

    if (rounded) {
        DrawRoundRect(graphics, bounds, 7, std::nullopt, colors.outerBorder);
        DrawRoundRect(graphics, inner, 6, std::nullopt, colors.innerBorder);
    } else {
        DrawRectBorder(graphics, bounds, colors.outerBorder);
        DrawRectBorder(graphics, inner, colors.innerBorder);
    }
    DrawButtonFace(graphics, face, caption, textColor, font, effect);
}

}  // namespace

ButtonColors ButtonLookColors(int look) {
    switch (look) {
    case kLookHover: return {0xAAFFFFFFu, 0xB4FFFFFFu, 0x6E0088FFu, 0x6E0060C0u, 0x1EFFFFFFu};
    case kLookPressed: return {0xAAFFFFFFu, 0x3C000000u, 0x00FFFFFFu, 0x50000000u, 0x3CFFFFFFu};
    case kLookFocused: return {0xAAFFFFFFu, 0xB4FFFFFFu, 0x5A0088FFu, 0x6E0060C0u, 0x3CFFFFFFu};
    case kLookDisabled: return {0x3C606060u, 0x00000000u, 0x00000000u, 0x32000000u, 0x28FFFFFFu};
    default: return {0xAAFFFFFFu, 0xB4FFFFFFu, 0x3C000000u, 0x50000000u, 0x3CFFFFFFu};
    }
}

bool RegisterMnemonic(HWND host, int controlId, const AnsiText& caption) {
    if (!host || controlId == 0) return false;
    const int at = rt::FindText(caption, "&");  // 1-based; steps over double-byte characters
    if (at < 1) return false;
    // The byte after the "&" as a signed 8-bit value. A trailing "&" has none:
    // key 0 asks the host to drop the control's entry rather than record a NUL key.
    const bool trailing = at >= static_cast<int>(caption.size());
    const int key = trailing ? 0 : static_cast<signed char>(caption[static_cast<size_t>(at)]);
    return SendMessageA(host, UIM_SETMNEMONIC, static_cast<WPARAM>(controlId), static_cast<LPARAM>(key)) == 1;
}

void StepButtonFade(HWND host, UINT_PTR timerId, int windowIndex, int controlIndex, int& fadeAlpha) {
    if (fadeAlpha < 255) {
        fadeAlpha = std::min(fadeAlpha + kFadeStep, 255);
        if (const ControlRecord* record = ControlRecordAt(windowIndex, controlIndex))
            PresentRect(windowIndex, record->bounds, fadeAlpha);
    } else {
        StopTimer(host, timerId);
        fadeAlpha = 0;
    }
}

bool MouseChangesButtonLook(UINT message, UINT lastMessage, bool disabled, int windowIndex, int controlIndex) {
    if (disabled || message == lastMessage) return false;
    return !(message == WM_MOUSEMOVE && WindowField(windowIndex, kWfPressed) == controlIndex);
}

int UiButton::Create(HWND host, const AnsiText& caption, int x, int y, int width, int height,
                     const ButtonOptions& options) {
    font_.Choose(options.fontFace, options.fontSize, options.fontStyle);
    textColor_ = options.textColor;
    textEffect_ = options.textEffect;
    caption_ = caption;
    const RectF bounds{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                       static_cast<float>(height)};
    UiControl::Create(host, bounds, kTypePushButton, options.visible ? kStyleVisible : 0, 1);
    RegisterMnemonic(host, Id(), caption_);
    const int style = options.drawingStyle.value_or(
        static_cast<int>(WindowField(WindowIndexOf(host), kWfFrameStyle)));
    rounded_ = style != 0;
    if (options.visible) Redraw();
    return Id();
}

AnsiText UiButton::Caption(std::optional<AnsiText> text) {
    if (text) {
        caption_ = *text;
        const WindowRecord* window = WindowRecordAt(windowIndex_);
        RegisterMnemonic(window ? window->window : nullptr, Id(), caption_);
        Redraw();
    }
    return caption_;
}

FieldValue UiButton::OnMessage(HWND host, UINT message, WPARAM wParam, LPARAM, int windowIndex, int controlIndex,
                               int paintAlone) {
    switch (message) {
    case WM_DESTROY:
        font_.Release();
        StopTimer(host, ControlTimerId(windowIndex, controlIndex));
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

void UiButton::Repaint(UINT message, int windowIndex, int controlIndex, int paintAlone) {
    const ControlRecord* record = ControlRecordAt(windowIndex, controlIndex);
    if (!record) return;
    const RectF bounds = record->bounds;
    int look = kLookPressed, fade = 204;
    if (disabled_ != 0) look = kLookDisabled;
    else if (message == WM_PAINT) look = HasFocus() ? kLookFocused : kLookNormal;
    else if (message == WM_MOUSEMOVE) {
        look = kLookHover;
        fade = 153;
    }

    // A running fade is shown complete before the look changes under it.
    {
        ControlPaint paint(windowIndex, controlIndex, bounds, paintAlone, Presentation::kFade, fadeAlpha_ != 0);
        fadeAlpha_ = fade;
        PaintButton(paint.Graphics(), bounds, caption_, textColor_, font_.Get(), textEffect_, rounded_, look);
    }
    lastMessage_ = message;
}

FieldValue UiButton::ClassField(int k) const {
    switch (k) {
    case kBfLastMessage: return lastMessage_;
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
