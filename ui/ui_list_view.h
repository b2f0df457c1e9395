// The owner-drawn report list: a header of titled columns over rows of cells,
// with a current row, marked rows, hover and press feedback, grid lines or
// stripes, optional icons from HeaderSkinRegistry, and two scroll bars that it
// creates, places and removes by itself. What it holds lives in a ListModel;
// this class paints, hit-tests and turns messages into model calls.
#pragma once

#include <optional>
#include <vector>

#include "ui/draw.h"
#include "ui/list_geometry.h"
#include "ui/list_model.h"
#include "ui/owners.h"
#include "ui/ui_control.h"
#include "ui/ui_scroll_bar.h"

namespace ui {

// A row callback receives the 1-based row, 0 when no row was hit.
using RowCallback = void (*)(int row);

struct ListViewOptions {
    std::optional<ArgbColor> textColor{};      // default black, alpha 210
    ArgbColor backgroundColor = 0;             // 0: none
    ArgbColor stripeColor = 0;                 // 0: none
    std::optional<ArgbColor> headerColor{};    // default the host's theme colour, alpha 70
    std::optional<ArgbColor> hotColor{};       // default white, alpha 80
    std::optional<ArgbColor> selectedColor{};  // default the hot colour
    std::optional<AnsiText> fontFace{};
    std::optional<float> fontSize{};           // pixels
    std::optional<int> fontStyle{};            // GDI+ FontStyle bits
    int textEffect = 0;
    int borderStyle = 1;                       // DrawRectBorder style or colour; 0 none
    bool visible = true;
};

// Numbers of the list view's own fields, behind the base class fields.
enum ListViewField : int {
    kLvBorderStyle = 11,
    kLvBackground = 12,
    kLvFont = 13,
    kLvTextEffect = 14,
    kLvViewMode = 15,
    kLvHeaderHidden = 16,
    kLvHeaderIconStrip = 17,
    kLvCellIconStrip = 18,
    kLvGridFlags = 19,
    kLvSpareValue = 20,
    kLvSingleSelect = 21,
    kLvHotColor = 22,
    kLvSelectedColor = 23,
    kLvTextColor = 24,
    kLvHeaderColor = 25,
    kLvStripeColor = 26,
    kLvLineColor = 27,
    kLvContentRect = 28,
    kLvContentExtent = 29,
    kLvHeaderHeight = 30,
    kLvContentHeight = 31,
    kLvRowHeight = 32,
    kLvFirstVisibleRow = 33,
    kLvLastVisibleRow = 34,
    kLvColumns = 35,
    kLvRows = 36,
    kLvSelection = 37,
    kLvCurrentRow = 38,
    kLvContentBitmap = 39,
    kLvHorizontalBar = 40,
    kLvVerticalBar = 41,
    kLvHorizontalBarNeeded = 42,
    kLvVerticalBarNeeded = 43,
    kLvHorizontalOffset = 44,
    kLvVerticalOffset = 45,
    kLvHotRow = 46,
    kLvOnRowClick = 47,
    kLvOnRowRightClick = 48,
};

struct ListAppearance {
    std::optional<int> viewMode{};
    std::optional<int> headerHidden{};
    std::optional<int> headerIconStrip{};
    std::optional<int> cellIconStrip{};
    std::optional<int> gridFlags{};
    std::optional<ArgbColor> lineColor{};
    std::optional<int> spareValue{};
};

class UiListView : public UiControl, private RowStateSink {
public:
    UiListView();
    ~UiListView() override;

    // ---- Creation and appearance ------------------------------------------------------
    int Create(HWND host, int x, int y, int width, int height, const ListViewOptions& options = {});
    void SetAppearance(const ListAppearance& appearance);

    // ---- Columns ------------------------------------------------------------------------
    int InsertColumn(std::optional<int> position, const AnsiText& title, int width = 50, int alignment = 0,
                     int headerIcon = 0, int iconAtRight = 0);
    void DeleteColumn(int column);
    int ColumnCount() const { return model_.ColumnCount(); }
    int ColumnWidth(int column, std::optional<int> width = std::nullopt);
    AnsiText ColumnTitle(int column, std::optional<AnsiText> title = std::nullopt);
    int ColumnIcon(int column, std::optional<int> icon = std::nullopt);
    int ColumnIconRight(int column, std::optional<int> flag = std::nullopt);

    // ---- Rows and cells -----------------------------------------------------------------
    int InsertRow(std::optional<int> position, const AnsiText& text, ArgbColor textColor = 0, int value = 0,
                  int data = 0);
    bool DeleteRow(int row);
    void DeleteAllRows();
    int RowCount() const { return model_.RowCount(); }
    AnsiText CellText(int row, int column, std::optional<AnsiText> text = std::nullopt);
    int CellValue(int row, int column, std::optional<int> value = std::nullopt);
    int RowData(int row, std::optional<int> value = std::nullopt);
    // The start row comes first and defaults to 1 when omitted (std::nullopt).
    int FindRowByData(std::optional<int> startRow, int data) const {
        return model_.FindRowByData(startRow.value_or(1), data);
    }
    int FindRowByText(const AnsiText& text, int startRow = 1, bool whole = true, int column = 1) const {
        return model_.FindRowByText(text, startRow, whole, column);
    }
    bool IsValidCell(std::optional<int> row = std::nullopt, std::optional<int> column = std::nullopt) const {
        return model_.IsValidCell(row, column);
    }
    bool EnsureVisible(int row);

    // ---- Current row and selection ------------------------------------------------------
    int CurrentRow(std::optional<int> row = std::nullopt);
    bool SingleSelect(std::optional<bool> flag = std::nullopt);
    bool AddToSelection(int row) { return model_.AddToSelection(row); }
    bool RemoveFromSelection(int row) { return model_.RemoveFromSelection(row); }
    void Selection(std::vector<int>& out) const { out = model_.Selection(); }
    int SelectionCount() const { return model_.SelectionCount(); }
    bool SelectionPosition(int row, int& position) const;
    bool IsRowSelected(int row) const { return model_.IsRowSelected(row); }
    bool SetRowState(int row, std::optional<int> state = std::nullopt) { return model_.SetRowState(row, state); }
    void SetOnRowClick(RowCallback callback) { onRowClick_ = callback ? AddressOf(callback) : 0; }
    void SetOnRowRightClick(RowCallback callback) { onRowRightClick_ = callback ? AddressOf(callback) : 0; }

    // ---- Painting and scrolling -----------------------------------------------------------
    FieldValue OnMessage(HWND host, UINT message, WPARAM wParam, LPARAM lParam, int windowIndex, int controlIndex,
                         int paintAlone) override;
    void OnHScroll(int position);
    void OnVScroll(int position);
    void Paint(int windowIndex, int controlIndex, int paintAlone, bool forced = false);
    bool RenderContent();
    void LayoutScrollBars(int windowIndex, int controlIndex, const RectF& bounds);
    void DrawRow(int windowIndex, int controlIndex, int row, int state, std::optional<bool> drawTexts = std::nullopt,
                 bool inPaint = false);
    int HitTest(int windowIndex) const;
    bool RowRect(int row, RectF& out) const;

    // ---- State, for painters and tests --------------------------------------------------
    const ListModel& Model() const { return model_; }
    int HeaderHeight() const { return headerHeight_; }
    int RowHeight() const { return rowHeight_; }
    int ContentHeight() const { return contentHeight_; }
    int FirstVisibleRow() const { return firstVisible_; }
    int LastVisibleRow() const { return lastVisible_; }
    int HorizontalOffset() const { return horizontalOffset_; }
    int VerticalOffset() const { return verticalOffset_; }
    RectF ContentRect() const { return content_; }
    RectF ContentExtent() const { return extent_; }
    bool HorizontalBarNeeded() const { return horizontalNeeded_; }
    bool VerticalBarNeeded() const { return verticalNeeded_; }
    UiScrollBar& HorizontalBar() { return horizontalBar_; }
    UiScrollBar& VerticalBar() { return verticalBar_; }
    GpFont* Font() const { return font_.Get(); }
    ArgbColor TextColor() const { return textColor_; }
    ArgbColor HotColor() const { return hotColor_; }
    ArgbColor SelectedColor() const { return selectedColor_; }
    ArgbColor HeaderColor() const { return headerColor_; }
    ArgbColor LineColor() const { return lineColor_; }
    int GridFlags() const { return gridFlags_; }
    // Full renderings of the content bitmap so far.
    int RenderCount() const { return renderCount_; }

protected:
    // Rectangles read as a pointer to the held RectF, the columns, rows and
    // selection list as a pointer to the held vector, the scroll bars as a
    // pointer to the member. The appearance values and the selection mode can
    // be written; they show at the next paint.
    FieldValue ClassField(int k) const override;
    void SetClassField(int k, FieldValue value) override;

private:
    void RowStateChanged(int row, std::optional<int> state) override;
    int OwnIndex() const;
    void Click(ClickButton button, int windowIndex);
    void PaintBackground(GpGraphics* g, const RectF& b);
    void ReleaseContent();

    ListModel model_;
    int borderStyle_ = 0;
    ArgbColor backgroundColor_ = 0;
    CaptionFont font_;
    int textEffect_ = 0;
    int headerHidden_ = 0;
    int headerIconStrip_ = 0;
    int cellIconStrip_ = 0;
    int gridFlags_ = 0;
    int spareValue_ = 0;
    ArgbColor hotColor_ = 0;
    ArgbColor selectedColor_ = 0;
    ArgbColor textColor_ = 0;
    ArgbColor headerColor_ = 0;
    ArgbColor stripeColor_ = 0;
    ArgbColor lineColor_ = 0;
    RectF content_;
    RectF extent_;
    float headerRectHeight_ = 0;
    int headerHeight_ = 0;
    int contentHeight_ = 0;
    int rowHeight_ = 0;
    int firstVisible_ = 0;
    int lastVisible_ = 0;
    BitmapPtr contentBitmap_;
    UiScrollBar horizontalBar_;
    UiScrollBar verticalBar_;
    bool horizontalNeeded_ = false;
    bool verticalNeeded_ = false;
    int horizontalOffset_ = 0;
    int verticalOffset_ = 0;
    FieldValue onRowClick_ = 0;
    FieldValue onRowRightClick_ = 0;
    int renderCount_ = 0;
};

}  // namespace ui
