// GDI+ drawing primitives shared by every painter, and small geometry and
// colour tests. Pens, brushes and paths live only for one call.
#pragma once

#include <optional>
#include <vector>

#include "ui/records.h"

namespace ui {

struct PointF {
    float x, y;
};

void DrawRoundRect(GpGraphics* graphics, const RectF& rect, float diameter, std::optional<ArgbColor> fill = std::nullopt,
                   std::optional<ArgbColor> outline = std::nullopt, float outlineWidth = 1.0f);
// The caller deletes the path (GdipDeletePath).
GpPath* BuildRoundRectPath(const RectF& rect, float diameter);
// The rounded outline a skin image or a button face is clipped to (its arcs sit
// half a pixel off those of BuildRoundRectPath); null when no path was made.
// The caller deletes the path.
void BuildClipRoundRectPath(const RectF& rect, int diameter, GpPath*& path);
// Style 1 sunken, 2 raised, 3 plain, 4 dashed focus rectangle; any other value
// is itself the colour of a solid rectangle.
void DrawRectBorder(GpGraphics* graphics, const RectF& rect, ArgbColor styleOrColor,
                    std::optional<ArgbColor> color = std::nullopt, float width = 1.0f);
void FillRectSolid(GpGraphics* graphics, const RectF& rect, ArgbColor color);
void FillGradientRect(GpGraphics* graphics, const RectF& rect, ArgbColor first, ArgbColor second, int mode = 1);
void DrawLine(GpGraphics* graphics, ArgbColor color, float x1, float y1, float x2, float y2, float width = 1.0f);
void DrawPolygon(GpGraphics* graphics, const std::vector<PointF>& points, std::optional<ArgbColor> fill = std::nullopt,
                 std::optional<ArgbColor> outline = std::nullopt, float width = 1.0f);
GpPen* MakePen(ArgbColor color, float width = 1.0f, int unit = 0);
GpSolidFill* MakeSolidBrush(ArgbColor color);
void SetClipRectF(GpGraphics* graphics, const RectF& rect, int combineMode = 0);
void SetClipPath(GpGraphics* graphics, GpPath* path, int combineMode);
void ResetClip(GpGraphics* graphics);
void OffsetRectF(float dx, float dy, float dw, float dh, RectF& rect);
inline RectF Inset(const RectF& r, float by) { return RectF{r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by}; }

// The font of a captioned control: DefaultFont (shared, never deleted here)
// when face, size and style are all omitted, otherwise a font of its own that
// the holder deletes.
class CaptionFont {
public:
    CaptionFont() = default;
    CaptionFont(const CaptionFont&) = delete;
    CaptionFont& operator=(const CaptionFont&) = delete;
    ~CaptionFont() { Release(); }

    // Releases the font held so far, then takes DefaultFont or makes one with
    // the face (default: DefaultFont's face), the size (default 12 px) and the
    // style (default regular).
    void Choose(const std::optional<AnsiText>& face, std::optional<float> sizePixels, std::optional<int> style);
    // Deletes an own font; the holder is empty afterwards.
    void Release();
    // Takes `font` as it is (a field write), releasing an own font held before.
    void Set(GpFont* font);
    GpFont* Get() const { return font_; }
    bool IsOwn() const { return own_; }

private:
    GpFont* font_ = nullptr;
    // Decided when the font is taken, so a later change of DefaultFont never
    // makes the holder delete a shared font.
    bool own_ = false;
};

bool RectsIntersect(const RectF& a, const RectF& b);
bool PointInRect(const RectF& rect, float x, float y);
// Signed words of a packed point (a 64-bit shift would turn -16 into 65520).
int SignedLoWord(FieldValue value);
int SignedHiWord(FieldValue value);
// Dark unless at least two of red, green and blue are 126 or more.
bool IsDarkColor(ArgbColor color);
bool IsBackgroundDark(int windowIndex, const RectF& rect);

}  // namespace ui
