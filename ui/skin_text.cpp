#include "ui/skin_text.h"

#include <memory>

#include "ui/draw.h"
#include "ui/owners.h"

namespace ui {

namespace {

// Each maker returns an empty owner when GDI+ refuses: a failed call leaves its
// out-parameter unset, so it is never taken.
SolidBrushPtr OwnedSolidBrush(ArgbColor color) {
    GpSolidFill* brush = nullptr;
    if (gp::GdipCreateSolidFill(color, &brush) != kGpOk) return {};
    return SolidBrushPtr(brush);
}

BitmapPtr OwnedArgbBitmap(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    GpBitmap* bitmap = nullptr;
    if (gp::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &bitmap) != kGpOk)
        return {};
    return BitmapPtr(bitmap);
}

GraphicsPtr OwnedBitmapGraphics(GpBitmap* bitmap) {
    if (!bitmap) return {};
    GpGraphics* graphics = nullptr;
    if (gp::GdipGetImageGraphicsContext(bitmap, &graphics) != kGpOk) return {};
    return GraphicsPtr(graphics);
}

// ---- Small helpers -------------------------------------------------------------
RectF Offset(const RectF& r, float dx, float dy) { return RectF{r.x + dx, r.y + dy, r.width, r.height}; }

// Draws the whole text with a solid brush made for this one call.
void DrawTextWithColor(GpGraphics* graphics, const std::wstring& text, GpFont* font, const RectF& rect,
                       GpStringFormat* format, ArgbColor color) {
    SolidBrushPtr brush = OwnedSolidBrush(color);
    if (!brush) return;
    const Gdiplus::RectF layout = ToGp(rect);
    gp::GdipDrawString(graphics, text.c_str(), static_cast<INT>(text.size()), font, &layout, format, brush.get());
}

// Rows 3-5 of the alignment table are rows 0-2 centred vertically.
int HorizontalAlignment(TextAlign align) { return align > 2 ? align - 3 : align; }

// Centres the text block vertically on the rectangle's middle; the rectangle
// takes the block's height, growing past the given one when the text is taller.
void CentreVertically(RectF& working, GpGraphics* graphics, const AnsiText& text, GpFont* font,
                      GpStringFormat* format) {
    RectF box;
    if (!MeasureText(graphics, text, font, format, RectF{0, 0, 0, 0}, box)) return;
    const int height = static_cast<int>(box.height);
    working.y += (working.height - static_cast<float>(height)) / 2;
    working.height = static_cast<float>(height);
}

// The given effect colour, or the automatic one when omitted or -1.
ArgbColor ChooseEffectColor(std::optional<ArgbColor> effectColor, ArgbColor textColor) {
    if (effectColor && *effectColor != kAutoEffectColor) return *effectColor;
    return AutomaticEffectColor(textColor);
}

}  // namespace

ArgbColor AutomaticEffectColor(ArgbColor textColor) {
    return IsDarkColor(textColor) ? ColorRefToArgb(RGB(255, 255, 255), 110) : ColorRefToArgb(RGB(0, 0, 0), 70);
}

// ---- UiTextFormat ----------------------------------------------------------------

void UiTextFormat::Destroy() {
    if (handle_ && owned_) gp::GdipDeleteStringFormat(handle_);
    owned_ = false;
}

void UiTextFormat::CreateTypographic() {
    Destroy();
    handle_ = nullptr;
    // The generic format is shared by the whole process: work on a clone so
    // alignment, flags or a hotkey prefix set here stay with this holder.
    GpStringFormat* generic = nullptr;
    if (gp::GdipStringFormatGetGenericTypographic(&generic) != kGpOk || !generic) return;
    GpStringFormat* clone = nullptr;
    if (gp::GdipCloneStringFormat(generic, &clone) != kGpOk || !clone) return;
    handle_ = clone;
    owned_ = true;
}

bool UiTextFormat::SetAlign(int stringAlignment) {
    return gp::GdipSetStringFormatAlign(Live(), static_cast<Gdiplus::StringAlignment>(stringAlignment)) == kGpOk;
}

bool UiTextFormat::SetTrimming(int stringTrimming) {
    return gp::GdipSetStringFormatTrimming(Live(), static_cast<Gdiplus::StringTrimming>(stringTrimming)) == kGpOk;
}

bool UiTextFormat::SetHotkeyPrefix(int hotkeyPrefix) {
    return gp::GdipSetStringFormatHotkeyPrefix(Live(), hotkeyPrefix) == kGpOk;
}

bool UiTextFormat::SetFlags(int formatFlags) { return gp::GdipSetStringFormatFlags(Live(), formatFlags) == kGpOk; }

int UiTextFormat::Align() const {
    Gdiplus::StringAlignment align = Gdiplus::StringAlignmentNear;
    if (gp::GdipGetStringFormatAlign(Live(), &align) != kGpOk) return 0;
    return static_cast<int>(align);
}

// ---- Drawing -----------------------------------------------------------------------

void DrawSkinText(const RectF& rect, GpGraphics* graphics, const AnsiText& text, GpFont* font, ArgbColor color,
                  TextAlign align, int trimming, int hotkeyPrefix, int flags, TextEffect effect,
                  std::optional<ArgbColor> effectColor) {
    RectF working = rect;
    const std::wstring wide = WideText(text);

    UiTextFormat format;
    format.CreateTypographic();
    format.SetAlign(HorizontalAlignment(align));
    format.SetTrimming(trimming);
    format.SetFlags(flags);
    format.SetHotkeyPrefix(hotkeyPrefix);

    if (align > 2) CentreVertically(working, graphics, text, font, format.Handle());

    if (effect != kEffectNone) {
        const ArgbColor shade = ChooseEffectColor(effectColor, color);
        switch (effect) {
        case kEffectShadowUpLeft:
            DrawTextWithColor(graphics, wide, font, Offset(working, -1, -1), format.Handle(), shade);
            break;
        case kEffectShadowDownRight:
            DrawTextWithColor(graphics, wide, font, Offset(working, 1, 1), format.Handle(), shade);
            break;
        case kEffectGlow:
            DrawGlowText(working, graphics, wide, format.Handle(), font, shade);
            break;
        default:
            break;
        }
    }

    DrawTextWithColor(graphics, wide, font, working, format.Handle(), color);
}

void DrawGlowText(const RectF& rect, GpGraphics* graphics, const std::wstring& text, GpStringFormat* format,
                  GpFont* font, ArgbColor glowColor) {
    const float width = rect.width + 2, height = rect.height + 2;

    // A: the text drawn four times, offset by one pixel each way, thickening it.
    BitmapPtr large = OwnedArgbBitmap(static_cast<int>(width), static_cast<int>(height));
    GraphicsPtr largeGraphics = OwnedBitmapGraphics(large.get());
    if (!largeGraphics) return;
    gp::GdipSetSmoothingMode(largeGraphics.get(), Gdiplus::SmoothingModeAntiAlias);
    gp::GdipSetTextRenderingHint(largeGraphics.get(), Gdiplus::TextRenderingHintAntiAliasGridFit);
    if (SolidBrushPtr brush = OwnedSolidBrush(glowColor)) {
        for (int i = 1; i <= 2; ++i) {
            for (int j = 1; j <= 2; ++j) {
                const Gdiplus::RectF layout(static_cast<float>(i), static_cast<float>(j), width, height);
                gp::GdipDrawString(largeGraphics.get(), text.c_str(), static_cast<INT>(text.size()), font, &layout,
                                   format, brush.get());
            }
        }
    }

    // B: a third of A each way; stretching it back blurs the glyphs into a halo.
    constexpr float kReduction = 3;
    BitmapPtr small = OwnedArgbBitmap(static_cast<int>(width / kReduction), static_cast<int>(height / kReduction));
    GraphicsPtr smallGraphics = OwnedBitmapGraphics(small.get());
    if (!smallGraphics) return;
    gp::GdipSetSmoothingMode(smallGraphics.get(), Gdiplus::SmoothingModeAntiAlias);
    gp::GdipSetCompositingQuality(smallGraphics.get(), Gdiplus::CompositingQualityGammaCorrected);
    gp::GdipSetInterpolationMode(smallGraphics.get(), Gdiplus::InterpolationModeHighQualityBilinear);
    const float smallWidth = static_cast<float>(static_cast<int>(width / kReduction));
    const float smallHeight = static_cast<float>(static_cast<int>(height / kReduction));
    gp::GdipDrawImageRectRect(smallGraphics.get(), large.get(), 0, 0, smallWidth, smallHeight, 0, 0, width, height,
                              Gdiplus::UnitPixel, nullptr, nullptr, nullptr);

    gp::GdipDrawImageRectRect(graphics, small.get(), rect.x - 2, rect.y - 2, rect.width + 2, rect.height + 3, 0, 0,
                              smallWidth, smallHeight, Gdiplus::UnitPixel, nullptr, nullptr, nullptr);
    // Owners release B and its graphics, then A and its graphics.
}

}  // namespace ui
