/*
 * Implements the list view as a view over a ListModel, which keeps columns, rows, selection, the
 * current row and the hovered (hot) row. The view registers itself as the model's sink, and
 * RowStateChanged repaints one visible row or the whole list. The view itself holds the
 * appearance, the font, layout numbers (row, header and content heights, the visible row range,
 * scroll offsets), optional scroll bars and a cached content bitmap. Edits go to the model first
 * and repaint when it reports a change; OnHScroll and OnVScroll turn a bar position into an offset
 * and repaint. Row callbacks run last in Click because they may remove the control.
 */
#include "ui/ui_list_view.h"

#include "ui/draw.h"
#include "ui/fields.h"
#include "ui/paint.h"

namespace ui {
namespace {

// GetKeyState returns a negative SHORT while the key is down, as of the message being handled.
bool KeyHeld(int key) { return GetKeyState(key) < 0; }

}  // namespace

// The sink is set before any model call can reach the view.
UiListView::UiListView() { model_.SetSink(this); }

UiListView::~UiListView() { ReleaseContent(); }

void UiListView::ReleaseContent() { contentBitmap_.reset(); }

// Returns 0 when not created or not found; OnHScroll skips painting on 0.
int UiListView::OwnIndex() const { return IsCreated() ? ControlIndexOf(windowIndex_, id_) : 0; }

// ---- Creation and appearance ----------------------------------------------------------------

int UiListView::Create(HWND host, int x, int y, int width, int height, const ListViewOptions& o) {
    font_.Choose(o.fontFace, o.fontSize, o.fontStyle);
    const int hostIndex = WindowIndexOf(host);
    // Text defaults to COLORREF 0 at alpha 210, the header to the host window's theme colour at
    // 70, and hot rows to white at 80. The selected colour falls back to the resolved hot colour.
    textColor_ = o.textColor.value_or(ColorRefToArgb(0, 210));
    backgroundColor_ = o.backgroundColor;
    stripeColor_ = o.stripeColor;
    // hostIndex comes from the host handle, since windowIndex_ is only set by UiControl::Create
    // below.
    headerColor_ = o.headerColor.value_or(
        ColorRefToArgb(static_cast<COLORREF>(WindowField(hostIndex, kWfThemeColor)), 70));
    hotColor_ = o.hotColor.value_or(ColorRefToArgb(0xFFFFFF, 80));
    selectedColor_ = o.selectedColor.value_or(hotColor_);
    textEffect_ = o.textEffect;
    borderStyle_ = o.borderStyle;
    // Single selection, grid flags 3 and the line colour are forced on every Create; SetAppearance
    // can change them afterwards.
    model_.SetSingleSelect(true);
    gridFlags_ = 3;
    lineColor_ = ColorRefToArgb(0, 70);
    const RectF bounds{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                       static_cast<float>(height)};
    // Extra value 1, where the label passes 0.
    UiControl::Create(host, bounds, kTypeListView, o.visible ? kStyleVisible : 0, 1);
    // Row height is the font height measured on the host's work graphics, truncated, plus 5. A
    // 15.7 font gives 15 + 5 = 20. With no window record the height stays 0 and rows are 5 tall.
    float fontHeight = 0;
    if (const WindowRecord* record = WindowRecordAt(windowIndex_))
        gp::GdipGetFontHeight(font_.Get(), record->work.Graphics(), &fontHeight);
    rowHeight_ = static_cast<int>(fontHeight) + 5;
    if (o.visible) Redraw();
    return Id();
}

// Only members present in `a` change, but the list always repaints once, even when `a` is empty.
void UiListView::SetAppearance(const ListAppearance& a) {
    if (a.viewMode) model_.SetViewMode(*a.viewMode);
    if (a.headerHidden) headerHidden_ = *a.headerHidden;
    if (a.headerIconStrip) headerIconStrip_ = *a.headerIconStrip;
    if (a.cellIconStrip) cellIconStrip_ = *a.cellIconStrip;
    if (a.gridFlags) gridFlags_ = *a.gridFlags;
    if (a.lineColor) lineColor_ = *a.lineColor;
    if (a.spareValue) spareValue_ = *a.spareValue;
    Redraw();
}

FieldValue UiListView::ClassField(int k) const {
    switch (k) {
    case kLvBorderStyle: return borderStyle_;
    case kLvBackground: return backgroundColor_;
    case kLvFont: return reinterpret_cast<FieldValue>(font_.Get());
    case kLvTextEffect: return textEffect_;
    case kLvViewMode: return model_.ViewMode();
    case kLvHeaderHidden: return headerHidden_;
    case kLvHeaderIconStrip: return headerIconStrip_;
    case kLvCellIconStrip: return cellIconStrip_;
    case kLvGridFlags: return gridFlags_;
    case kLvSpareValue: return spareValue_;
    case kLvSingleSelect: return model_.SingleSelect() ? 1 : 0;
    case kLvHotColor: return hotColor_;
    case kLvSelectedColor: return selectedColor_;
    case kLvTextColor: return textColor_;
    case kLvHeaderColor: return headerColor_;
    case kLvStripeColor: return stripeColor_;
    case kLvLineColor: return lineColor_;
    // These pointers reach members of this object or its model and stay valid only while the list
    // lives.
    case kLvContentRect: return reinterpret_cast<FieldValue>(&content_);
    case kLvContentExtent: return reinterpret_cast<FieldValue>(&extent_);
    case kLvHeaderHeight: return headerHeight_;
    case kLvContentHeight: return contentHeight_;
    case kLvRowHeight: return rowHeight_;
    case kLvFirstVisibleRow: return firstVisible_;
    case kLvLastVisibleRow: return lastVisible_;
    case kLvColumns: return reinterpret_cast<FieldValue>(&model_.Columns());
    case kLvRows: return reinterpret_cast<FieldValue>(&model_.Rows());
    case kLvSelection: return reinterpret_cast<FieldValue>(&model_.Selection());
    case kLvCurrentRow: return model_.CurrentRow();
    // A raw pointer still owned by contentBitmap_, freed on WM_DESTROY and in the destructor.
    case kLvContentBitmap: return reinterpret_cast<FieldValue>(contentBitmap_.get());
    case kLvHorizontalBar: return reinterpret_cast<FieldValue>(&horizontalBar_);
    case kLvVerticalBar: return reinterpret_cast<FieldValue>(&verticalBar_);
    case kLvHorizontalBarNeeded: return horizontalNeeded_ ? 1 : 0;
    case kLvVerticalBarNeeded: return verticalNeeded_ ? 1 : 0;
    case kLvHorizontalOffset: return horizontalOffset_;
    case kLvVerticalOffset: return verticalOffset_;
    case kLvHotRow: return model_.HotRow();
    case kLvOnRowClick: return onRowClick_;
    case kLvOnRowRightClick: return onRowRightClick_;
    default: return 0;
    }
}

// Font, layout numbers, model containers, bars, current and hot rows and callbacks are not
// settable here; they fall to the default case. No setter repaints.
void UiListView::SetClassField(int k, FieldValue value) {
    const auto number = static_cast<int>(value);
    const auto color = static_cast<ArgbColor>(value);
    switch (k) {
    case kLvBorderStyle: borderStyle_ = number; break;
    case kLvBackground: backgroundColor_ = color; break;
    case kLvTextEffect: textEffect_ = number; break;
    case kLvViewMode: model_.SetViewMode(number); break;
    case kLvHeaderHidden: headerHidden_ = number; break;
    case kLvHeaderIconStrip: headerIconStrip_ = number; break;
    case kLvCellIconStrip: cellIconStrip_ = number; break;
    case kLvGridFlags: gridFlags_ = number; break;
    case kLvSpareValue: spareValue_ = number; break;
    case kLvSingleSelect: model_.SetSingleSelect(value != 0); break;
    case kLvHotColor: hotColor_ = color; break;
    case kLvSelectedColor: selectedColor_ = color; break;
    case kLvTextColor: textColor_ = color; break;
    case kLvHeaderColor: headerColor_ = color; break;
    case kLvStripeColor: stripeColor_ = color; break;
    case kLvLineColor: lineColor_ = color; break;
    default: break;
    }
}

// ---- Columns ----------------------------------------------------------------------------------

int UiListView::InsertColumn(std::optional<int> position, const AnsiText& title, int width, int alignment,
                             int headerIcon, int iconAtRight) {
    // Repaints whatever the model returned.
    const int result = model_.InsertColumn(position, title, width, alignment, headerIcon, iconAtRight);
    Redraw();
    return result;
}

void UiListView::DeleteColumn(int column) {
    // Repaints only when the model actually removed the column.
    if (model_.DeleteColumn(column)) Redraw();
}

int UiListView::ColumnWidth(int column, std::optional<int> width) {
    // An unknown column yields 0 and changes nothing, as in the other column accessors.
    ListColumn* c = model_.Column(column);
    if (!c) return 0;
    if (width) {
        c->width = *width;
        Redraw();
    }
    return c->width;
}

AnsiText UiListView::ColumnTitle(int column, std::optional<AnsiText> title) {
    ListColumn* c = model_.Column(column);
    if (!c) return {};
    if (title) {
        c->title = *title;
        Redraw();
    }
    return c->title;
}

int UiListView::ColumnIcon(int column, std::optional<int> icon) {
    ListColumn* c = model_.Column(column);
    if (!c) return 0;
    if (icon) {
        c->headerIcon = *icon;
        Redraw();
    }
    return c->headerIcon;
}

int UiListView::ColumnIconRight(int column, std::optional<int> flag) {
    ListColumn* c = model_.Column(column);
    if (!c) return 0;
    // Stored without a repaint, unlike the other column setters.
    if (flag) c->iconAtRight = *flag;
    return c->iconAtRight;
}

// ---- Rows and cells ----------------------------------------------------------------------------

int UiListView::InsertRow(std::optional<int> position, const AnsiText& text, ArgbColor textColor, int value,
                          int data) {
    // A row needs at least one column; 0 means no row was added.
    if (model_.ColumnCount() == 0) return 0;
    const int row = model_.InsertRow(position, text, textColor, value, data);
    // With a vertical bar, a row that lands off view costs no repaint.
    if (verticalBar_.IsCreated()) model_.SetRowState(row);
    else Redraw();
    return row;
}

bool UiListView::DeleteRow(int row) {
    if (!model_.DeleteRow(row)) return false;
    // Shifts the scroll offset back by one row height, e.g. 45 becomes 25 with rows of 20.
    if (verticalOffset_ > 0) verticalOffset_ -= rowHeight_;
    Redraw();
    return true;
}

void UiListView::DeleteAllRows() {
    model_.DeleteAllRows();
    // Layout state and both bars are reset so the next paint starts from an empty list.
    firstVisible_ = lastVisible_ = 0;
    contentHeight_ = 0;
    horizontalOffset_ = verticalOffset_ = 0;
    horizontalNeeded_ = verticalNeeded_ = false;
    if (horizontalBar_.IsCreated()) horizontalBar_.Destroy();
    if (verticalBar_.IsCreated()) verticalBar_.Destroy();
    Redraw();
}

AnsiText UiListView::CellText(int row, int column, std::optional<AnsiText> text) {
    // Repaints only when the model reports that the cell changed; the text returned is read back
    // from the model either way.
    if (text && model_.SetCellText(row, column, *text)) Redraw();
    return model_.CellText(row, column);
}

int UiListView::CellValue(int row, int column, std::optional<int> value) {
    if (value && model_.SetCellValue(row, column, *value)) Redraw();
    return model_.CellValue(row, column);
}

int UiListView::RowData(int row, std::optional<int> value) {
    // Row data is not displayed, so no repaint follows.
    if (value) model_.SetRowData(row, *value);
    return model_.RowData(row);
}

bool UiListView::EnsureVisible(int row) {
    if (!model_.IsValidRow(row)) return false;
    // Scrolls only for rows outside the last painted range, and only when a vertical bar exists.
    // Row 7 with rows of 20 gives position 140; OnVScroll repaints and then the bar is moved to
    // match.
    if ((row < firstVisible_ || row > lastVisible_) && verticalBar_.IsCreated()) {
        const int position = row * rowHeight_;
        OnVScroll(position);
        verticalBar_.Position(position);
    }
    return true;
}

// ---- Current row and selection -------------------------------------------------------------------

int UiListView::CurrentRow(std::optional<int> row) {
    if (row) model_.SetCurrentRow(*row);
    return model_.CurrentRow();
}

bool UiListView::SingleSelect(std::optional<bool> flag) {
    if (flag) model_.SetSingleSelect(*flag);
    return model_.SingleSelect();
}

bool UiListView::SelectionPosition(int row, int& position) const {
    const int at = model_.SelectionPosition(row);
    // The model reports "not selected" as 0; `position` is then left untouched.
    if (at == 0) return false;
    position = at;
    return true;
}

void UiListView::RowStateChanged(int row, std::optional<int> state) {
    // Rows outside the painted range are skipped. A change with no state repaints everything;
    // otherwise only that row is redrawn in the given state.
    if (!IsCreated() || row < firstVisible_ || row > lastVisible_) return;
    if (!state) Redraw();
    else DrawRow(windowIndex_, OwnIndex(), row, *state);
}

// ---- Messages --------------------------------------------------------------------------------------

void UiListView::Click(ClickButton button, int windowIndex) {
    // Hit testing applies only in view mode 0; other modes click with row 0.
    const int hit = model_.ViewMode() == 0 ? HitTest(windowIndex) : 0;
    const ClickResult result = model_.Click(button, hit, KeyHeld(VK_SHIFT), KeyHeld(VK_CONTROL));
    // Last: the callback may remove the list or its window.
    if (result.callback == RowCallbackKind::kRowClick) CallAddress<RowCallback>(onRowClick_, result.row);
    else if (result.callback == RowCallbackKind::kRowRightClick)
        CallAddress<RowCallback>(onRowRightClick_, result.row);
}

FieldValue UiListView::OnMessage(HWND host, UINT message, WPARAM wParam, LPARAM lParam, int windowIndex,
                                 int controlIndex, int paintAlone) {
    switch (message) {
    case WM_DESTROY: {
        font_.Release();
        horizontalOffset_ = verticalOffset_ = 0;
        firstVisible_ = lastVisible_ = 0;
        headerHeight_ = contentHeight_ = rowHeight_ = 0;
        headerRectHeight_ = 0;
        headerIconStrip_ = cellIconStrip_ = 0;
        horizontalNeeded_ = verticalNeeded_ = false;
        if (horizontalBar_.IsCreated()) horizontalBar_.Destroy();
        if (verticalBar_.IsCreated()) verticalBar_.Destroy();
        ReleaseContent();
        // View mode and single selection survive the model reset. The sink is set again on the
        // replaced model.
        const bool single = model_.SingleSelect();
        const int viewMode = model_.ViewMode();
        model_ = ListModel{};
        model_.SetSink(this);
        model_.SetSingleSelect(single);
        model_.SetViewMode(viewMode);
        break;
    }
    case WM_MOUSEWHEEL:
        // The wheel is forwarded to the vertical bar control, and dropped when there is none.
        if (verticalBar_.IsCreated())
            SendToControl(windowIndex, ControlIndexOf(windowIndex, verticalBar_.Id()), host, WM_MOUSEWHEEL, wParam,
                          lParam, 0);
        break;
    case WM_PAINT:
        // Every repaint the host sends, the one on mouse-leave included, drops the hover.
        model_.SetHotRow(0);
        Paint(windowIndex, controlIndex, paintAlone);
        break;
    case WM_MOUSEMOVE: {
        // While this control is the pressed one, hover tracking is suspended so the pressed look
        // stays.
        if (WindowField(windowIndex, kWfPressed) == controlIndex) break;
        const int h = HitTest(windowIndex);
        const int hot = model_.HotRow();
        if (h == hot) break;
        // The old hot row returns to normal unless it is selected. The new one is drawn hot unless
        // it is current or selected. 0 means no row.
        if (hot != 0 && !model_.IsRowSelected(hot)) DrawRow(windowIndex, controlIndex, hot, kRowNormal);
        if (h != 0 && h != model_.CurrentRow() && !model_.IsRowSelected(h))
            DrawRow(windowIndex, controlIndex, h, kRowHot);
        model_.SetHotRow(h);
        break;
    }
    case WM_LBUTTONDOWN: {
        const int h = HitTest(windowIndex);
        // The press look is skipped for the current row.
        if (h != model_.CurrentRow()) DrawRow(windowIndex, controlIndex, h, kRowPressed);
        break;
    }
    case UIM_CLICK:
        Click(ClickButton::kLeft, windowIndex);
        break;
    // A right click acts on button-down, a left click on UIM_CLICK.
    case WM_RBUTTONDOWN:
        Click(ClickButton::kRight, windowIndex);
        break;
    case UIM_HIDDEN:
        // The bars are separate controls, so they are hidden and shown together with the list.
        if (horizontalBar_.IsCreated()) horizontalBar_.Visible(false);
        if (verticalBar_.IsCreated()) verticalBar_.Visible(false);
        break;
    case UIM_SHOWN:
        if (horizontalBar_.IsCreated()) horizontalBar_.Visible(true);
        if (verticalBar_.IsCreated()) verticalBar_.Visible(true);
        break;
    default:
        break;
    }
    return 0;
}

void UiListView::OnHScroll(int position) {
    // The offset is computed from the bar position, extent and content widths, and whether a
    // vertical bar takes room.
    horizontalOffset_ =
        ui::HorizontalOffset(position, extent_.width, content_.width, verticalBar_.IsCreated());
    const int index = OwnIndex();
    if (index) Paint(windowIndex_, index, 1, true);
}

void UiListView::OnVScroll(int position) {
    // Mirrors OnHScroll using the content height, the visible height and the horizontal bar, but
    // repaints through Redraw.
    verticalOffset_ = ui::VerticalOffset(position, contentHeight_, content_.height, horizontalBar_.IsCreated());
    Redraw();
}

}  // namespace ui
