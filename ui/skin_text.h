// Skinned text drawing: DrawSkinText, the glow and shadow effects, UiTextFormat.
#pragma once

#include <optional>
#include <string>

#include "ui/records.h"

namespace ui {

// Where DrawSkinText puts the text in its rectangle. The horizontal part is
// given to the string format; the middle row is centred by measuring.
enum TextAlign : int {
    kTextTopLeft = 0,
    kTextTopCentre = 1,
    kTextTopRight = 2,
    kTextMiddleLeft = 3,
    kTextMiddleCentre = 4,
    kTextMiddleRight = 5,
};

// What DrawSkinText lays behind the text, in the effect colour. Other values
// draw the text alone.
enum TextEffect : int {
    kEffectNone = 0,
    kEffectShadowUpLeft = 1,     // the text once more, 1 px up and left
    kEffectShadowDownRight = 2,  // the text once more, 1 px down and right
    kEffectGlow = 3,             // DrawGlowText
};

// GDI+ string alignment, trimming and hotkey-prefix values, passed through as they are.
constexpr int kStringAlignNear = 0, kStringAlignCenter = 1, kStringAlignFar = 2;
constexpr int kTrimmingNone = 0, kTrimmingCharacter = 1, kTrimmingWord = 2, kTrimmingEllipsisCharacter = 3,
              kTrimmingEllipsisWord = 4, kTrimmingEllipsisPath = 5;
constexpr int kHotkeyNone = 0, kHotkeyShow = 1, kHotkeyHide = 2;
// The two format flags the toolkit uses.
constexpr int kFormatMeasureTrailingSpaces = 0x800;
constexpr int kFormatNoWrap = 0x1000;

// Automatic effect colours: a light one behind dark text, a dark one behind light text.
constexpr ArgbColor kAutoEffectLight = 0x6EFFFFFFu;  // white, alpha 110
constexpr ArgbColor kAutoEffectDark = 0x46000000u;   // black, alpha 70
// An effect colour of -1 asks for the automatic colour (so opaque white can't be asked for).
constexpr ArgbColor kAutoEffectColor = 0xFFFFFFFFu;

// The automatic effect colour for text of `textColor`: light unless at least
// two of its red, green and blue bytes are 126 or more. Alpha is ignored.
ArgbColor AutomaticEffectColor(ArgbColor textColor);

// Owns one GDI+ string format, a private clone of the generic typographic
// format, so settings made on one holder never reach another.
class UiTextFormat {
public:
    UiTextFormat() = default;
    UiTextFormat(const UiTextFormat&) = delete;
    UiTextFormat& operator=(const UiTextFormat&) = delete;
    ~UiTextFormat() { Destroy(); }

    // Deletes the held format. Handle() still returns the old value afterwards,
    // but nothing here touches that format again.
    void Destroy();
    // Takes a fresh clone of the generic typographic format (releasing the one
    // held before); the handle is 0 when GDI+ can't make one.
    void CreateTypographic();

    // Each returns true when GDI+ took the value.
    bool SetAlign(int stringAlignment);
    bool SetTrimming(int stringTrimming);
    bool SetHotkeyPrefix(int hotkeyPrefix);
    // Replaces all format flags.
    bool SetFlags(int formatFlags);

    // The current horizontal alignment; 0 when GDI+ can't tell.
    int Align() const;
    GpStringFormat* Handle() const { return handle_; }

private:
    GpStringFormat* Live() const { return owned_ ? handle_ : nullptr; }

    GpStringFormat* handle_ = nullptr;
    bool owned_ = false;
};

// Draws `text` into `rect` on `graphics` with a format set up afresh for this
// call, after an optional shadow or glow. An omitted or -1 effect colour is
// the automatic one; the text colour defaults to 0 (invisible text).
void DrawSkinText(const RectF& rect, GpGraphics* graphics, const AnsiText& text, GpFont* font,
                  ArgbColor color = 0, TextAlign align = kTextTopLeft, int trimming = kTrimmingNone,
                  int hotkeyPrefix = kHotkeyNone, int flags = 0, TextEffect effect = kEffectNone,
                  std::optional<ArgbColor> effectColor = std::nullopt);

// Soft glow of `text` in `glowColor`, a little above and left of where the
// text itself lands in `rect`: drawn into a scratch bitmap, shrunk to a third
// and stretched back. Draws nothing when the rectangle is too small to shrink.
void DrawGlowText(const RectF& rect, GpGraphics* graphics, const std::wstring& text, GpStringFormat* format,
                  GpFont* font, ArgbColor glowColor);

}  // namespace ui
