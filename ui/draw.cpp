/*
 * Implements the shared GDI+ drawing helpers, geometry tests and colour tests, and CaptionFont's
 * ownership rules. Each drawing call returns at once on a null graphics, makes its pen, brush or
 * path through MakePen, MakeSolidBrush or the path builders (which give null when GDI+ fails),
 * holds it in a scoped owner for that one call, and skips the drawing step whose object could not
 * be made. Rectangle outlines and fills shrink width and height by one, so they stay inside the
 * pixels x to x+width-1.
 */
#include "ui/draw.h"

#include "ui/owners.h"

#include <cmath>

#include "ui/toolkit_start.h"

namespace ui {
namespace {

// A 10x5 rect at 0,0 is outlined from 0,0 to 9,4, the same pixels FillRectSolid covers.
void DrawRectangle(GpGraphics* graphics, const RectF& r, ArgbColor color, float width, bool dashed) {
    PenPtr pen(MakePen(color, width));
    if (!pen.get()) return;
    if (dashed) gp::GdipSetPenDashStyle(pen.get(), Gdiplus::DashStyleDash);
    gp::GdipDrawRectangle(graphics, pen.get(), r.x, r.y, r.width - 1, r.height - 1);
}

}  // namespace

GpPen* MakePen(ArgbColor color, float width, int unit) {
    GpPen* pen = nullptr;
    // `unit` goes straight to Gdiplus::Unit, so the default 0 means world units; on failure the
    // caller gets null and tests it with get().
    if (gp::GdipCreatePen1(color, width, static_cast<Gdiplus::Unit>(unit), &pen) != kGpOk) return nullptr;
    return pen;
}

GpSolidFill* MakeSolidBrush(ArgbColor color) {
    GpSolidFill* brush = nullptr;
    if (gp::GdipCreateSolidFill(color, &brush) != kGpOk) return nullptr;
    return brush;
}

// Corner arcs run clockwise from the top-left (180, 270, 0, 90 degrees). The extra -1 puts the
// right and bottom arcs on the last pixel: r={0,0,100,40}, d=10 puts the top-right arc box at
// x=89.
GpPath* BuildRoundRectPath(const RectF& r, float d) {
    GpPath* path = nullptr;
    if (gp::GdipCreatePath(Gdiplus::FillModeAlternate, &path) != kGpOk) return nullptr;
    gp::GdipAddPathArc(path, r.x, r.y, d, d, 180, 90);
    gp::GdipAddPathArc(path, r.x + r.width - d - 1, r.y, d, d, 270, 90);
    gp::GdipAddPathArc(path, r.x + r.width - d - 1, r.y + r.height - d - 1, d, d, 0, 90);
    gp::GdipAddPathArc(path, r.x, r.y + r.height - d - 1, d, d, 90, 90);
    gp::GdipClosePathFigure(path);
    return path;
}

void DrawRoundRect(GpGraphics* graphics, const RectF& rect, float diameter, std::optional<ArgbColor> fill,
                   std::optional<ArgbColor> outline, float outlineWidth) {
    if (!graphics) return;
    PathPtr path(BuildRoundRectPath(rect, diameter));
    if (!path.get()) return;
    // Fill before outline, so the outline is drawn over the fill's edge.
    if (fill) {
        SolidBrushPtr brush(MakeSolidBrush(*fill));
        if (brush.get()) gp::GdipFillPath(graphics, brush.get(), path.get());
    }
    if (outline) {
        PenPtr pen(MakePen(*outline, outlineWidth));
        if (pen.get()) gp::GdipDrawPath(graphics, pen.get(), path.get());
    }
}

void DrawRectBorder(GpGraphics* graphics, const RectF& r, ArgbColor style, std::optional<ArgbColor> color, float width) {
    if (!graphics) return;
    const float right = r.x + r.width - 1, bottom = r.y + r.height - 1;
    // Styles 1 and 2 draw the dark edge at full width and the light edge at half width. In the
    // raised style the light lines stop one pixel short, so the dark bottom and right lines own
    // the corners.
    switch (style) {
    case 1:
        DrawLine(graphics, 0xA0000000u, r.x, r.y, right, r.y, width);
        DrawLine(graphics, 0xA0000000u, r.x, r.y, r.x, bottom, width);
        DrawLine(graphics, 0xF5FFFFFFu, r.x, bottom, right, bottom, width / 2);
        DrawLine(graphics, 0xF5FFFFFFu, right, r.y, right, bottom, width / 2);
        break;
    case 2:
        DrawLine(graphics, 0xF5FFFFFFu, r.x, r.y, right - 1, r.y, width / 2);
        DrawLine(graphics, 0xF5FFFFFFu, r.x, r.y, r.x, bottom - 1, width / 2);
        DrawLine(graphics, 0xA8000000u, r.x, bottom, right, bottom, width);
        DrawLine(graphics, 0xA8000000u, right, r.y, right, bottom - 1, width);
        break;
    case 3:
        DrawRectangle(graphics, r, color.value_or(0xFE646464u), width, false);
        break;
    case 4:
        DrawRectangle(graphics, r, color.value_or(0x5A000000u), width, true);
        break;
    default:
        // Any style outside 1 to 4 is itself the colour of a plain solid outline.
        DrawRectangle(graphics, r, style, width, false);
        break;
    }
}

void FillRectSolid(GpGraphics* graphics, const RectF& r, ArgbColor color) {
    if (!graphics) return;
    SolidBrushPtr brush(MakeSolidBrush(color));
    if (brush.get()) gp::GdipFillRectangle(graphics, brush.get(), r.x, r.y, r.width - 1, r.height - 1);
}

void FillGradientRect(GpGraphics* graphics, const RectF& r, ArgbColor first, ArgbColor second, int mode) {
    if (!graphics) return;
    // The gradient brush spans the full rect while the fill is one pixel smaller; the mirrored
    // tiling only matters beyond the rect.
    Gdiplus::RectF area(r.x, r.y, r.width, r.height);
    Gdiplus::GpLineGradient* brush = nullptr;
    if (gp::GdipCreateLineBrushFromRect(&area, first, second, static_cast<Gdiplus::LinearGradientMode>(mode),
                                        Gdiplus::WrapModeTileFlipXY, &brush) != kGpOk)
        return;
    // Holds the brush, which is released when the function returns.
    GpOwner<Gdiplus::GpLineGradient> owner(brush);
    gp::GdipFillRectangle(graphics, brush, r.x, r.y, r.width - 1, r.height - 1);
}

void DrawLine(GpGraphics* graphics, ArgbColor color, float x1, float y1, float x2, float y2, float width) {
    if (!graphics) return;
    PenPtr pen(MakePen(color, width));
    if (pen.get()) gp::GdipDrawLine(graphics, pen.get(), x1, y1, x2, y2);
}

void DrawPolygon(GpGraphics* graphics, const std::vector<PointF>& points, std::optional<ArgbColor> fill,
                 std::optional<ArgbColor> outline, float width) {
    // An empty point list draws nothing; both fill and outline use the same converted points.
    if (!graphics || points.empty()) return;
    std::vector<Gdiplus::PointF> gpPoints;
    for (const PointF& p : points) gpPoints.emplace_back(p.x, p.y);
    const INT count = static_cast<INT>(gpPoints.size());
    if (fill) {
        SolidBrushPtr brush(MakeSolidBrush(*fill));
        if (brush.get()) gp::GdipFillPolygon(graphics, brush.get(), gpPoints.data(), count, Gdiplus::FillModeAlternate);
    }
    if (outline) {
        PenPtr pen(MakePen(*outline, width));
        if (pen.get()) gp::GdipDrawPolygon(graphics, pen.get(), gpPoints.data(), count);
    }
}

void SetClipRectF(GpGraphics* graphics, const RectF& r, int combineMode) {
    if (graphics)
        gp::GdipSetClipRect(graphics, r.x, r.y, r.width, r.height, static_cast<Gdiplus::CombineMode>(combineMode));
}

void ResetClip(GpGraphics* graphics) {
    if (graphics) gp::GdipResetClip(graphics);
}

void OffsetRectF(float dx, float dy, float dw, float dh, RectF& r) {
    r.x += dx;
    r.y += dy;
    r.width += dw;
    r.height += dh;
}

// Strict comparisons: rects that only share an edge do not intersect, so {0,0,10,10} and
// {10,0,5,5} give false because 10 > 10 fails.
bool RectsIntersect(const RectF& a, const RectF& b) {
    return a.x < b.x + b.width && a.x + a.width > b.x && a.y + a.height > b.y && a.y < b.y + b.height;
}

// Half-open: the left and top edges are inside, the right and bottom edges are not.
bool PointInRect(const RectF& r, float x, float y) {
    return r.x <= x && x < r.x + r.width && r.y <= y && y < r.y + r.height;
}

// The int16 cast keeps the sign: a low word of 0xFFF0 gives -16.
int SignedLoWord(FieldValue value) { return static_cast<std::int16_t>(value & 0xFFFF); }
int SignedHiWord(FieldValue value) { return static_cast<std::int16_t>((value >> 16) & 0xFFFF); }

bool IsDarkColor(ArgbColor color) {
    const int red = (color >> 16) & 0xFF, green = (color >> 8) & 0xFF, blue = color & 0xFF;
    // 0xFF7E7E00 has red and green at 126, so two channels count as bright and the colour is not
    // dark.
    const int bright = (red >= 126) + (green >= 126) + (blue >= 126);
    return bright < 2;
}

// Samples three pixels on the rect's horizontal midline, at 20%, 50% and 80% of its width, from
// the window's background DC; dark only when all three are dark. A missing record or DC gives
// false.
bool IsBackgroundDark(int windowIndex, const RectF& r) {
    WindowRecord* record = WindowRecordAt(windowIndex);
    if (!record || !record->background.Dc()) return false;
    const int y = static_cast<int>(r.y + r.height / 2);
    for (float share : {0.2f, 0.5f, 0.8f}) {
        const COLORREF pixel = GetPixel(record->background.Dc(), static_cast<int>(r.x + share * r.width), y);
        if (!IsDarkColor(ColorRefToArgb(pixel, 255))) return false;
    }
    return true;
}

void BuildClipRoundRectPath(const RectF& r, int diameter, GpPath*& path) {
    // Null first, so a caller always finds null after a failed GdipCreatePath.
    path = nullptr;
    if (gp::GdipCreatePath(Gdiplus::FillModeAlternate, &path) != kGpOk) {
        path = nullptr;
        return;
    }
    const float d = static_cast<float>(diameter);
    const float right = r.x + r.width, bottom = r.y + r.height;
    // Arcs start at the top-right and go clockwise; the left arcs are raised by half a pixel and
    // the bottom-right arc by one.
    gp::GdipAddPathArc(path, right - d, r.y, d, d, 270, 90);
    gp::GdipAddPathArc(path, right - d, bottom - d - 1, d, d, 0, 90);
    gp::GdipAddPathArc(path, r.x, bottom - d - 0.5f, d, d, 90, 90);
    gp::GdipAddPathArc(path, r.x, r.y - 0.5f, d, d, 180, 90);
    gp::GdipClosePathFigure(path);
}

void SetClipPath(GpGraphics* graphics, GpPath* path, int combineMode) {
    if (graphics && path) gp::GdipSetClipPath(graphics, path, static_cast<Gdiplus::CombineMode>(combineMode));
}

// ---- CaptionFont -------------------------------------------------------------------

void CaptionFont::Choose(const std::optional<AnsiText>& face, std::optional<float> sizePixels,
                         std::optional<int> style) {
    // The previous font is released first, so an own font is deleted before the holder is
    // refilled.
    Release();
    if (!face && !sizePixels && !style) {
        font_ = DefaultFont;
        return;
    }
    font_ = MakeFont(face ? *face : FontFaceName(DefaultFont), sizePixels.value_or(12.0f), style.value_or(0));
    // Own only when MakeFont actually returned a font; a null result leaves the holder empty and
    // owning nothing.
    own_ = font_ != nullptr;
}

void CaptionFont::Release() {
    if (own_ && font_) gp::GdipDeleteFont(font_);
    font_ = nullptr;
    own_ = false;
}

void CaptionFont::Set(GpFont* font) {
    // Without this check, Release would delete an own font that is being set again and leave font_
    // dangling.
    if (font == font_) return;
    Release();
    font_ = font;
    // DefaultFont is never marked own, so Release never deletes the shared font even when it comes
    // in through Set.
    own_ = font && font != DefaultFont;
}

}  // namespace ui
