/*
 * Turns the list's bounds, column widths, font and icon heights into its rendered layout, and
 * converts between scroll positions, pixel offsets and 1-based row numbers. ComputeListLayout
 * yields the row height that ContentRect, RowRect and RowAtPoint then work with. The scroll-bar
 * half splits a bar into two arrows and a track and maps positions to thumb coordinates through a
 * pixel size per step. No function keeps state.
 */
#include "ui/list_geometry.h"

#include <algorithm>

#include "ui/draw.h"

namespace ui {

// ---- The list ---------------------------------------------------------------------

ListLayout ComputeListLayout(const ListLayoutInput& in) {
    ListLayout out;
    // The bounds inset by the 1-pixel border on each side.
    const RectF r{in.bounds.x + 1, in.bounds.y + 1, in.bounds.width - 2, in.bounds.height - 2};
    float total = 0;
    // Each column adds one pixel to its width: widths 100 and 50 total 152.
    for (int width : in.columnWidths) total += static_cast<float>(width + 1);
    // If the columns fit with more than 2 pixels to spare, the extent widens to the inner width
    // and no horizontal bar is needed: inner width 200 and total 152 give extent 200.
    if (total < r.width - 2) {
        total = r.width;
    } else {
        out.horizontalBarNeeded = true;
    }
    out.extent = RectF{0, 0, total, r.height};
    // Only a shown header in report view has height: font 15 and header icons 16 give 22.
    if (in.reportView && !in.headerHidden) out.headerRectHeight = std::max(in.fontHeight, in.headerIconHeight) + 6;
    out.headerHeight = static_cast<int>(out.headerRectHeight);
    out.rowsArea = RectF{0, out.headerRectHeight, total, r.height - out.headerRectHeight};
    const int base = in.cellIconHeight ? *in.cellIconHeight : static_cast<int>(in.fontHeight);
    out.cellHeight = base + 4;
    out.rowHeight = base + 5;
    // One row more than the row count is reserved: 10 rows of height 20 give 220.
    out.contentHeight = static_cast<int>(static_cast<double>(out.rowHeight) * (in.rowCount + 1));
    out.firstVisibleRow = FirstVisibleRow(in.verticalOffset, out.rowHeight);
    // The content must exceed the rows area by more than float rounding before a vertical bar is
    // needed.
    out.verticalBarNeeded = out.contentHeight - out.rowsArea.height > 1e-7f;
    return out;
}

int FirstVisibleRow(int verticalOffset, int rowHeight) {
    if (rowHeight <= 0) return 1;
    // Offset 45 with row height 20 gives trunc(2.25 + 1) = 3.
    const int first = static_cast<int>(static_cast<double>(verticalOffset) / rowHeight + 1);
    return std::max(first, 1);
}

int LastVisibleRow(int first, int rowCount, float rowsTop, float rowsHeight, int rowHeight, int previous) {
    if (first < 1) first = 1;
    // With no positive row height every row from `first` on counts as visible.
    if (rowHeight <= 0) return first <= rowCount ? rowCount : previous;
    // Bounded by the rows on view: it stops after the first row whose top
    // lies beyond the rows area's height.
    int last = previous;
    float top = rowsTop;
    // Rows top 0, area height 50, row height 20 from row 1: tops 0, 20, 40 pass and row 4 (top 60)
    // ends the loop, so 4 is returned although it lies wholly below.
    for (int i = first; i <= rowCount; ++i) {
        last = i;
        if (top > rowsHeight) break;
        top += static_cast<float>(rowHeight);
    }
    return last;
}

RectF ContentRect(const RectF& b, int headerHeight) {
    // Inset 1 on the left, right and bottom; the top sits at the header's height.
    return RectF{b.x + 1, b.y + static_cast<float>(headerHeight), b.width - 2,
                 b.height - static_cast<float>(headerHeight) - 1};
}

std::optional<RectF> RowRect(const RectF& content, int row, int first, int last, int rowHeight) {
    if (row < first || row > last || row < 1) return std::nullopt;
    // Row 5 with first row 3 and height 20 starts 40 pixels below the content's top.
    return RectF{content.x, content.y + static_cast<float>((row - first) * rowHeight), content.width,
                 static_cast<float>(rowHeight)};
}

int RowAtPoint(const RectF& content, int first, int rowCount, int rowHeight, float x, float y) {
    if (rowHeight <= 0 || !PointInRect(content, x, y)) return 0;
    const int d = static_cast<int>(y - content.y);
    // The cast truncates, so a point less than one pixel below the top also gives 0.
    if (d <= 0) return 0;
    // First row 3, height 20 and d 45 give 45 / 20 + 3 = 5.
    const int row = d / rowHeight + first;
    return row > rowCount ? 0 : row;
}

int HorizontalOffset(int position, float extentWidth, float contentWidth, bool verticalBarExists) {
    if (extentWidth <= 0) return 0;
    const double v = verticalBarExists ? 14 : 0;
    // Extent 300, content 200, position 150 with a vertical bar give 150 / 300 * 114 = 57.
    return static_cast<int>(position / static_cast<double>(extentWidth) * (extentWidth - contentWidth + v));
}

int VerticalOffset(int position, int contentHeight, float contentRectHeight, bool horizontalBarExists) {
    if (contentHeight <= 0) return 0;
    const double hb = horizontalBarExists ? 14 : 0;
    return static_cast<int>(position / static_cast<double>(contentHeight) * (contentHeight - contentRectHeight + hb));
}

// ---- The scroll bar -------------------------------------------------------------------

ScrollBarParts ScrollBarPartsOf(const RectF& b, int orientation) {
    ScrollBarParts p;
    const RectF i{b.x + 1, b.y + 1, b.width - 2, b.height - 2};
    p.inner = i;
    // Arrows are 12 pixels at each end; the track begins one pixel past the first arrow and is 26
    // shorter than the inner box.
    if (orientation == 1) {
        p.first = RectF{i.x, i.y, 12, i.height};
        p.second = RectF{i.x + i.width - 12, i.y, 12, i.height};
        p.track = RectF{i.x + 13, i.y, i.width - 26, i.height};
    } else {
        p.first = RectF{i.x, i.y, i.width, 12};
        p.second = RectF{i.x, i.y + i.height - 12, i.width, 12};
        p.track = RectF{i.x, i.y + 13, i.width, i.height - 26};
    }
    return p;
}

ScrollTrack TrackAlong(const RectF& track, int orientation) {
    ScrollTrack t;
    t.start = orientation == 1 ? track.x : track.y;
    t.length = orientation == 1 ? track.width : track.height;
    return t;
}

namespace {

// Pixels per position step, single precision; 0 on an empty range.
float StepOf(const ScrollTrack& t) {
    const int range = t.maximum - t.minimum;
    if (range == 0) return 0;
    // Track 230, thumb 30 and range 1..101 give 200 / 100 = 2 pixels per step.
    return (t.length - t.thumbLength) / static_cast<float>(range);
}

}  // namespace

int ThumbPos(const ScrollTrack& t, int position) {
    const float s = StepOf(t);
    // With origin -1, position 1 puts the thumb at the track's start and position 11 at 20 pixels
    // along, for step 2.
    return static_cast<int>(t.start + static_cast<float>(position + t.origin) * s);
}

int PositionAt(const ScrollTrack& t, float coordinate) {
    if (coordinate < t.start) return t.minimum;
    // Coordinates past the last thumb start, beyond float rounding, give the maximum.
    if (coordinate - (t.start + t.length - t.thumbLength) > 1e-7f) return t.maximum;
    const float s = StepOf(t);
    // No step to divide by: the thumb cannot move, so it sits at the minimum.
    if (s == 0) return t.minimum;
    // Adds 1 to map back to positions from 1: start + 20 with step 2 gives 11, matching ThumbPos
    // under the default origin.
    return static_cast<int>((coordinate - t.start) / s + 1);
}

float ThumbLengthFor(float trackLength, int contentSize, float current) {
    if (contentSize <= 0) return current;
    // Track 200 for content 1000 gives 40; content 2000 gives 20, under 30, so the current length
    // stays.
    const int t = static_cast<int>(trackLength / static_cast<float>(contentSize) * trackLength);
    return t >= 30 ? static_cast<float>(t) : current;
}

}  // namespace ui
