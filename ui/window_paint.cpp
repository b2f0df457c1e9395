/*
 * Paints skinned host windows into off-screen bitmaps and puts them on screen. Redraw rebuilds the
 * background bitmap from the skin image, theme colour, frame style and alpha, lets the background
 * callback add to it, and copies it into the work bitmap. It then adds the icon, title, caption
 * buttons and controls before shaping, bordering and presenting the result. DrawIconSquare,
 * RedrawIcon and DrawTitle later update single parts, using the margin and icon that Redraw
 * recorded in paintedMargin_ and paintedIcon_. Redraw sets painting_ and clears it after
 * presenting, or leaves that to the fade-in timer.
 */
#include "ui/window_paint.h"

#include <uxtheme.h>
#include <vssym32.h>

#include "ui/caption_button.h"
#include "ui/draw.h"
#include "ui/owners.h"
#include "ui/paint.h"
#include "ui/skin_text.h"
#include "ui/toolkit_start.h"
#include "ui/ui_image.h"
#include "ui/ui_picture.h"
#include "ui/ui_window.h"

namespace ui {
namespace {

// Closes theme handles from OpenThemeData when a ThemeDataPtr goes out of scope.
struct ThemeDataDeleter {
    void operator()(HTHEME theme) const { CloseThemeData(theme); }
};
using ThemeDataPtr = std::unique_ptr<std::remove_pointer_t<HTHEME>, ThemeDataDeleter>;

// Scales the whole source area, sourceWidth by sourceHeight from the image origin, into the
// destination rectangle, in pixel units.
void DrawImageAt(GpGraphics* graphics, GpImage* image, float x, float y, float width, float height,
                 float sourceWidth, float sourceHeight, GpImageAttributes* attributes) {
    gp::GdipDrawImageRectRect(graphics, image, x, y, width, height, 0, 0, sourceWidth, sourceHeight,
                              Gdiplus::UnitPixel, attributes, nullptr, nullptr);
}

}  // namespace

// Gives the depth of a faded edge strip: half the side up to 200 pixels, then a fixed 100. For
// example, 80 gives 40 and 150 gives 100.
int FadeExtent(int side) { return side > 100 ? 100 : side / 2; }

ArgbColor WithAlpha(ArgbColor color, int alpha) {
    // Keeps the RGB bits and replaces the alpha byte. Only the low 8 bits of alpha are used, so
    // 256 becomes 0.
    return (color & 0x00FFFFFFu) | (static_cast<ArgbColor>(alpha & 0xFF) << 24);
}

RectF RectToRectF(const RECT& r) {
    // Converts edges to an origin and a size: {10, 20, 110, 70} becomes x 10, y 20, width 100,
    // height 50.
    return RectF{static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right - r.left),
                 static_cast<float>(r.bottom - r.top)};
}

RECT RectFToRect(const RectF& r) {
    // Converts back to edges. The float-to-LONG casts truncate toward zero, so x 1.7 with width
    // 2.6 gives left 1 and right 4.
    return RECT{static_cast<LONG>(r.x), static_cast<LONG>(r.y), static_cast<LONG>(r.x + r.width),
                static_cast<LONG>(r.y + r.height)};
}

void DrawSkinImage(GpGraphics* graphics, UiImage& skin, const RectF& dest, int cornerDiameter, ArgbColor color,
                   bool stretch, GpImageAttributes* attributes, bool fadeEdges) {
    GpImage* image = skin.Handle();
    if (!image || !graphics) return;
    PathPtr path;
    // The clip is replaced by dest, or by a rounded rectangle of the given corner diameter, and
    // reset at the end, so any clip the caller had set is gone afterwards.
    if (cornerDiameter == 0) {
        SetClipRectF(graphics, dest, Gdiplus::CombineModeReplace);
    } else {
        GpPath* built = nullptr;
        BuildClipRoundRectPath(dest, cornerDiameter, built);
        path.reset(built);
        SetClipPath(graphics, path.get(), Gdiplus::CombineModeReplace);
    }
    const float w = static_cast<float>(skin.Width()), h = static_cast<float>(skin.Height());
    // Stretch scales the whole image into dest, and fadeEdges composes it as below. Otherwise the
    // image is drawn at natural size from dest's corner and the clip cuts off any overhang.
    if (stretch) {
        DrawImageAt(graphics, image, dest.x, dest.y, dest.width, dest.height, w, h, attributes);
    } else if (fadeEdges) {
        // The faded edges are composed in one scratch bitmap so the clip and
        // the colour matrix are applied once.
        const int bw = static_cast<int>(dest.width), bh = static_cast<int>(dest.height);
        GpBitmap* scratch = nullptr;
        // The scratch bitmap has dest's size and is cleared to the opaque colour. The image goes
        // in at natural size, then gradients from transparent to opaque colour cover its bottom
        // and right strips, each FadeExtent deep plus one pixel. If the bitmap cannot be created,
        // nothing is drawn.
        if (bw > 0 && bh > 0 &&
            gp::GdipCreateBitmapFromScan0(bw, bh, 0, PixelFormat32bppARGB, nullptr, &scratch) == kGpOk) {
            BitmapPtr scratchOwner(scratch);
            GpGraphics* scratchGraphics = nullptr;
            // Without a graphics context the scratch bitmap is still drawn, but without the image
            // or the gradients.
            if (gp::GdipGetImageGraphicsContext(scratch, &scratchGraphics) != kGpOk) scratchGraphics = nullptr;
            GraphicsPtr g(scratchGraphics);
            if (g) {
                gp::GdipGraphicsClear(g.get(), WithAlpha(color, 255));
                DrawImageAt(g.get(), image, 0, 0, w, h, w, h, nullptr);
                const int fw = FadeExtent(static_cast<int>(w)), fh = FadeExtent(static_cast<int>(h));
                FillGradientRect(g.get(), RectF{0, h - fh, w, static_cast<float>(fh + 1)}, WithAlpha(color, 0),
                                 WithAlpha(color, 255), 1);
                FillGradientRect(g.get(), RectF{w - fw, 0, static_cast<float>(fw + 1), h}, WithAlpha(color, 0),
                                 WithAlpha(color, 255), 0);
            }
            // Drawn 1:1 into dest, so the attributes' colour matrix applies once, to the composed
            // result.
            DrawImageAt(graphics, scratch, dest.x, dest.y, dest.width, dest.height, dest.width, dest.height,
                        attributes);
        }
    } else {
        DrawImageAt(graphics, image, dest.x, dest.y, w, h, w, h, attributes);
    }
    ResetClip(graphics);
}

void DrawNineSlice(GpGraphics* graphics, GpImage* image, const RectF& D, const RectF& c) {
    if (!image || !graphics) return;
    UINT iw = 0, ih = 0;
    gp::GdipGetImageWidth(image, &iw);
    gp::GdipGetImageHeight(image, &ih);
    const float imgW = static_cast<float>(iw), imgH = static_cast<float>(ih);
    // c is the centre cell in image pixels, and L, T, R and B are the fixed corner sizes. Corners
    // are copied unscaled, edge cells stretch along one axis and the centre along both. For
    // example, a 30x30 image with c {10,10,10,10} drawn into 100x60 gives 10-pixel corners, an
    // 80-wide top edge taken from 10 source pixels, and an 80x40 centre.
    const float L = c.x, T = c.y, R = imgW - (c.x + c.width), B = imgH - (c.y + c.height);
    struct Cell { RectF dest, source; };
    const Cell cells[] = {
        {{D.x, D.y, L, T}, {0, 0, L, T}},
        {{D.x + L, D.y, D.width - L - R, T}, {L, 0, c.width, T}},
        {{D.x + D.width - R, D.y, R, T}, {imgW - R, 0, R, T}},
        {{D.x, D.y + T, L, D.height - T - B}, {0, T, L, c.height}},
        {{D.x + L, D.y + T, D.width - L - R, D.height - T - B}, {c.x, c.y, c.width, c.height}},
        {{D.x + D.width - R, D.y + T, R, D.height - T - B}, {imgW - R, T, R, c.height}},
        {{D.x, D.y + D.height - B, L, B}, {0, imgH - B, L, B}},
        {{D.x + L, D.y + D.height - B, D.width - L - R, B}, {L, imgH - B, c.width, B}},
        {{D.x + D.width - R, D.y + D.height - B, R, B}, {imgW - R, imgH - B, R, B}},
    };
    for (const Cell& cell : cells)
        gp::GdipDrawImageRectRect(graphics, image, cell.dest.x, cell.dest.y, cell.dest.width, cell.dest.height,
                                  cell.source.x, cell.source.y, cell.source.width, cell.source.height,
                                  Gdiplus::UnitPixel, nullptr, nullptr, nullptr);
}

void SetRoundWindowRegion(HWND window, int width, int height, int inset, int ellipse) {
    RegionHandlePtr region(CreateRoundRectRgn(inset, inset, width - inset + 1, height - inset + 1, ellipse, ellipse));
    // On success SetWindowRgn hands the region to the system, so the owner lets go of it. On
    // failure the owner still deletes it.
    if (region && SetWindowRgn(window, region.get(), TRUE)) region.release();  // the window owns it now
}

HICON GetWindowIcon(HWND window) {
    // Prefers the small icon and falls back to the big one. The result is null when the window has
    // neither.
    HICON icon = reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_SMALL, 0));
    if (!icon) icon = reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_BIG, 0));
    return icon;
}

AnsiText GetWindowTitle(HWND window) {
    char buffer[256] = {};
    // Titles longer than 255 characters are cut, and a failed or empty read gives empty text.
    const int length = GetWindowTextA(window, buffer, sizeof buffer);
    return AnsiText(buffer, static_cast<size_t>(length > 0 ? length : 0));
}

bool DrawThemedTitleText(HWND window, HDC dc, const AnsiText& title, const RectF& rect, int glowSize) {
    const ThemeDataPtr theme(OpenThemeData(window, L"TextStyle"));
    // Returns false only when no theme data opens, which lets DrawTitle fall back to GDI+ text.
    if (!theme) return false;
    // The text rectangle's left and top are moved into the scratch bitmap's coordinates, with the
    // left edge glowSize in so the glow on that side is not cut off.
    RECT textRect = RectFToRect(rect);
    textRect.left = glowSize;
    textRect.top = 0;
    const int x = static_cast<int>(rect.x), y = static_cast<int>(rect.y);
    const int w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
    MemoryDcPtr memoryOwner(CreateCompatibleDC(dc));
    HDC memory = memoryOwner.get();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    BitmapHandlePtr bitmap(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ScopedSelection selected(memory, bitmap.get());
    // The text is composited over a copy of the pixels already under the rectangle, so its glow
    // blends with the real background when the bitmap is copied back.
    BitBlt(memory, 0, 0, w, h, dc, x, y, SRCCOPY);
    DTTOPTS options{};
    options.dwSize = sizeof options;
    options.dwFlags = DTT_GLOWSIZE | DTT_COMPOSITED;
    options.iGlowSize = glowSize;
    const std::wstring wide = WideText(title);
    DrawThemeTextEx(theme.get(), memory, 8, 0, wide.c_str(), -1, DT_SINGLELINE, &textRect, &options);
    BitBlt(dc, x, y, w, h, memory, 0, 0, SRCCOPY);
    return true;
}

bool UiWindow::Redraw(std::optional<ByteSet> skinBytes, std::optional<COLORREF> themeColor, bool fadeIn) {
    WindowRecord* record = WindowRecordAt(Index());
    if (!record || !record->windowDc) return false;
    const HWND window = record->window;
    // While painting_ is set, OnTimer drops control timer ticks as the frame is rebuilt.
    painting_ = 1;
    if (skinBytes) skin_.LoadFromBytes(*skinBytes);
    // With no explicit colour (or -1) and a skin loaded, the theme colour is sampled from the skin
    // at 85% of its width and height, e.g. pixel (170, 85) of a 200x100 skin. With neither,
    // themeColor_ keeps its old value.
    if ((!themeColor || *themeColor == static_cast<COLORREF>(-1)) && skin_.Handle()) {
        const int x = static_cast<int>(skin_.Width() * 0.85), y = static_cast<int>(skin_.Height() * 0.85);
        themeColor_ = ArgbToColorRef(skin_.Pixel(x, y)).color;
    } else if (themeColor && *themeColor != static_cast<COLORREF>(-1)) {
        themeColor_ = *themeColor;
    }
    const int width = size_[0], height = size_[1];
    const float W = static_cast<float>(skin_.Width()), H = static_cast<float>(skin_.Height());
    const int fadeW = FadeExtent(static_cast<int>(W)), fadeH = FadeExtent(static_cast<int>(H));
    // Maximized windows get no margin, others 5 pixels. body is the window minus the margin on
    // each side, so 400x300 gives a 390x290 body at (5, 5).
    const int m = IsZoomed(window) ? 0 : 5;
    const RectF body{static_cast<float>(m), static_cast<float>(m), static_cast<float>(width - 2 * m),
                     static_cast<float>(height - 2 * m)};
    const int style = static_cast<int>(frameStyle_);
    const COLORREF theme = static_cast<COLORREF>(themeColor_);
    GpGraphics* background = record->background.Graphics();
    // The margin is recorded so RedrawIcon can later redraw the icon in the same place.
    // paintedIcon_ is reset so RedrawIcon can tell whether an icon was painted.
    paintedMargin_ = m;
    paintedIcon_ = nullptr;

    // Frame style 1 gets a transparent background with the skin either at natural size or, when
    // margins_ holds a non-empty left/top/right/bottom rectangle, nine-sliced across the whole
    // window. No icon, title, region or border follow.
    if (style == 1) {
        gp::GdipGraphicsClear(background, ColorRefToArgb(0xFFFFFF, 0));
        if (skin_.Handle()) {
            RECT centre{margins_[0], margins_[1], margins_[2], margins_[3]};
            if (IsRectEmpty(&centre))
                DrawImageAt(background, skin_.Handle(), 0, 0, W, H, W, H, nullptr);
            else
                DrawNineSlice(background, skin_.Handle(), RectF{0, 0, static_cast<float>(width),
                                                                static_cast<float>(height)},
                              RectToRectF(centre));
        }
    } else if (record->alpha == -1) {
        // An alpha of -1 marks an opaque window. The background is the theme colour, with the skin
        // either at natural size inside the margin (optionally fading into the colour at its
        // bottom and right) or stretched over body.
        gp::GdipGraphicsClear(background, ColorRefToArgb(theme, 255));
        if (skin_.Handle() && !record->stretch) {
            DrawImageAt(background, skin_.Handle(), static_cast<float>(m), static_cast<float>(m), W, H, W, H, nullptr);
            if (fadeImageEdges_) {
                FillGradientRect(background, RectF{static_cast<float>(m), H + m - fadeH + 1, W + m,
                                                   static_cast<float>(fadeH)},
                                 ColorRefToArgb(theme, 0), ColorRefToArgb(theme, 255), 1);
                FillGradientRect(background, RectF{W + m - fadeW + 1, static_cast<float>(m),
                                                   static_cast<float>(fadeW), H + m},
                                 ColorRefToArgb(theme, 0), ColorRefToArgb(theme, 255), 0);
            }
        } else if (skin_.Handle()) {
            DrawImageAt(background, skin_.Handle(), body.x, body.y, body.width, body.height, W, H, nullptr);
        }
    } else {
        gp::GdipGraphicsClear(background, ColorRefToArgb(0xFFFFFF, 0));
        // Other windows are layered. alpha is clamped to 0-255 and used both for the body fill
        // and, through the colour matrix, to scale the skin's own alpha; 128 gives a factor of
        // about 0.502.
        const int alpha = record->alpha < 0 ? 0 : record->alpha > 255 ? 255 : record->alpha;
        const ArgbColor fill = ColorRefToArgb(theme, alpha);
        if (style == 0) FillRectSolid(background, body, fill);
        else DrawRoundRect(background, body, 7, fill);
        if (skin_.Handle()) {
            Gdiplus::ColorMatrix matrix{};
            for (int i = 0; i < 5; ++i) matrix.m[i][i] = 1.0f;
            matrix.m[3][3] = static_cast<float>(alpha) / 255.0f;
            GpImageAttributes* created = nullptr;
            if (gp::GdipCreateImageAttributes(&created) != kGpOk) created = nullptr;
            ImageAttributesPtr attributes(created);
            if (attributes)
                gp::GdipSetImageAttributesColorMatrix(attributes.get(), Gdiplus::ColorAdjustTypeBitmap, TRUE,
                                                      &matrix, nullptr, Gdiplus::ColorMatrixFlagsDefault);
            const bool fade = fadeImageEdges_ != 0;
            // Style 0 clips the skin to a plain rectangle or stretches it over body. Other styles
            // clip it to rounded corners of diameter 9.
            if (style == 0 && !record->stretch)
                DrawSkinImage(background, skin_, body, 0, fill, false, attributes.get(), fade);
            else if (style == 0)
                DrawImageAt(background, skin_.Handle(), body.x, body.y, body.width, body.height, W, H,
                            attributes.get());
            else
                DrawSkinImage(background, skin_, body, 9, fill, record->stretch, attributes.get(), fade);
        }
    }
    if (onPaintBackground_) onPaintBackground_(window, background, record->background.Dc(), width, height);
    // The background callback may destroy the window, so the record is looked up again and the
    // redraw stops if it is gone.
    record = WindowRecordAt(Index());
    if (!record) return false;
    // The work bitmap starts as a copy of the finished background, and everything after this is
    // drawn over it.
    BitBlt(record->work.Dc(), 0, 0, width, height, record->background.Dc(), 0, 0, SRCCOPY);

    const int flags = static_cast<int>(captionFlags_);
    if (style != 1) {
        if (flags != 0 && (flags & kCaptionIcon)) {
            DrawIconSquare(m);
            icon_->Move(m + 6, m + 6);
        }
        DrawTitle(GetWindowTitle(window));
    }
    LayoutCaptionButtons(m);
    if (onPaintOverlay_) onPaintOverlay_(window, record->background.Graphics(), record->background.Dc(), width, height);
    RedrawControls();
    record = WindowRecordAt(Index());
    if (!record) return false;
    if (style != 1) {
        // Only opaque windows get a window region, with the style value passed as the corner
        // ellipse size. Layered windows get a soft shadow when they have a margin.
        if (record->alpha == -1) SetRoundWindowRegion(window, width, height, m, style);
        DrawWindowBorder(Index(), width, height, m, style);
        if (record->alpha != -1 && m > 0) DrawSoftShadow(record->work.Graphics(), body, style);
    }
    if (fadeIn) {
        // Fade-in returns with painting_ still set and nothing presented; the timer blends the
        // work bitmap in and clears painting_ when it finishes.
        StartTimer(window, kFadeInTimerId);
        return true;
    }
    if (record->alpha == -1) {
        BitBlt(record->windowDc, 0, 0, width, height, record->work.Dc(), 0, 0, SRCCOPY);
    } else {
        BitBlt(record->layered.Dc(), 0, 0, width, height, record->work.Dc(), 0, 0, SRCCOPY);
        PresentLayered(window, record->layered.Dc(), width, height);
    }
    painting_ = 0;
    return true;
}

void UiWindow::DrawIconSquare(int m) {
    WindowRecord* record = WindowRecordAt(Index());
    if (!record) return;
    const HICON handle = GetWindowIcon(record->window);
    UiImage icon;
    icon.FromIcon(handle);
    const float at = static_cast<float>(m + 6);
    DrawImagePart(record->background.Graphics(), icon.Handle(), RectF{at, at, 16, 16});
    // The icon is drawn into the background bitmap, and only its 16x16 square is copied on into
    // the work bitmap.
    BitBlt(record->work.Dc(), m + 6, m + 6, 16, 16, record->background.Dc(), m + 6, m + 6, SRCCOPY);
    paintedIcon_ = handle;
}

void UiWindow::RedrawIcon() {
    WindowRecord* record = WindowRecordAt(Index());
    // Before the first full redraw there is nothing to add to: that redraw draws it.
    if (!record || !record->windowDc || paintedMargin_ == -1) return;
    // There is nothing to do for frame style 1, with the icon flag off, or while the window's icon
    // is still the one painted.
    if (frameStyle_ == 1 || !(captionFlags_ & kCaptionIcon) || GetWindowIcon(record->window) == paintedIcon_) return;
    // An earlier icon is part of the background bitmap, so a full Redraw with the current theme
    // colour rebuilds it rather than drawing over it. With no icon painted yet, only the new
    // square is drawn and repainted.
    if (paintedIcon_) {
        Redraw(std::nullopt, themeColor_, false);
        return;
    }
    DrawIconSquare(paintedMargin_);
    const float at = static_cast<float>(paintedMargin_ + 6);
    RepaintRegion(Index(), RectF{at, at, 16, 16}, true, false);
}

GpImage* UiWindow::BackgroundImage(std::optional<GpImage*> handle) {
    if (handle) skin_.SetHandle(*handle);
    return skin_.Handle();
}

void UiWindow::DrawTitle(const AnsiText& title, bool restoreBackground, bool present) {
    const int flags = static_cast<int>(captionFlags_);
    if (frameStyle_ == 1 || flags == 0 || !(flags & kCaptionTitle)) return;
    WindowRecord* record = WindowRecordAt(Index());
    if (!record) return;
    const int m = IsZoomed(record->window) ? 0 : 5;
    // For example, width 400, margin 5, two caption buttons and a close button give rightSpace
    // 5+5+56+11 = 77 and, with the icon shown, left 33, so the title is 290 wide.
    const int rightSpace = m + 5 + 28 * static_cast<int>(captionButtons_.size()) + ((flags & kCaptionClose) ? 11 : 0);
    const int left = (flags & kCaptionIcon) ? m + 28 : m + 8;
    const RectF rect{static_cast<float>(left), static_cast<float>(m + 6),
                     static_cast<float>(size_[0] - rightSpace - left), 17};
    // Returns when no positive width is left, e.g. when many caption buttons sit on a narrow
    // window.
    if (!(rect.width > 0.0000001f)) return;
    // The GDI+ title's glow reaches 2 pixels left of and above the rectangle and
    // 1 below it: the old title goes with its glow.
    const RectF restored{rect.x - 2, rect.y - 2, rect.width + 2, rect.height + 3};
    if (restoreBackground)
        BitBlt(record->work.Dc(), left - 2, m + 4, static_cast<int>(restored.width), 20, record->background.Dc(),
               left - 2, m + 4, SRCCOPY);
    // Themed glow text is used when the OS major version is above 5 and theme data opens.
    // Otherwise GDI+ glow text is drawn, white on a dark background and black on a light one, both
    // at alpha 225.
    const bool themed = OsMajorVersion > 5 && DrawThemedTitleText(record->window, record->work.Dc(), title, rect, 4);
    if (!themed) {
        const ArgbColor color = IsBackgroundDark(Index(), rect) ? ColorRefToArgb(0xFFFFFF, 225)
                                                                : ColorRefToArgb(0x000000, 225);
        DrawSkinText(rect, record->work.Graphics(), title, DefaultFont, color, kTextMiddleLeft, kTrimmingEllipsisCharacter,
                     kHotkeyNone, 0, kEffectGlow);
    }
    // Only the title area, or the wider restored area when the old title was erased, is repainted.
    if (present) RepaintRegion(Index(), restoreBackground ? restored : rect, true, false);
}

void UiWindow::LayoutCaptionButtons(int m) {
    const int flags = static_cast<int>(captionFlags_);
    if (flags == 0) return;
    // Buttons are placed right to left, 28 pixels apart, starting m+3 from the right edge and 11
    // further in when there is a close button. Width 400, margin 5 and a close button put the
    // first at x 353 and the second at 325.
    int x = static_cast<int>(static_cast<float>(size_[0] - m - 3));
    if (flags & kCaptionClose) x -= 11;
    for (auto& button : captionButtons_) {
        x -= 28;
        button->Move(x, m + 1);
    }
}

void UiWindow::RedrawControls(std::optional<int> controlId, bool paintAlone) {
    const int w = Index();
    WindowRecord* record = WindowRecordAt(w);
    if (!record) return;
    const int alone = paintAlone ? 1 : 0;
    const RectF all{0, 0, static_cast<float>(size_[0]), static_cast<float>(size_[1])};
    if (!controlId) {
        // With no id, every control with nonzero style flags that overlaps the window is
        // repainted. The record is fetched again after each one because a paint may destroy the
        // window, which ends the loop.
        for (int j = 1; record && j <= record->controls.Count(); ++j) {
            const ControlRecord& control = record->controls[j];
            if (control.styleFlags != 0 && RectsIntersect(control.bounds, all))
                SendToControl(w, j, record->window, WM_PAINT, 0, kPaintForced, alone);
            record = WindowRecordAt(w);
        }
        return;
    }
    const int j = ControlIndexOf(w, *controlId);
    // With an id, only that control is repainted, and nothing when the id is unknown (index 0) or
    // its style flags are zero.
    if (j > 0 && record->controls[j].styleFlags != 0)
        SendToControl(w, j, record->window, WM_PAINT, 0, kPaintForced, alone);
}

}  // namespace ui
