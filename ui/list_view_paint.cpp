// Painting and scrolling of UiListView: the cached content bitmap of header
// titles and row texts, the frame, header band, grid and fills under it, one
// row redrawn alone, hit testing, and the two scroll bars.
#include <algorithm>
#include <cmath>
#include <optional>

#include "ui/draw.h"
#include "ui/fields.h"
#include "ui/header_skin.h"
#include "ui/owners.h"
#include "ui/paint.h"
#include "ui/skin_text.h"
#include "ui/ui_list_view.h"

namespace ui {
namespace {

// The scroll bars call these as methods of the list that owns them.
void HorizontalBarMoved(UiControl* owner, int position) { static_cast<UiListView*>(owner)->OnHScroll(position); }
void VerticalBarMoved(UiControl* owner, int position) { static_cast<UiListView*>(owner)->OnVScroll(position); }

// Keeps the RGB of `color` and puts `alpha` in place of its own alpha, by way of a COLORREF; the
// header, hot and pressed gradients below use it for their faint end.
ArgbColor WithAlpha(ArgbColor color, int alpha) { return ColorRefToArgb(ArgbToColorRef(color).color, alpha); }

// A Graphics on the content bitmap, set up for its texts.
GraphicsPtr BitmapGraphics(GpBitmap* bitmap) {
    GpGraphics* graphics = nullptr;
    // Null when there is no bitmap or no context can be had. RenderContent then stores the layout
    // but draws nothing.
    if (!bitmap || gp::GdipGetImageGraphicsContext(bitmap, &graphics) != kGpOk) return nullptr;
    gp::GdipSetSmoothingMode(graphics, Gdiplus::SmoothingModeAntiAlias);
    gp::GdipSetTextRenderingHint(graphics, Gdiplus::TextRenderingHintAntiAliasGridFit);
    gp::GdipSetCompositingQuality(graphics, Gdiplus::CompositingQualityGammaCorrected);
    return GraphicsPtr(graphics);
}

void MakeVisibleDirectly(int windowIndex, const UiControl& bar) {
    // The record's flags are assigned, not combined, so kStyleVisible becomes the only flag.
    // Nothing happens when the bar has no record in the window.
    if (ControlRecord* record = ControlRecordAt(windowIndex, ControlIndexOf(windowIndex, bar.Id())))
        record->styleFlags = kStyleVisible;
}

}  // namespace

bool UiListView::RenderContent() {
    // Returns true after any rendering, even one that got no bitmap. Paint relies on that result
    // to lay out the scroll bars again.
    if (!redrawEnabled_) return false;
    ReleaseContent();
    ListLayoutInput in;
    in.bounds = bounds_;
    for (const ListColumn& column : model_.Columns()) in.columnWidths.push_back(column.width);
    in.reportView = model_.ViewMode() == 0;
    in.headerHidden = headerHidden_ != 0;
    in.headerIconHeight = headerIconStrip_ ? static_cast<float>(HeaderSkinCellHeight(headerIconStrip_)) : 0;
    if (cellIconStrip_) in.cellIconHeight = HeaderSkinCellHeight(cellIconStrip_);
    in.rowCount = model_.RowCount();
    in.verticalOffset = verticalOffset_;

    // The bitmap's size does not depend on the font; its height is measured on it.
    const ListLayout sized = ComputeListLayout(in);
    // The extent is truncated to whole pixels. A width or height of 0 leaves no new bitmap, so `g`
    // is null and the layout below is computed with a font height of 0.
    const int bitmapWidth = static_cast<int>(sized.extent.width), bitmapHeight = static_cast<int>(sized.extent.height);
    GpBitmap* bitmap = nullptr;
    if (bitmapWidth > 0 && bitmapHeight > 0 &&
        gp::GdipCreateBitmapFromScan0(bitmapWidth, bitmapHeight, 0, PixelFormat32bppARGB, nullptr, &bitmap) == kGpOk)
        contentBitmap_.reset(bitmap);
    const GraphicsPtr graphics = BitmapGraphics(contentBitmap_.get());
    GpGraphics* g = graphics.get();
    float fontHeight = 0;
    // The font height is measured on the bitmap's own Graphics. The second ComputeListLayout then
    // gives the row and header heights in that font.
    if (g) gp::GdipGetFontHeight(font_.Get(), g, &fontHeight);
    in.fontHeight = fontHeight;
    const ListLayout layout = ComputeListLayout(in);

    // Paint, DrawRow, HitTest and LayoutScrollBars all read these cached results rather than the
    // layout itself.
    extent_ = layout.extent;
    horizontalNeeded_ = layout.horizontalBarNeeded;
    verticalNeeded_ = layout.verticalBarNeeded;
    headerRectHeight_ = layout.headerRectHeight;
    headerHeight_ = layout.headerHeight;
    rowHeight_ = layout.rowHeight;
    contentHeight_ = layout.contentHeight;
    firstVisible_ = layout.firstVisibleRow;
    ++renderCount_;
    if (!g) return true;

    const float hh = layout.headerRectHeight;
    // A header rectangle of zero height, as with a hidden header, draws no titles. Each title gets
    // a rectangle inset by 2 px.
    if (hh > 1e-7f) {
        const float iconWidth = static_cast<float>(HeaderSkinCellWidth(headerIconStrip_));
        const float iconHeight = static_cast<float>(HeaderSkinCellHeight(headerIconStrip_));
        float x = 0;
        for (const ListColumn& column : model_.Columns()) {
            const float width = static_cast<float>(column.width);
            if (!column.title.empty() && column.width > 0) {
                RectF text{x + 2, 2, width - 4, hh - 4};
                // With a 100 px column at x 0, hh 24 and a 16 px icon: on the left, the icon sits
                // at x 3 and the text at x 20 with width 78. On the right, the icon sits at x 82
                // and the text keeps x 2 with width 78. Either way the icon is at y 4.
                if (headerIconStrip_ != 0) {
                    float iconX = text.x;
                    if (column.iconAtRight) {
                        iconX = text.x + text.width - iconWidth;
                        text.width -= iconWidth + 2;
                    } else {
                        iconX = text.x + 1;
                        text.x += iconWidth + 2;
                        text.width -= iconWidth + 2;
                    }
                    const float iconY = text.y + (text.height - iconHeight) / 2;
                    DrawHeaderSkinCell(headerIconStrip_, g, column.headerIcon, static_cast<int>(iconX),
                                       static_cast<int>(iconY));
                }
                DrawSkinText(text, g, column.title, font_.Get(), textColor_, static_cast<TextAlign>(column.alignment),
                             kTrimmingEllipsisCharacter, kHotkeyNone, kFormatNoWrap,
                             static_cast<TextEffect>(textEffect_));
                DrawLine(g, lineColor_, x + width, 1, x + width, hh - 3);
            }
            // Every column moves x on by its width plus a 1 px separator, including columns that
            // were skipped for an empty title or a width of 0.
            x += width + 1;
        }
    }
    // Any view mode other than 0 has only the header in the bitmap.
    if (model_.ViewMode() != 0) return true;

    const RectF rows = layout.rowsArea;
    // Bit 2 of gridFlags_ draws a vertical line at each visible column's right edge. Bit 1 is the
    // horizontal grid drawn in Paint and DrawRow.
    if (gridFlags_ & 2) {
        float x = rows.x;
        for (const ListColumn& column : model_.Columns()) {
            x += static_cast<float>(column.width);
            if (column.width > 0) {
                DrawLine(g, lineColor_, x, rows.y, x, rows.y + rows.height - 1);
                x += 1;
            }
        }
    }

    const int first = firstVisible_;
    lastVisible_ = ui::LastVisibleRow(first, model_.RowCount(), rows.y, rows.height, rowHeight_, lastVisible_);
    const float cellHeight = static_cast<float>(layout.cellHeight);
    const float cellIcon = static_cast<float>(HeaderSkinCellHeight(cellIconStrip_));
    float y = rows.y;
    // The count also bounds the loop, so a last row left over from an earlier rendering cannot
    // index past rows_.
    for (int i = first; i <= lastVisible_ && i <= model_.RowCount(); ++i) {
        const ListRow& row = *model_.Row(i);
        const ArgbColor color = row.textColor ? row.textColor : textColor_;
        float x = rows.x;
        for (size_t c = 0; c < model_.Columns().size(); ++c) {
            const ListColumn& column = model_.Columns()[c];
            const float width = static_cast<float>(column.width);
            float iconX = x, iconWidth = 0, pad = 0;
            // values[c] is read for every column, so each row must hold one value per column. A
            // nonzero value is taken as the icon index in cellIconStrip_.
            if (cellIconStrip_ != 0 && row.values[c] != 0) {
                iconX = x + 2;
                const float iconY = y + (cellHeight - cellIcon) / 2;
                iconWidth = cellIcon;
                pad = 2;
                DrawHeaderSkinCell(cellIconStrip_, g, row.values[c], static_cast<int>(iconX), static_cast<int>(iconY));
            }
            // For a 100 px column with a 16 px icon, the text starts at x + 20 and is 78 wide.
            // With no icon it starts at x + 2 and is 96 wide.
            const RectF text{iconX + iconWidth + 2, y + 2, width - 2 - iconWidth - 2 - pad, cellHeight - 4};
            if (!row.texts[c].empty()) {
                // The clip keeps a long text inside its own cell. It is reset so that the next
                // cell and the grid are not clipped.
                SetClipRectF(g, text);
                DrawSkinText(text, g, row.texts[c], font_.Get(), color, static_cast<TextAlign>(column.alignment),
                             kTrimmingEllipsisCharacter, kHotkeyNone, kFormatNoWrap,
                             static_cast<TextEffect>(textEffect_));
                ResetClip(g);
            }
            x += width + 1;
        }
        // Rows step by rowHeight_ while each cell's text is sized by cellHeight, so the two
        // heights may differ.
        y += static_cast<float>(rowHeight_);
    }
    return true;
}

void UiListView::Paint(int windowIndex, int controlIndex, int paintAlone, bool forced) {
    if (!redrawEnabled_) return;
    // Rendering and placing the bars come before the bracket opens: making,
    // moving or removing a bar repaints its area, which must never happen
    // inside our own painting.
    if (paintAlone == 1 && RenderContent()) {
        LayoutScrollBars(windowIndex, controlIndex, bounds_);
        controlIndex = OwnIndex();  // a removed bar below us shifts our index
        // An index of 0 means the list's own record is no longer found, so nothing is painted.
        if (controlIndex == 0) return;
    }
    const WindowRecord* window = WindowRecordAt(windowIndex);
    if (!window) return;
    const RectF b = bounds_;
    // A forced paint opens the bracket as if painting alone, whatever paintAlone says.
    const ControlPaint bracket(windowIndex, controlIndex, b, forced ? 1 : paintAlone, Presentation::kPresentNow);
    GpGraphics* g = bracket.Graphics();
    if (!g) return;
    if (borderStyle_ != 0) DrawRectBorder(g, b, static_cast<ArgbColor>(borderStyle_));
    // content_ is worked out again on every paint. DrawRow and HitTest use this value.
    content_ = ui::ContentRect(b, headerHeight_);
    if (backgroundColor_ != 0) FillRectSolid(g, content_, backgroundColor_);
    if (model_.ViewMode() == 0) {
        if (headerHidden_ == 0) {
            const RectF band{b.x + 1, b.y + 1, b.width - 2, static_cast<float>(headerHeight_)};
            FillGradientRect(g, band, headerColor_, WithAlpha(headerColor_, 10));
            const float bottom = band.y + band.height - 1;
            DrawLine(g, lineColor_, band.x, bottom, band.x + band.width - 1, bottom);
        }
        if (rowHeight_ > 0) {
            const float bottom = content_.y + content_.height;
            int y = static_cast<int>(content_.y);
            // y steps one row height at a time from the content top. For example, with a top of
            // 30, a row height of 20 and a bottom of 100, the steps are 50, 70, 90 and 110. Grid
            // lines fall only below the bottom edge, at 50, 70 and 90. With a stripe colour there
            // are no grid lines; the odd steps fill the bands 50–70 and 90–110, which are the
            // second and fourth rows, as in DrawRow's stripes.
            for (int n = 0; static_cast<float>(y) < bottom;) {
                y = static_cast<int>(static_cast<float>(y) + static_cast<float>(rowHeight_));
                const float fy = static_cast<float>(y);
                if (stripeColor_ == 0) {
                    if ((gridFlags_ & 1) && fy < bottom)
                        DrawLine(g, lineColor_, content_.x, fy, content_.x + content_.width, fy);
                } else {
                    if (n % 2 == 1)
                        FillRectSolid(g, RectF{content_.x, fy - static_cast<float>(rowHeight_), content_.width,
                                               static_cast<float>(rowHeight_)},
                                      stripeColor_);
                    ++n;
                }
            }
        }
    }
    // Marked rows belong to the report view like the rest of the rows.
    if (model_.ViewMode() == 0 && model_.IsValidRow(firstVisible_)) {
        const int last = std::min(lastVisible_, model_.RowCount());
        for (int i = firstVisible_; i <= last; ++i)
            if (model_.IsRowSelected(i)) DrawRow(windowIndex, controlIndex, i, kRowSelected, std::nullopt, true);
    }
    // The bitmap is drawn last, one pixel inside the frame. Its source x is shifted by
    // horizontalOffset_; vertical scrolling was already applied when the bitmap was rendered from
    // verticalOffset_.
    if (contentBitmap_)
        gp::GdipDrawImageRectRect(g, contentBitmap_.get(), b.x + 1, b.y + 1, b.width - 2, b.height - 2,
                                  static_cast<float>(horizontalOffset_), 0, b.width - 2, b.height - 2,
                                  Gdiplus::UnitPixel, nullptr, nullptr, nullptr);
}

void UiListView::LayoutScrollBars(int windowIndex, int controlIndex, const RectF& b) {
    const WindowRecord* window = WindowRecordAt(windowIndex);
    if (!window) return;
    const HWND host = window->window;
    if (horizontalNeeded_) {
        if (!horizontalBar_.IsCreated()) {
            // The horizontal bar runs 14 px high along the bottom edge. It leaves the corner free
            // when a vertical bar is also needed.
            const float v = verticalNeeded_ ? 16.0f : 0.0f;
            horizontalBar_.Create(host, static_cast<int>(b.x + 1), static_cast<int>(b.y + b.height - 15),
                                  static_cast<int>(b.width - 2 - v), 14, 1, std::nullopt, std::nullopt, false);
            MakeVisibleDirectly(windowIndex, horizontalBar_);
            horizontalBar_.Redraw();
            horizontalBar_.SetChangeCallback(HorizontalBarMoved);
        } else if (verticalNeeded_ && std::fabs(horizontalBar_.Bounds().width - (b.width - 16)) > 1e-7f) {
            horizontalBar_.Move(std::nullopt, std::nullopt, static_cast<int>(b.width - 16));
        }
        horizontalBar_.LineStep(rowHeight_);
        // OwnIndex is asked again here because making or destroying a bar can move this list's
        // index.
        horizontalBar_.SetRangeFromContent(windowIndex, OwnIndex(), static_cast<int>(extent_.width));
    } else if (horizontalBar_.IsCreated()) {
        horizontalBar_.Destroy();
    }
    if (verticalNeeded_) {
        if (!verticalBar_.IsCreated()) {
            verticalBar_.Create(host, static_cast<int>(b.x + b.width - 15),
                                static_cast<int>(b.y + static_cast<float>(headerHeight_) + 1), 14,
                                static_cast<int>(extent_.height - static_cast<float>(headerHeight_)), 2, std::nullopt,
                                std::nullopt, false);
            MakeVisibleDirectly(windowIndex, verticalBar_);
            verticalBar_.Redraw();
            verticalBar_.SetChangeCallback(VerticalBarMoved);
        }
        verticalBar_.LineStep(rowHeight_);
        // The vertical bar's range comes from contentHeight_, and it starts just under the header
        // band.
        verticalBar_.SetRangeFromContent(windowIndex, OwnIndex(), contentHeight_);
    } else if (verticalBar_.IsCreated()) {
        verticalBar_.Destroy();
    }
    (void)controlIndex;
}

void UiListView::DrawRow(int windowIndex, int controlIndex, int row, int state, std::optional<bool> drawTexts,
                         bool inPaint) {
    RectF q;
    if (!redrawEnabled_ || !RowRect(row, q)) return;
    const WindowRecord* window = WindowRecordAt(windowIndex);
    if (!window) return;
    const float bottom = content_.y + content_.height;
    // The row rectangle is cut off at the content bottom, so a partly visible last row does not
    // paint below the list.
    if (q.y + q.height > bottom) q.height = bottom - q.y;
    // f1 starts one pixel lower than the row, so the grid line above the row is left untouched.
    const RectF f1{q.x, q.y + 1, q.width, q.height - 1};
    // Alone the row brackets itself; in a paint it draws inside the list's bracket.
    std::optional<ControlPaint> bracket;
    if (!inPaint) bracket.emplace(windowIndex, controlIndex, f1, 1, Presentation::kPresentNow);
    GpGraphics* g = window->work.Graphics();
    if (!g) return;
    if (!inPaint) {
        if (backgroundColor_ != 0) FillRectSolid(g, content_, backgroundColor_);
        // Alone, only even positions counted from firstVisible_ get the stripe. This matches the
        // bands that Paint fills.
        if (stripeColor_ != 0 && (row - firstVisible_ + 1) % 2 == 0) FillRectSolid(g, f1, stripeColor_);
    }
    // Every state other than normal gets a faint white border before its fill.
    if (state != kRowNormal) DrawRectBorder(g, f1, ColorRefToArgb(0xFFFFFF, 20));
    switch (state) {
    case kRowHot: FillGradientRect(g, f1, hotColor_, WithAlpha(hotColor_, 30)); break;
    case kRowPressed: FillGradientRect(g, f1, WithAlpha(hotColor_, 30), hotColor_); break;
    case kRowSelected: FillRectSolid(g, f1, selectedColor_); break;
    default: break;
    }
    // Texts default to drawn only when the row is drawn alone. The part of the bitmap behind the
    // row is copied back over the new fill, offset by the row's place in the content, the
    // horizontal scroll and the header height.
    if (drawTexts.value_or(!inPaint) && contentBitmap_)
        gp::GdipDrawImageRectRect(g, contentBitmap_.get(), q.x, q.y, q.width, q.height,
                                  q.x - content_.x + static_cast<float>(horizontalOffset_),
                                  q.y - content_.y + static_cast<float>(headerHeight_) - 1, q.width, q.height,
                                  Gdiplus::UnitPixel, nullptr, nullptr, nullptr);
    if (!inPaint) {
        // Alone, the row puts back its bottom grid line when grid bit 1 is set and there are no
        // stripes, as Paint draws it.
        if (stripeColor_ == 0 && (gridFlags_ & 1)) {
            const float y = q.y + static_cast<float>(rowHeight_);
            DrawLine(g, lineColor_, q.x, y, q.x + q.width, y);
        }
    }
}

int UiListView::HitTest(int windowIndex) const {
    POINT p{};
    GetCursorPos(&p);
    if (const WindowRecord* record = WindowRecordAt(windowIndex)) {
        // The cursor's screen position is made relative to the window record's rectangle. Without
        // a record the screen position is used unchanged.
        p.x -= record->rect.left;
        p.y -= record->rect.top;
    }
    return RowAtPoint(content_, firstVisible_, model_.RowCount(), rowHeight_, static_cast<float>(p.x),
                      static_cast<float>(p.y));
}

bool UiListView::RowRect(int row, RectF& out) const {
    // Only rows that exist: a last row left from an earlier rendering may lie past the count.
    const int last = std::min(lastVisible_, model_.RowCount());
    const std::optional<RectF> r = ui::RowRect(content_, row, firstVisible_, last, rowHeight_);
    // False for a row outside the visible range, so DrawRow draws nothing for it.
    if (!r) return false;
    out = *r;
    return true;
}

}  // namespace ui
