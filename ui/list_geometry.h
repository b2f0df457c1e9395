// Geometry of the report list and its scroll bars as plain arithmetic: the
// rendered layout, which rows are on view, where a row lies, which row is
// under a point, the scroll offsets, and the scroll bar's parts and thumb.
#pragma once

#include <optional>
#include <vector>

#include "ui/records.h"

namespace ui {

// ---- The list ---------------------------------------------------------------------

struct ListLayoutInput {
    RectF bounds;                   // the control's bounds
    std::vector<int> columnWidths;  // in display order
    float fontHeight = 0;           // GDI+ height of the list's font
    bool reportView = true;         // view mode 0
    bool headerHidden = false;
    float headerIconHeight = 0;     // cell height of the header icon strip, 0 without one
    std::optional<int> cellIconHeight;  // cell height of the cell icon strip when there is one
    int rowCount = 0;
    int verticalOffset = 0;
};

struct ListLayout {
    RectF extent;              // the content bitmap: (0, 0, width, bounds.h - 2)
    bool horizontalBarNeeded = false;
    bool verticalBarNeeded = false;
    float headerRectHeight = 0;  // as drawn
    int headerHeight = 0;        // the field: truncated
    RectF rowsArea;              // in bitmap coordinates
    int cellHeight = 0;
    int rowHeight = 0;
    int contentHeight = 0;       // rowHeight * (rows + 1)
    int firstVisibleRow = 1;
};

ListLayout ComputeListLayout(const ListLayoutInput& in);

// trunc(offset / rowHeight + 1), never below 1 (a negative offset renders from the top).
int FirstVisibleRow(int verticalOffset, int rowHeight);
// The last row the rendering reaches from `first`: rows are laid from the
// rows area's top, one row height each, and the loop stops after the first
// row whose top lies beyond the rows area's height. `previous` when there is
// no row from `first` on.
int LastVisibleRow(int first, int rowCount, float rowsTop, float rowsHeight, int rowHeight, int previous);
// The area below the header inside the border.
RectF ContentRect(const RectF& bounds, int headerHeight);
// The row's rectangle when it lies between the first and last visible row.
std::optional<RectF> RowRect(const RectF& content, int row, int first, int last, int rowHeight);
// The row under (x, y), 0 when none; the content's top pixel row is no row.
int RowAtPoint(const RectF& content, int first, int rowCount, int rowHeight, float x, float y);
// Pixel offsets from a scroll bar position running 0..content size.
int HorizontalOffset(int position, float extentWidth, float contentWidth, bool verticalBarExists);
int VerticalOffset(int position, int contentHeight, float contentRectHeight, bool horizontalBarExists);

// ---- The scroll bar -------------------------------------------------------------------

struct ScrollBarParts {
    RectF inner;   // bounds inset by 1
    RectF first;   // left or up arrow
    RectF second;  // right or down arrow
    RectF track;
};
// Orientation 1 is horizontal, any other value vertical.
ScrollBarParts ScrollBarPartsOf(const RectF& bounds, int orientation);

struct ScrollTrack {
    float start = 0;   // the track's x (horizontal) or y
    float length = 0;  // its width or height
    float thumbLength = 30;
    int minimum = 1;
    int maximum = 100;
    int origin = -1;   // added to a position to make it 0-based
};
ScrollTrack TrackAlong(const RectF& track, int orientation);
// Leading edge of the thumb for `position`.
int ThumbPos(const ScrollTrack& t, int position);
// The position whose thumb starts at `coordinate`.
int PositionAt(const ScrollTrack& t, float coordinate);
// The thumb length for content of `contentSize` on a track of `trackLength`:
// trunc(L / size * L) when that is 30 or more, else the current length.
float ThumbLengthFor(float trackLength, int contentSize, float current);

}  // namespace ui
