// Routines the full redraw of a host window is built from.
#pragma once

#include "ui/records.h"

namespace ui {

class UiImage;

void DrawSkinImage(GpGraphics* graphics, UiImage& skin, const RectF& destination, int cornerDiameter, ArgbColor color,
                   bool stretch, GpImageAttributes* attributes, bool fadeEdges);
void DrawNineSlice(GpGraphics* graphics, GpImage* image, const RectF& destination, const RectF& centre);
ArgbColor WithAlpha(ArgbColor color, int alpha);
void SetRoundWindowRegion(HWND window, int width, int height, int inset, int ellipse);
HICON GetWindowIcon(HWND window);
AnsiText GetWindowTitle(HWND window);
bool DrawThemedTitleText(HWND window, HDC dc, const AnsiText& title, const RectF& rect, int glowSize = 5);
RectF RectToRectF(const RECT& rect);
RECT RectFToRect(const RectF& rect);

// Fade band of a skin at natural size: 100, or half the side for small skins.
int FadeExtent(int side);

}  // namespace ui
