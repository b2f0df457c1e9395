/*
 * Holds a report list's columns, rows and selection, with rows and columns numbered from 1. Each
 * row keeps one text and one value per column, so inserting or deleting a column widens or narrows
 * every row too. Selection lives in two places: a per-row marked flag, set through SetRowState
 * which also notifies the sink, and the ordered selection_ list, whose first entry anchors Shift
 * ranges. Click turns a mouse click on a hit row into those changes and returns the row callback
 * to raise.
 */
#include "ui/list_model.h"

#include <algorithm>

namespace ui {

// ---- Columns -------------------------------------------------------------------------

int ListModel::InsertColumn(std::optional<int> position, const AnsiText& title, int width, int alignment,
                            int headerIcon, int iconAtRight) {
    // Alignments below 3 are stored shifted up by 3, so 1 becomes 4; 3 and above are kept as
    // given.
    ListColumn column{title, width, alignment < 3 ? alignment + 3 : alignment, headerIcon, iconAtRight};
    // An appended column gives each existing row an empty text and value 0; the result is the new
    // column count.
    if (!position) {
        columns_.push_back(std::move(column));
        for (ListRow& row : rows_) {
            row.texts.emplace_back();
            row.values.push_back(0);
        }
        return ColumnCount();
    }
    const int p = *position;
    // Outside 1..count+1 nothing changes, but the position is still returned.
    if (p < 1 || p > ColumnCount() + 1) return p;
    const auto at = static_cast<std::ptrdiff_t>(p - 1);
    columns_.insert(columns_.begin() + at, std::move(column));
    for (ListRow& row : rows_) {
        row.texts.insert(row.texts.begin() + at, AnsiText{});
        row.values.insert(row.values.begin() + at, 0);
    }
    return p;
}

bool ListModel::DeleteColumn(int column) {
    if (!IsValidColumn(column)) return false;
    const auto at = static_cast<std::ptrdiff_t>(column - 1);
    columns_.erase(columns_.begin() + at);
    for (ListRow& row : rows_) {
        row.texts.erase(row.texts.begin() + at);
        row.values.erase(row.values.begin() + at);
    }
    return true;
}

ListColumn* ListModel::Column(int column) {
    return IsValidColumn(column) ? &columns_[static_cast<size_t>(column - 1)] : nullptr;
}

const ListColumn* ListModel::Column(int column) const {
    return IsValidColumn(column) ? &columns_[static_cast<size_t>(column - 1)] : nullptr;
}

// ---- Rows and cells --------------------------------------------------------------------

int ListModel::InsertRow(std::optional<int> position, const AnsiText& text, ArgbColor textColor, int value,
                         int data) {
    // A row needs a column for its first text; without columns 0 is returned and nothing is
    // inserted.
    if (columns_.empty()) return 0;
    // SetCurrentRow(0) unmarks the previous current row, sets no current row and leaves the
    // selection list holding the single entry 0.
    SetCurrentRow(0);
    ListRow row;
    row.texts.resize(columns_.size());
    row.values.resize(columns_.size());
    row.texts[0] = text;
    row.values[0] = value;
    row.textColor = textColor;
    row.data = data;
    if (!position) {
        rows_.push_back(std::move(row));
        return RowCount();
    }
    const int p = *position;
    // Outside 1..count+1 the row is not inserted, but the position is still returned.
    if (p >= 1 && p <= RowCount() + 1) rows_.insert(rows_.begin() + (p - 1), std::move(row));
    return p;
}

bool ListModel::DeleteRow(int row) {
    if (!IsValidRow(row)) return false;
    rows_.erase(rows_.begin() + (row - 1));
    // Later rows move up by one, while the selection list, hot and current rows keep their
    // numbers; only an entry equal to the deleted row is dropped.
    const auto entry = std::find(selection_.begin(), selection_.end(), row);
    if (entry != selection_.end()) selection_.erase(entry);
    if (hot_ == row) hot_ = 0;
    if (current_ == row) current_ = 0;
    return true;
}

void ListModel::DeleteAllRows() {
    rows_.clear();
    selection_.clear();
    current_ = 0;
    hot_ = 0;
}

ListRow* ListModel::Row(int row) { return IsValidRow(row) ? &rows_[static_cast<size_t>(row - 1)] : nullptr; }

const ListRow* ListModel::Row(int row) const {
    return IsValidRow(row) ? &rows_[static_cast<size_t>(row - 1)] : nullptr;
}

bool ListModel::IsValidCell(std::optional<int> row, std::optional<int> column) const {
    // An absent row or column is not checked, so an empty pair counts as valid.
    if (row && !IsValidRow(*row)) return false;
    if (column && !IsValidColumn(*column)) return false;
    return true;
}

AnsiText ListModel::CellText(int row, int column) const {
    if (!IsValidCell(row, column)) return {};
    return rows_[static_cast<size_t>(row - 1)].texts[static_cast<size_t>(column - 1)];
}

bool ListModel::SetCellText(int row, int column, const AnsiText& text) {
    if (!IsValidCell(row, column)) return false;
    rows_[static_cast<size_t>(row - 1)].texts[static_cast<size_t>(column - 1)] = text;
    return true;
}

int ListModel::CellValue(int row, int column) const {
    if (!IsValidCell(row, column)) return 0;
    return rows_[static_cast<size_t>(row - 1)].values[static_cast<size_t>(column - 1)];
}

bool ListModel::SetCellValue(int row, int column, int value) {
    if (!IsValidCell(row, column)) return false;
    rows_[static_cast<size_t>(row - 1)].values[static_cast<size_t>(column - 1)] = value;
    return true;
}

int ListModel::RowData(int row) const {
    const ListRow* r = Row(row);
    return r ? r->data : 0;
}

bool ListModel::SetRowData(int row, int data) {
    ListRow* r = Row(row);
    if (!r) return false;
    r->data = data;
    return true;
}

int ListModel::FindRowByData(int startRow, int data) const {
    if (startRow < 1) return 0;
    for (int i = startRow; i <= RowCount(); ++i)
        if (rows_[static_cast<size_t>(i - 1)].data == data) return i;
    return 0;
}

int ListModel::FindRowByText(const AnsiText& text, int startRow, bool whole, int column) const {
    if (startRow < 1) return 0;
    // Column -1 searches every column in report view, but only column 1 in other view modes.
    if (column == -1 && viewMode_ != 0) column = 1;
    if (column != -1 && !IsValidColumn(column)) return 0;
    auto matches = [&](const AnsiText& cell) {
        // Whole match compares the full cell; otherwise the cell must start with `text`, so "ab"
        // matches "abc" but not "a".
        return whole ? cell == text : cell.compare(0, text.size(), text) == 0 && cell.size() >= text.size();
    };
    for (int i = startRow; i <= RowCount(); ++i) {
        const ListRow& row = rows_[static_cast<size_t>(i - 1)];
        if (column == -1) {
            if (std::any_of(row.texts.begin(), row.texts.end(), matches)) return i;
        } else if (matches(row.texts[static_cast<size_t>(column - 1)])) {
            return i;
        }
    }
    return 0;
}

// ---- Current row and selection ----------------------------------------------------------

void ListModel::Notify(int row, std::optional<int> state) {
    if (sink_) sink_->RowStateChanged(row, state);
}

int ListModel::SetCurrentRow(int row) {
    selection_.clear();
    if (!IsValidRow(row)) row = 0;
    // Only the previous current row loses its mark; rows marked by Ctrl or
    // Shift clicks keep theirs.
    if (current_ != 0) SetRowState(current_, kRowNormal);
    current_ = row;
    // Row 0 has no record, so SetRowState does nothing for it, yet 0 is still listed.
    SetRowState(current_, kRowSelected);
    selection_.push_back(current_);
    return current_;
}

bool ListModel::AddToSelection(int row) {
    // Single-selection lists refuse additions; a row already listed is not added twice but is
    // marked and notified again.
    if (!IsValidRow(row) || single_) return false;
    if (std::find(selection_.begin(), selection_.end(), row) == selection_.end()) selection_.push_back(row);
    return SetRowState(row, kRowSelected);
}

bool ListModel::RemoveFromSelection(int row) {
    if (!IsValidRow(row)) return false;
    const auto entry = std::find(selection_.begin(), selection_.end(), row);
    if (entry != selection_.end()) selection_.erase(entry);
    return SetRowState(row, kRowNormal);
}

int ListModel::SelectionPosition(int row) const {
    const auto entry = std::find(selection_.begin(), selection_.end(), row);
    // The row's 1-based place in selection order, 0 when it is not listed.
    return entry == selection_.end() ? 0 : static_cast<int>(entry - selection_.begin()) + 1;
}

bool ListModel::IsRowSelected(int row) const {
    const ListRow* r = Row(row);
    return r && r->marked != 0;
}

bool ListModel::SetRowState(int row, std::optional<int> state) {
    ListRow* r = Row(row);
    if (!r) return false;  // also the stale entries of the selection list
    // An absent state only notifies the sink; any state other than kRowSelected clears the mark.
    if (state) r->marked = *state == kRowSelected ? 1 : 0;
    Notify(row, state);
    return true;
}

// ---- Clicks -----------------------------------------------------------------------------

ClickResult ListModel::Click(ClickButton button, int hit, bool shift, bool ctrl) {
    const RowCallbackKind callback =
        button == ClickButton::kLeft ? RowCallbackKind::kRowClick : RowCallbackKind::kRowRightClick;
    // Only report view (mode 0) handles clicks; other modes return the callback with row 0 and
    // change nothing.
    if (viewMode_ != 0) return {callback, 0};
    const int h = hit;
    // Pressed on one row and released over another: the hover highlight of
    // the first goes, and the click is no click.
    if (h != hot_ && hot_ != 0 && !IsRowSelected(hot_)) {
        if (IsValidRow(hot_)) Notify(hot_, kRowNormal);
        return {};
    }
    // With single selection the previous current row is unmarked and the selection list is left
    // untouched.
    if (single_) {
        if (current_ != 0 && current_ != h) SetRowState(current_, kRowNormal);
    } else {
        // A right click on a row already selected keeps a multi-selection intact.
        if (button == ClickButton::kRight && IsRowSelected(h)) return {RowCallbackKind::kRowRightClick, h};
        if (shift) {
            // With nothing listed the hit row becomes the anchor; a Shift click on the anchor
            // itself changes no range.
            if (selection_.empty() && h != 0) selection_.push_back(h);
            if (!selection_.empty() && h != 0 && selection_.front() != h) {
                // Undo the last range, all but the repeated last entry.
                const int count = SelectionCount();
                // Anchor 3 then Shift on 6 leaves {3, 4, 5, 6, 6}; positions 2 to 4 unmark 4, 5
                // and 6 and skip the duplicate, so the anchor keeps its mark.
                for (int position = 2; position <= count - 1; ++position)
                    SetRowState(selection_[static_cast<size_t>(position - 1)], kRowNormal);
                const int anchor = selection_.front();
                selection_.assign(1, anchor);
                // The range runs from the anchor toward the hit row in either direction, leaving
                // out the anchor itself.
                const int step = anchor > h ? -1 : 1;
                for (int k = anchor + step;; k += step) {
                    SetRowState(k, kRowSelected);
                    selection_.push_back(k);
                    if (k == h) break;
                }
            }
        } else if (ctrl) {
            // Ctrl on a selected row unmarks it and ends with no callback; its entry stays in the
            // selection list.
            if (h != 0 && IsRowSelected(h)) {
                SetRowState(h, kRowNormal);
                return {};
            }
        } else {
            // A plain click unmarks each listed row, then the hit row is listed alone.
            for (int entry : selection_) SetRowState(entry, kRowNormal);
            selection_.clear();
        }
        // The hit row is appended even after a Shift range ends with it, which gives the repeated
        // last entry.
        if (h != 0) selection_.push_back(h);
    }
    // A click on no row (0) still returns the callback with row 0 after the selection changes
    // above.
    if (h != 0) {
        SetRowState(h, kRowSelected);
        current_ = h;
    }
    return {callback, h};
}

}  // namespace ui
