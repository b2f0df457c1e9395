// What a report list holds, without any window: columns, rows of cells, the
// marks, the selection list, the current and hot rows, and how clicks with
// Ctrl, Shift or the right button change them. The list view control only
// paints, hit-tests and turns messages into calls of this model.
#pragma once

#include <optional>
#include <vector>

#include "ui/records.h"

namespace ui {

// The display state a row is drawn in.
enum RowState : int {
    kRowNormal = 0,
    kRowHot = 1,
    kRowPressed = 2,
    kRowSelected = 3,
};

struct ListColumn {
    AnsiText title;
    int width = 50;
    int alignment = 3;  // a TextAlign of 3 or more
    int headerIcon = 0;
    int iconAtRight = 0;
};

struct ListRow {
    std::vector<AnsiText> texts;  // one per column
    std::vector<int> values;      // one per column: cell icon index, 0 none
    ArgbColor textColor = 0;      // 0: the list's text colour
    int data = 0;
    int marked = 0;               // 1: selected
};

// Told of every row whose look the model changes. With a state the row is to
// be drawn in that state; without one the whole list is to be repainted if
// the row is on view.
class RowStateSink {
public:
    virtual ~RowStateSink() = default;
    virtual void RowStateChanged(int row, std::optional<int> state) = 0;
};

enum class ClickButton { kLeft, kRight };
enum class RowCallbackKind { kNone, kRowClick, kRowRightClick };

struct ClickResult {
    RowCallbackKind callback = RowCallbackKind::kNone;
    int row = 0;  // what the callback receives; 0 when no row was hit
};

class ListModel {
public:
    void SetSink(RowStateSink* sink) { sink_ = sink; }

    // ---- Columns -----------------------------------------------------------------
    // Appends without a position (result: the new count); inserts before column
    // p when 1 <= p <= count + 1 and returns p, which is also returned when it
    // is out of range and nothing is inserted. Alignments below 3 are raised by 3.
    int InsertColumn(std::optional<int> position, const AnsiText& title, int width = 50, int alignment = 0,
                     int headerIcon = 0, int iconAtRight = 0);
    bool DeleteColumn(int column);
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    bool IsValidColumn(int column) const { return column >= 1 && column <= ColumnCount(); }
    // Null for an invalid column.
    ListColumn* Column(int column);
    const ListColumn* Column(int column) const;
    const std::vector<ListColumn>& Columns() const { return columns_; }
    const std::vector<ListRow>& Rows() const { return rows_; }

    // ---- Rows and cells -----------------------------------------------------------
    // 0 without columns. Makes the current row 0 first (which empties the
    // selection list down to the entry 0).
    int InsertRow(std::optional<int> position, const AnsiText& text, ArgbColor textColor = 0, int value = 0,
                  int data = 0);
    bool DeleteRow(int row);
    void DeleteAllRows();
    int RowCount() const { return static_cast<int>(rows_.size()); }
    bool IsValidRow(int row) const { return row >= 1 && row <= RowCount(); }
    // Null for an invalid row.
    ListRow* Row(int row);
    const ListRow* Row(int row) const;
    // True unless a given row or a given column is invalid.
    bool IsValidCell(std::optional<int> row = std::nullopt, std::optional<int> column = std::nullopt) const;
    // Empty text / 0 for an invalid cell; setting an invalid cell changes nothing.
    AnsiText CellText(int row, int column) const;
    bool SetCellText(int row, int column, const AnsiText& text);
    int CellValue(int row, int column) const;
    bool SetCellValue(int row, int column, int value);
    int RowData(int row) const;
    bool SetRowData(int row, int data);
    // The first row from `startRow` on whose data is `data`; 0 when none
    // matches or the start row is below 1.
    int FindRowByData(int startRow, int data) const;
    // Column -1 searches every cell of a row while the view mode is 0, else
    // column 1. Not whole: the cell begins with the text.
    int FindRowByText(const AnsiText& text, int startRow = 1, bool whole = true, int column = 1) const;

    // ---- Current row and selection --------------------------------------------------
    int CurrentRow() const { return current_; }
    int SetCurrentRow(int row);
    bool SingleSelect() const { return single_; }
    void SetSingleSelect(bool single) { single_ = single; }
    bool AddToSelection(int row);
    bool RemoveFromSelection(int row);
    const std::vector<int>& Selection() const { return selection_; }
    int SelectionCount() const { return static_cast<int>(selection_.size()); }
    // First 1-based position of `row` in the selection list, 0 when absent.
    int SelectionPosition(int row) const;
    bool IsRowSelected(int row) const;
    // False for an invalid row. A given state sets the mark (3) or clears it.
    bool SetRowState(int row, std::optional<int> state = std::nullopt);

    // ---- Hover and clicks ------------------------------------------------------------
    int HotRow() const { return hot_; }
    void SetHotRow(int row) { hot_ = row; }
    int ViewMode() const { return viewMode_; }
    void SetViewMode(int mode) { viewMode_ = mode; }
    // A left click (the host's click) or a right-button press on row `hit`
    // (0: no row), with the modifier keys as they are held.
    ClickResult Click(ClickButton button, int hit, bool shift, bool ctrl);

private:
    void Notify(int row, std::optional<int> state);

    RowStateSink* sink_ = nullptr;
    std::vector<ListColumn> columns_;
    std::vector<ListRow> rows_;
    // Row indices in the order they were marked; the first is the anchor of
    // Shift ranges. Not a set, and not renumbered when a row goes.
    std::vector<int> selection_;
    int current_ = 0;
    int hot_ = 0;
    int viewMode_ = 0;
    bool single_ = true;
};

}  // namespace ui
