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
void ResetClip(GpGraphics* graphics);
void OffsetRectF(float dx, float dy, float dw, float dh, RectF& rect);

bool RectsIntersect(const RectF& a, const RectF& b);
bool PointInRect(const RectF& rect, float x, float y);
int SignedHiWord(FieldValue value);
// Dark unless at least two of red, green and blue are 126 or more.
bool IsDarkColor(ArgbColor color);
bool IsBackgroundDark(int windowIndex, const RectF& rect);

}  // namespace ui
