// The report list's model and geometry and the scroll bar's maths, without a
// window: columns, rows, cells, searches, the selection list and its click
// rules, the rendered layout, rows on view, hit rows and thumb positions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/list_geometry.h"
#include "ui/list_model.h"

using namespace ui;

namespace {

// Records what the model asks to redraw.
struct RecordingSink : RowStateSink {
    // One entry per RowStateChanged call; the defaulted equality lets a whole recorded sequence be
    // compared against an expected vector in one EXPECT_EQ.
    struct Call {
        int row;
        std::optional<int> state;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    // Appends in arrival order, so the expectations check the order of redraw requests as well as
    // their contents.
    void RowStateChanged(int row, std::optional<int> state) override { calls.push_back({row, state}); }
};

// Reads each row's own mark through IsRowSelected, walking rows 1 to RowCount. The sequences below
// show that the marks and the Selection() list can disagree, so both are checked separately.
std::vector<int> MarkedRows(const ListModel& m) {
    std::vector<int> marked;
    for (int i = 1; i <= m.RowCount(); ++i)
        if (m.IsRowSelected(i)) marked.push_back(i);
    return marked;
}

// Each row gets text colour 0, first-cell value 0 and row data r * 10 (row 3 holds 30), which
// gives FindRowByData known values. The last InsertRow leaves the current row at 0 and the
// selection list at {0}, which several click cases rely on.
ListModel ModelWithRows(int rows, int columns = 1) {
    ListModel m;
    for (int c = 1; c <= columns; ++c) m.InsertColumn(std::nullopt, "col" + std::to_string(c));
    for (int r = 1; r <= rows; ++r) m.InsertRow(std::nullopt, "row" + std::to_string(r), 0, 0, r * 10);
    return m;
}

// ---- Columns ---------------------------------------------------------------------------

TEST(ListModelColumns, InsertAppendsOrPlacesAndRaisesAlignment) {
    struct Case {
        std::optional<int> position;
        int alignment;
        int result;
        int count;
        int storedAt;        // where the new column lands, 0 when not inserted
        int storedAlignment;
    };
    // With no position the column is appended and its index, 4, is returned. Alignments 0, 1 and 2
    // are stored as 3, 4 and 5; 3 and 7 are kept as given. Positions 1 and 4 (count + 1) are
    // accepted. Positions 7, 0 and -1 are refused, and the requested position is still returned.
    const Case cases[] = {
        {std::nullopt, 0, 4, 4, 4, 3}, {std::nullopt, 1, 4, 4, 4, 4}, {std::nullopt, 2, 4, 4, 4, 5},
        {std::nullopt, 3, 4, 4, 4, 3}, {std::nullopt, 7, 4, 4, 4, 7},  {1, 0, 1, 4, 1, 3},
        {4, 0, 4, 4, 4, 3},            {7, 1, 7, 3, 0, 0},             {0, 0, 0, 3, 0, 0},
        {-1, 0, -1, 3, 0, 0},
    };
    for (const Case& c : cases) {
        ListModel m = ModelWithRows(2, 3);
        // Gives row 1 a known first cell so the check below can follow where it moves.
        m.SetCellText(1, 1, "a");
        const int result = m.InsertColumn(c.position, "new", 70, c.alignment);
        // -99 only labels the appending case in the trace.
        SCOPED_TRACE(c.position ? *c.position : -99);
        EXPECT_EQ(result, c.result);
        ASSERT_EQ(m.ColumnCount(), c.count);
        if (c.storedAt) {
            EXPECT_EQ(m.Column(c.storedAt)->title, "new");
            EXPECT_EQ(m.Column(c.storedAt)->width, 70);
            EXPECT_EQ(m.Column(c.storedAt)->alignment, c.storedAlignment);
            // Every row got an empty cell at the same place; the others moved with it.
            EXPECT_EQ(m.CellText(1, c.storedAt), "");
            // A column inserted at 1 pushes "a" to column 2; at any later place "a" stays in
            // column 1.
            EXPECT_EQ(m.CellText(1, c.storedAt == 1 ? 2 : 1), "a");
        }
        // Both per-row vectors match the column count even when the insert was refused, so rows
        // never gain or lose cells without a column.
        EXPECT_EQ(m.Row(1)->texts.size(), static_cast<size_t>(c.count));
        EXPECT_EQ(m.Row(2)->values.size(), static_cast<size_t>(c.count));
    }
}

TEST(ListModelColumns, DeleteRemovesTheCellOfEveryRow) {
    ListModel m = ModelWithRows(2, 3);
    m.SetCellText(2, 2, "b");
    m.SetCellText(2, 3, "c");
    // Indices outside 1..3 are refused and leave the three columns in place.
    EXPECT_FALSE(m.DeleteColumn(0));
    EXPECT_FALSE(m.DeleteColumn(4));
    EXPECT_EQ(m.ColumnCount(), 3);
    // Removing column 2 shifts column 3 down: its title "col3" and row 2's "c" now sit at index 2,
    // and index 3 yields nullptr.
    EXPECT_TRUE(m.DeleteColumn(2));
    EXPECT_EQ(m.ColumnCount(), 2);
    EXPECT_EQ(m.CellText(2, 2), "c");
    EXPECT_EQ(m.Row(1)->texts.size(), 2u);
    EXPECT_EQ(m.Column(2)->title, "col3");
    EXPECT_EQ(m.Column(3), nullptr);
}

// ---- Rows and cells ---------------------------------------------------------------------

TEST(ListModelRows, InsertNeedsAColumnAndHonoursPositions) {
    // With no column a row cannot be added: InsertRow answers 0 and the count stays 0.
    ListModel empty;
    EXPECT_EQ(empty.InsertRow(std::nullopt, "x"), 0);
    EXPECT_EQ(empty.RowCount(), 0);

    ListModel m = ModelWithRows(3, 2);
    // The third argument is the text colour and the fourth the value of the first cell only; later
    // cells start empty with value 0. The fifth is the row data.
    EXPECT_EQ(m.InsertRow(1, "top", 0xFF00FF00u, 5, 77), 1);
    EXPECT_EQ(m.CellText(1, 1), "top");
    EXPECT_EQ(m.CellText(1, 2), "");
    EXPECT_EQ(m.CellValue(1, 1), 5);
    EXPECT_EQ(m.CellValue(1, 2), 0);
    EXPECT_EQ(m.RowData(1), 77);
    EXPECT_EQ(m.Row(1)->textColor, 0xFF00FF00u);
    EXPECT_EQ(m.CellText(2, 1), "row1");
    EXPECT_EQ(m.InsertRow(6, "past"), 6);  // count + 2: refused, still returned
    EXPECT_EQ(m.InsertRow(5, "end"), 5);   // count + 1
    EXPECT_EQ(m.CellText(5, 1), "end");
    EXPECT_EQ(m.InsertRow(9, "far"), 9);  // refused, still returned
    // Position 0 is refused like the positions past count + 1, and the given position is returned.
    // Only "top" and "end" were added: 3 + 2 = 5.
    EXPECT_EQ(m.InsertRow(0, "zero"), 0);
    EXPECT_EQ(m.RowCount(), 5);
}

// The pairs cover row 0, a row past the count, column 0, a column past the count and negatives.
// Reads of any of them yield empty text or 0, and writes report false.
TEST(ListModelRows, InvalidCellsReadEmptyAndRefuseWrites) {
    ListModel m = ModelWithRows(2, 2);
    for (auto [row, column] : {std::pair{0, 1}, {3, 1}, {1, 0}, {1, 3}, {-1, -1}}) {
        EXPECT_EQ(m.CellText(row, column), "");
        EXPECT_EQ(m.CellValue(row, column), 0);
        EXPECT_FALSE(m.SetCellText(row, column, "x"));
        EXPECT_FALSE(m.SetCellValue(row, column, 3));
        EXPECT_FALSE(m.IsValidCell(row, column));
    }
    // An omitted row or column (no argument, or nullopt) is not checked, so only the part that is
    // given must be in range.
    EXPECT_TRUE(m.IsValidCell());
    EXPECT_TRUE(m.IsValidCell(2));
    EXPECT_FALSE(m.IsValidCell(3));
    EXPECT_TRUE(m.IsValidCell(std::nullopt, 2));
    EXPECT_FALSE(m.IsValidCell(std::nullopt, 3));
    // RowData on an invalid row reads 0, and SetRowData refuses row 3 of 2.
    EXPECT_EQ(m.RowData(0), 0);
    EXPECT_FALSE(m.SetRowData(3, 1));
    EXPECT_TRUE(m.SetCellText(2, 2, "ok"));
    EXPECT_EQ(m.CellText(2, 2), "ok");
}

TEST(ListModelRows, FindRowByData) {
    ListModel m = ModelWithRows(5);  // data 10, 20, ..., 50
    m.SetRowData(4, 20);
    struct Case {
        int start, data, expected;
    };
    // The search runs from the start row downward and returns the first row whose data matches, or
    // 0. Row 4 was set to 20, so from 1 it finds 2, from 3 it finds 4, and from 5 nothing. A start
    // outside 1..5 gives 0.
    const Case cases[] = {{1, 20, 2}, {3, 20, 4}, {5, 20, 0}, {1, 50, 5}, {1, 99, 0},
                          {0, 10, 0}, {-3, 10, 0}, {6, 10, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(m.FindRowByData(c.start, c.data), c.expected) << c.data << " from " << c.start;
}

TEST(ListModelRows, FindRowByText) {
    ListModel m = ModelWithRows(4, 2);
    m.SetCellText(1, 1, "abc");
    m.SetCellText(2, 1, "ab");
    m.SetCellText(3, 2, "xyz");
    m.SetCellText(4, 1, "");
    m.SetCellText(4, 2, "中文");
    struct Case {
        const char* text;
        int start;
        bool whole;
        int column;
        int viewMode;
        int expected;
    };
    // Without whole matching, "ab" already matches "abc" in row 1; with it, the search goes on to
    // row 2's "ab". Column -1 searches every column in view mode 0, but in view mode 1 it misses
    // "xyz" in column 2. Empty text matches row 4's emptied first cell whole, and any cell partly.
    // Start 0, start 5 and column 3 give 0.
    const Case cases[] = {
        {"ab", 1, false, 1, 0, 1},   {"ab", 1, true, 1, 0, 2},    {"ab", 2, false, 1, 0, 2},
        {"abcd", 1, false, 1, 0, 0}, {"xyz", 1, true, 1, 0, 0},   {"xyz", 1, true, -1, 0, 3},
        {"xyz", 1, true, -1, 1, 0},  {"xyz", 1, true, 2, 0, 3},   {"", 1, true, 1, 0, 4},
        {"", 2, false, 1, 0, 2},     {"中", 1, false, -1, 0, 4},  {"中文", 1, true, 2, 0, 4},
        {"abc", 0, true, 1, 0, 0},   {"abc", 1, true, 3, 0, 0},   {"abc", 5, true, 1, 0, 0},
    };
    // The view mode persists on the shared model, so each case sets its own before searching.
    for (const Case& c : cases) {
        m.SetViewMode(c.viewMode);
        EXPECT_EQ(m.FindRowByText(c.text, c.start, c.whole, c.column), c.expected)
            << "'" << c.text << "' start " << c.start << " whole " << c.whole << " column " << c.column
            << " view " << c.viewMode;
    }
}

// ---- Current row and selection -------------------------------------------------------------

TEST(ListModelSelection, InsertRowMakesTheSelectionTheEntryZero) {
    ListModel m = ModelWithRows(3);
    m.SetSingleSelect(false);
    m.SetCurrentRow(2);
    EXPECT_EQ(MarkedRows(m), std::vector<int>{2});
    // Appending a row resets the current row to 0 and replaces the selection list with the single
    // entry 0.
    m.InsertRow(std::nullopt, "new");
    EXPECT_EQ(m.CurrentRow(), 0);
    EXPECT_EQ(m.Selection(), std::vector<int>{0});
    EXPECT_TRUE(MarkedRows(m).empty());  // the previous current row lost its mark
}

TEST(ListModelSelection, CurrentRowUnmarksOnlyThePreviousCurrentRow) {
    ListModel m = ModelWithRows(6);
    m.SetSingleSelect(false);
    m.SetCurrentRow(1);
    m.AddToSelection(4);
    // The list becomes just {3} and only the previous current row 1 loses its mark. Row 4, added
    // earlier, stays marked though it is no longer in the list.
    EXPECT_EQ(m.SetCurrentRow(3), 3);
    EXPECT_EQ(m.Selection(), std::vector<int>{3});
    EXPECT_EQ(MarkedRows(m), (std::vector<int>{3, 4}));
    // Row 99 of 6 is taken as 0: the list becomes {0} and row 3 is unmarked, while row 4 keeps its
    // mark.
    EXPECT_EQ(m.SetCurrentRow(99), 0);  // invalid is taken as 0
    EXPECT_EQ(m.Selection(), std::vector<int>{0});
    EXPECT_EQ(MarkedRows(m), std::vector<int>{4});
}

TEST(ListModelSelection, AddRemoveAndPositions) {
    ListModel m = ModelWithRows(5);
    EXPECT_FALSE(m.AddToSelection(2));  // single selection
    m.SetSingleSelect(false);
    // Outside single selection, rows outside 1..RowCount are still refused.
    EXPECT_FALSE(m.AddToSelection(0));
    EXPECT_FALSE(m.AddToSelection(6));
    EXPECT_TRUE(m.AddToSelection(2));
    EXPECT_TRUE(m.AddToSelection(5));
    // A duplicate reports success but adds no second entry.
    EXPECT_TRUE(m.AddToSelection(2));  // already in: not added twice
    // The entry 0 that the last InsertRow left stays first.
    EXPECT_EQ(m.Selection(), (std::vector<int>{0, 2, 5}));
    // Positions are 1-based places in the list, counting the leading 0: row 5 is third. A row not
    // in the list gives 0.
    EXPECT_EQ(m.SelectionPosition(5), 3);
    EXPECT_EQ(m.SelectionPosition(3), 0);
    m.SetSingleSelect(true);
    EXPECT_TRUE(m.RemoveFromSelection(2));  // works in both modes
    EXPECT_FALSE(m.RemoveFromSelection(9));
    EXPECT_EQ(m.Selection(), (std::vector<int>{0, 5}));
    EXPECT_EQ(MarkedRows(m), std::vector<int>{5});
    // The count includes the 0 entry, so it is 2, not the 1 marked row.
    EXPECT_EQ(m.SelectionCount(), 2);
}

// Rows outside 1..3 are refused without reaching the sink. Every accepted call is forwarded with
// its row and state exactly as given, nullopt included.
TEST(ListModelSelection, SetRowStateMarksAndTellsTheSink) {
    ListModel m = ModelWithRows(3);
    RecordingSink sink;
    m.SetSink(&sink);
    EXPECT_FALSE(m.SetRowState(0, 3));
    EXPECT_FALSE(m.SetRowState(4, 3));
    EXPECT_TRUE(m.SetRowState(2, 3));
    EXPECT_TRUE(m.IsRowSelected(2));
    EXPECT_TRUE(m.SetRowState(2, 1));  // any state but 3 clears
    EXPECT_FALSE(m.IsRowSelected(2));
    EXPECT_TRUE(m.SetRowState(3, 3));
    EXPECT_TRUE(m.SetRowState(3));  // no state: the mark stays
    EXPECT_TRUE(m.IsRowSelected(3));
    using C = RecordingSink::Call;
    EXPECT_EQ(sink.calls, (std::vector<C>{{2, 3}, {2, 1}, {3, 3}, {3, std::nullopt}}));
}

// One step of a click sequence.
struct Step {
    // A hover only moves the hot row; a click's row is where the button was released; kRight
    // ignores shift and ctrl.
    enum Kind { kHover, kClick, kRight } kind;
    int row;
    bool shift = false;
    bool ctrl = false;
};
Step Hover(int row) { return {Step::kHover, row}; }
Step Click(int row, bool shift = false, bool ctrl = false) { return {Step::kClick, row, shift, ctrl}; }
Step ShiftClick(int row) { return Click(row, true); }
Step CtrlClick(int row) { return Click(row, false, true); }
Step Right(int row) { return {Step::kRight, row}; }

// marked is the rows whose own mark is set; selection is Selection() in order; callbacks holds
// only clicks that reported a row callback.
struct ClickCase {
    const char* name;
    bool single;
    std::vector<Step> steps;
    std::vector<int> marked;
    std::vector<int> selection;
    int current;
    std::vector<std::string> callbacks;  // "click:3", "right:5"
};

// Plays the steps as the list view does: a hover sets the hot row, a click
// comes over the hovered row unless the step says otherwise.
std::vector<std::string> Play(ListModel& m, const std::vector<Step>& steps) {
    // A hover produces no ClickResult and so no callback entry. A kNone result adds nothing to the
    // list.
    std::vector<std::string> calls;
    for (const Step& s : steps) {
        if (s.kind == Step::kHover) {
            m.SetHotRow(s.row);
            continue;
        }
        const ClickResult r =
            m.Click(s.kind == Step::kRight ? ClickButton::kRight : ClickButton::kLeft, s.row, s.shift, s.ctrl);
        if (r.callback == RowCallbackKind::kRowClick) calls.push_back("click:" + std::to_string(r.row));
        if (r.callback == RowCallbackKind::kRowRightClick) calls.push_back("right:" + std::to_string(r.row));
    }
    return calls;
}

TEST(ListModelClicks, SequencesGiveTheMarksAndTheSelectionList) {
    // Shift walks from the list's first entry (the anchor) to the clicked row, rebuilds the list
    // as that walk, and appends the clicked row once more. From anchor 3 to 7 this gives {3, 4, 5,
    // 6, 7, 7}. From 6 back to 2 it gives {6, 5, 4, 3, 2, 2}. Only rows that exist get marked, so
    // the walk from the entry 0 marks rows 1 to 5.
    const ClickCase cases[] = {
        // Single selection never touches the selection list: it keeps the
        // entry 0 that the last InsertRow left.
        {"plain click", true, {Hover(3), Click(3)}, {3}, {0}, 3, {"click:3"}},
        {"plain then plain", true, {Hover(3), Click(3), Hover(5), Click(5)}, {5}, {0}, 5, {"click:3", "click:5"}},
        {"single: below the last row", true, {Hover(3), Click(3), Hover(0), Click(0)}, {}, {0}, 3,
         {"click:3", "click:0"}},
        {"multi: plain twice", false, {Hover(3), Click(3), Hover(5), Click(5)}, {5}, {5}, 5,
         {"click:3", "click:5"}},
        {"shift forward", false, {Hover(3), Click(3), Hover(7), ShiftClick(7)}, {3, 4, 5, 6, 7},
         {3, 4, 5, 6, 7, 7}, 7, {"click:3", "click:7"}},
        {"shift back within the range", false,
         {Hover(3), Click(3), Hover(7), ShiftClick(7), Hover(5), ShiftClick(5)}, {3, 4, 5}, {3, 4, 5, 5}, 5,
         {"click:3", "click:7", "click:5"}},
        {"shift backwards", false, {Hover(6), Click(6), Hover(2), ShiftClick(2)}, {2, 3, 4, 5, 6},
         {6, 5, 4, 3, 2, 2}, 2, {"click:6", "click:2"}},
        {"shift with an empty list", false, {Hover(0), Click(0), Hover(4), ShiftClick(4)}, {4}, {4, 4}, 4,
         {"click:0", "click:4"}},
        {"shift from the entry 0 after an insert", false, {Hover(5), ShiftClick(5)}, {1, 2, 3, 4, 5},
         {0, 1, 2, 3, 4, 5, 5}, 5, {"click:5"}},
        {"ctrl adds", false, {Hover(2), Click(2), Hover(6), CtrlClick(6)}, {2, 6}, {2, 6}, 6,
         {"click:2", "click:6"}},
        {"ctrl on a marked row unmarks it and keeps the entry, no callback", false,
         {Hover(2), Click(2), Hover(6), CtrlClick(6), Hover(2), CtrlClick(2)}, {6}, {2, 6}, 6, {"click:2", "click:6"}},
        {"click, ctrl, shift keeps the ctrl row", false,
         {Hover(2), Click(2), Hover(6), CtrlClick(6), Hover(4), ShiftClick(4)}, {2, 3, 4, 6}, {2, 3, 4, 4}, 4,
         {"click:2", "click:6", "click:4"}},
        {"right on a marked row keeps the selection", false,
         {Hover(2), Click(2), Hover(4), ShiftClick(4), Hover(3), Right(3)}, {2, 3, 4}, {2, 3, 4, 4}, 4,
         {"click:2", "click:4", "right:3"}},
        {"right on an unmarked row selects it alone", false, {Hover(2), Click(2), Hover(5), Right(5)}, {5}, {5}, 5,
         {"click:2", "right:5"}},
        {"right in single mode", true, {Hover(2), Click(2), Hover(5), Right(5)}, {5}, {0}, 5,
         {"click:2", "right:5"}},
        {"press on 3, release on 5", false, {Hover(3), Click(5)}, {}, {0}, 0, {}},
        {"press on 3, release on 5 after a selection", true, {Hover(1), Click(1), Hover(3), Click(5)}, {1}, {0}, 1,
         {"click:1"}},
        {"multi: below the last row clears", false, {Hover(2), Click(2), Hover(0), Click(0)}, {}, {}, 2,
         {"click:2", "click:0"}},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh ten-row model whose selection list is {0}. The "shift from
        // the entry 0" case uses that entry as its anchor.
        ListModel m = ModelWithRows(10);
        m.SetSingleSelect(c.single);
        const std::vector<std::string> calls = Play(m, c.steps);
        // Marks and the list can part. A ctrl-click on a marked row unmarks it but keeps its
        // entry. A shift after a ctrl-click rebuilds the list without 6 while 6 stays marked.
        EXPECT_EQ(MarkedRows(m), c.marked);
        EXPECT_EQ(m.Selection(), c.selection);
        // A right-click on a marked row, a click below the last row, and a release on a row other
        // than the hot one all leave the current row where it was.
        EXPECT_EQ(m.CurrentRow(), c.current);
        // A ctrl-click that unmarks a row and a release away from the hot row report no callback.
        // A click below the last row reports row 0.
        EXPECT_EQ(calls, c.callbacks);
    }
}

TEST(ListModelClicks, PressAndReleaseOnDifferentRowsOnlyRedrawsTheHotRow) {
    ListModel m = ModelWithRows(10);
    RecordingSink sink;
    m.SetSink(&sink);
    m.SetHotRow(3);
    const ClickResult r = m.Click(ClickButton::kLeft, 5, false, false);
    EXPECT_EQ(r.callback, RowCallbackKind::kNone);
    using C = RecordingSink::Call;
    // Only the hot row is asked to redraw, with state 0; row 5 is not touched.
    EXPECT_EQ(sink.calls, (std::vector<C>{{3, 0}}));
}

TEST(ListModelClicks, OtherViewModesReportRowZero) {
    ListModel m = ModelWithRows(5);
    m.SetViewMode(1);
    m.SetHotRow(2);
    // In view mode 1 a left click reports row 0 even over row 2.
    EXPECT_EQ(m.Click(ClickButton::kLeft, 2, false, false).row, 0);
    // The right-click callback is still reported, with row 0, and no row is marked.
    const ClickResult right = m.Click(ClickButton::kRight, 2, false, false);
    EXPECT_EQ(right.callback, RowCallbackKind::kRowRightClick);
    EXPECT_EQ(right.row, 0);
    EXPECT_TRUE(MarkedRows(m).empty());
}

// ---- Deleting rows leaves indices stale but never reaches a missing row ------------------------

TEST(ListModelDelete, StaleIndicesStayButAreSkipped) {
    ListModel m = ModelWithRows(6);
    m.SetSingleSelect(false);
    RecordingSink sink;
    m.SetSink(&sink);
    m.SetHotRow(5);
    m.Click(ClickButton::kLeft, 5, false, false);
    m.SetHotRow(3);
    // Ctrl appends to the list after the plain click's 5, giving the order [5, 3].
    m.Click(ClickButton::kLeft, 3, false, true);  // Ctrl: [5, 3]
    EXPECT_EQ(m.Selection(), (std::vector<int>{5, 3}));
    // Deleting a row also resets the current and hot rows to 0, so neither points at a shifted
    // row.
    EXPECT_TRUE(m.DeleteRow(3));
    // The first entry equal to 3 goes; 5 stays although that row is now row 4.
    EXPECT_EQ(m.Selection(), std::vector<int>{5});
    EXPECT_EQ(m.CurrentRow(), 0);
    EXPECT_EQ(m.HotRow(), 0);
    // After the first delete 5 rows remain, so 0 and 6 are both out of range.
    EXPECT_FALSE(m.DeleteRow(0));
    EXPECT_FALSE(m.DeleteRow(6));
    EXPECT_TRUE(m.DeleteRow(4));
    EXPECT_TRUE(m.DeleteRow(3));
    ASSERT_EQ(m.RowCount(), 3);
    EXPECT_EQ(m.Selection(), std::vector<int>{5});  // past the row count now
    sink.calls.clear();
    // A plain click clears every entry: the stale 5 is skipped, not reached.
    m.SetHotRow(1);
    m.Click(ClickButton::kLeft, 1, false, false);
    // No redraw is asked for a row past the count, though the list still held 5.
    for (const auto& call : sink.calls) EXPECT_LE(call.row, m.RowCount());
    EXPECT_EQ(m.Selection(), std::vector<int>{1});
    // The plain click replaced the list with {1}, so the stale 5 is gone and cannot be removed.
    EXPECT_FALSE(m.RemoveFromSelection(5));
}

TEST(ListModelDelete, ShiftRangeFromAStaleAnchorTouchesOnlyRowsThatExist) {
    ListModel m = ModelWithRows(6);
    m.SetSingleSelect(false);
    RecordingSink sink;
    m.SetSink(&sink);
    m.SetHotRow(6);
    m.Click(ClickButton::kLeft, 6, false, false);
    // Two deletes from the top leave 4 rows, while the anchor still reads 6.
    m.DeleteRow(1);
    m.DeleteRow(1);
    ASSERT_EQ(m.Selection(), std::vector<int>{6});  // anchor past the 4 rows left
    sink.calls.clear();
    m.SetHotRow(2);
    // The walk from the stale anchor 6 down to 2 still fills the list with 6 and 5, but only rows
    // 2 to 4 are marked or redrawn. The result reports the clicked row.
    const ClickResult r = m.Click(ClickButton::kLeft, 2, true, false);
    EXPECT_EQ(r.row, 2);
    for (const auto& call : sink.calls) EXPECT_LE(call.row, 4);
    EXPECT_EQ(MarkedRows(m), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(m.Selection(), (std::vector<int>{6, 5, 4, 3, 2, 2}));
}

TEST(ListModelDelete, DeleteAllEmptiesEverything) {
    ListModel m = ModelWithRows(4);
    m.SetSingleSelect(false);
    m.SetHotRow(2);
    m.Click(ClickButton::kLeft, 2, false, false);
    // Unlike InsertRow, clearing every row empties the list completely rather than leaving the
    // entry 0. The columns are kept.
    m.DeleteAllRows();
    EXPECT_EQ(m.RowCount(), 0);
    EXPECT_EQ(m.SelectionCount(), 0);
    EXPECT_EQ(m.CurrentRow(), 0);
    EXPECT_EQ(m.HotRow(), 0);
    EXPECT_EQ(m.ColumnCount(), 1);
}

// ---- Geometry of the list ---------------------------------------------------------------------

TEST(ListGeometry, ExtentAndHorizontalBar) {
    struct Case {
        float width;
        std::vector<int> columns;
        float extentWidth;
        bool hBar;
    };
    // In the cases with no horizontal bar, the extent width is the bounds width less 2 (680 gives
    // 678, 200 gives 198). The height is always 300 less 2.
    const Case cases[] = {
        {680, {380, 180, 110}, 678, false},  // 673 < 676
        {680, {380, 180, 113}, 676, true},   // 676 is not below 676
        {680, {380, 180, 112}, 678, false},  // 675 < 676
        {200, {300}, 301, true},
        {200, {}, 198, false},
    };
    for (const Case& c : cases) {
        ListLayoutInput in;
        in.bounds = RectF{10, 20, c.width, 300};
        in.columnWidths = c.columns;
        in.fontHeight = 14;
        // The bounds start at 10, 20, so the widths checked are independent of the origin.
        const ListLayout l = ComputeListLayout(in);
        EXPECT_FLOAT_EQ(l.extent.width, c.extentWidth) << c.width;
        EXPECT_FLOAT_EQ(l.extent.height, 298);
        EXPECT_EQ(l.horizontalBarNeeded, c.hBar) << c.extentWidth;
    }
}

TEST(ListGeometry, HeaderAndRowHeights) {
    struct Case {
        float font;
        bool report, hidden;
        float headerIcon;
        std::optional<int> cellIcon;
        float headerRect;
        int header, cell, row;
    };
    // The header rect is the font height plus 6 (12.5 gives 18.5) and the header height is its
    // whole part, 18. The cell is the font's whole part plus 4, and a row one more, 17. With
    // icons, the header rect is 20 + 6 and the cell 24 + 4. A hidden header or a non-report view
    // makes both header heights 0.
    const Case cases[] = {
        {12.5f, true, false, 0, std::nullopt, 18.5f, 18, 16, 17},
        {14.2f, true, false, 0, std::nullopt, 20.2f, 20, 18, 19},
        {12.5f, true, true, 0, std::nullopt, 0, 0, 16, 17},
        {12.5f, false, false, 0, std::nullopt, 0, 0, 16, 17},
        {12.5f, true, false, 20, 24, 26, 26, 28, 29},
    };
    for (const Case& c : cases) {
        ListLayoutInput in;
        in.bounds = RectF{0, 0, 300, 300};
        in.columnWidths = {100};
        in.fontHeight = c.font;
        in.reportView = c.report;
        in.headerHidden = c.hidden;
        in.headerIconHeight = c.headerIcon;
        in.cellIconHeight = c.cellIcon;
        in.rowCount = 3;
        const ListLayout l = ComputeListLayout(in);
        SCOPED_TRACE(c.font);
        EXPECT_FLOAT_EQ(l.headerRectHeight, c.headerRect);
        EXPECT_EQ(l.headerHeight, c.header);
        EXPECT_EQ(l.cellHeight, c.cell);
        EXPECT_EQ(l.rowHeight, c.row);
        // The content height is one row more than the rows present: 3 rows of 17 give 68.
        EXPECT_EQ(l.contentHeight, c.row * 4);
        EXPECT_FLOAT_EQ(l.rowsArea.y, c.headerRect);
        EXPECT_FLOAT_EQ(l.rowsArea.height, 298 - c.headerRect);
    }
}

TEST(ListGeometry, VerticalBarExactlyWhenRowsOverflow) {
    // Rows area 270 high (bounds 272 + header 0), R = 17: 14 rows give 255, 15 give 272.
    for (int rows = 12; rows <= 17; ++rows) {
        ListLayoutInput in;
        in.bounds = RectF{0, 0, 300, 272};
        in.columnWidths = {100};
        in.fontHeight = 12.5f;
        in.headerHidden = true;
        in.rowCount = rows;
        // The content height (rows + 1) × 17 is compared with the 270-high area, so 14 rows (255)
        // fit and 15 rows (272) need the bar.
        EXPECT_EQ(ComputeListLayout(in).verticalBarNeeded, rows >= 15) << rows;
    }
}

TEST(ListGeometry, FirstVisibleRowFromTheOffset) {
    struct Case {
        int offset, rowHeight, first;
    };
    // The first row is offset / rowHeight + 1: 16 gives 1, 17 gives 2, 50 gives 3. Negative
    // offsets give 1, and a zero row height gives 1 without dividing.
    const Case cases[] = {{0, 17, 1},  {16, 17, 1},  {17, 17, 2}, {34, 17, 3},  {50, 17, 3},
                          {-1, 17, 1}, {-16, 17, 1}, {-40, 17, 1}, {100, 0, 1}};
    for (const Case& c : cases) EXPECT_EQ(FirstVisibleRow(c.offset, c.rowHeight), c.first) << c.offset;
}

TEST(ListGeometry, LastVisibleRowStopsAfterTheFirstRowBeyondTheHeight) {
    struct Case {
        int first, rows;
        float top, height;
        int rowHeight, previous, last;
    };
    // The count stops at the first row whose top lies past the height, and that row is included.
    // With a million rows, row 19's top of 306 is the first past 300. A first row beyond the
    // count, or zero rows, returns the previous value unchanged.
    const Case cases[] = {
        {1, 100, 0, 100, 20, 0, 7},      // tops 0..120: the row at 120 is the last drawn
        {1, 100, 0, 99, 20, 0, 6},       // tops 0..100
        {1, 100, 20, 100, 20, 0, 6},     // header 20: tops 20..120
        {1, 3, 0, 100, 20, 0, 3},        // fewer rows than room
        {5, 100, 0, 100, 20, 0, 11},
        {98, 100, 0, 100, 20, 0, 100},
        {101, 100, 0, 100, 20, 42, 42},  // nothing from there on: unchanged
        {1, 0, 0, 100, 20, 9, 9},
        {1, 1000000, 0, 300, 17, 0, 19},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LastVisibleRow(c.first, c.rows, c.top, c.height, c.rowHeight, c.previous), c.last)
            << c.first << " " << c.rows << " " << c.top << " " << c.height;
}

TEST(ListGeometry, RowRectOnlyForRowsOnView) {
    // The content rect is inset by 1 on the left and right, starts below the 18-pixel header (20 +
    // 18 = 38), and is 150 - 18 - 1 = 131 high.
    const RectF content = ContentRect(RectF{10, 20, 200, 150}, 18);
    EXPECT_EQ(content, (RectF{11, 38, 198, 131}));
    struct Case {
        int row, first, last;
        std::optional<RectF> rect;
    };
    // A row's top is content.y + (row - first) × 17: row 5 from first 3 is 38 + 34 = 72. Rows
    // outside first..last, and row 0, give no rect.
    const Case cases[] = {
        {3, 3, 9, RectF{11, 38, 198, 17}},  {5, 3, 9, RectF{11, 72, 198, 17}},
        {9, 3, 9, RectF{11, 140, 198, 17}}, {2, 3, 9, std::nullopt},
        {10, 3, 9, std::nullopt},           {0, 0, 9, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(RowRect(content, c.row, c.first, c.last, 17), c.rect) << c.row;
}

TEST(ListGeometry, RowAtPoint) {
    const RectF content = ContentRect(RectF{10, 20, 200, 150}, 18);  // y 38..169
    struct Case {
        float x, y;
        int first, rows, row;
    };
    // The row is first + (y - 38) / 17 in whole steps, except at the top pixel. For example, y 90
    // from first 4 gives 4 + 52 / 17 = 7. Points left of 11, at or right of 209, at or below 169,
    // or on a row past the count give 0.
    const Case cases[] = {
        {50, 38, 1, 20, 0},   // the content's top pixel row is no row
        {50, 39, 1, 20, 1},   {50, 54, 1, 20, 1}, {50, 55, 1, 20, 2}, {50, 56, 1, 20, 2},
        {50, 39, 4, 20, 4},   {50, 90, 4, 20, 7}, {50, 90, 1, 2, 0},  // below the last row
        {50, 30, 1, 20, 0},   // header
        {9, 60, 1, 20, 0},    {209, 60, 1, 20, 0}, {50, 169, 1, 20, 0}, {50, 168.5f, 1, 20, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RowAtPoint(content, c.first, c.rows, 17, c.x, c.y), c.row) << c.x << "," << c.y;
    // A zero row height gives 0 without dividing.
    EXPECT_EQ(RowAtPoint(content, 1, 20, 0, 50, 60), 0);
}

TEST(ListGeometry, ScrollOffsets) {
    EXPECT_EQ(HorizontalOffset(0, 800, 398, false), 0);
    // At the full position the offset is the extent less the view: 800 - 398 = 402.
    EXPECT_EQ(HorizontalOffset(800, 800, 398, false), 402);
    // A true last argument adds 14 to the scrollable span, so half the extent gives 416 / 2 = 208.
    EXPECT_EQ(HorizontalOffset(800, 800, 398, true), 416);
    EXPECT_EQ(HorizontalOffset(400, 800, 398, true), 208);
    EXPECT_EQ(HorizontalOffset(5, 0, 398, true), 0);  // no extent: nothing to divide by
    EXPECT_EQ(VerticalOffset(0, 1700, 270, false), 0);
    EXPECT_EQ(VerticalOffset(1700, 1700, 270, false), 1430);
    EXPECT_EQ(VerticalOffset(1700, 1700, 270, true), 1444);
    // The offset scales the position by the span over the extent and drops the fraction: 17 / 1700
    // × 1430 = 14.3 gives 14.
    EXPECT_EQ(VerticalOffset(17, 1700, 270, false), 14);
    EXPECT_EQ(VerticalOffset(17, 0, 270, false), 0);
}

// ---- The scroll bar's maths ---------------------------------------------------------------------

TEST(ScrollBarMaths, PartsOfBothOrientations) {
    const ScrollBarParts h = ScrollBarPartsOf(RectF{10, 20, 200, 14}, 1);
    // The inner rect is inset by 1. The two buttons are 12-pixel squares at its ends, the second
    // at 11 + 198 - 12 = 197. The track fills the space between them with a one-pixel gap each
    // side: 24 to 196.
    EXPECT_EQ(h.inner, (RectF{11, 21, 198, 12}));
    EXPECT_EQ(h.first, (RectF{11, 21, 12, 12}));
    EXPECT_EQ(h.second, (RectF{197, 21, 12, 12}));
    EXPECT_EQ(h.track, (RectF{24, 21, 172, 12}));
    // Orientation 1 lays the parts out across; 0 and 2 both stack them down.
    for (int orientation : {0, 2}) {
        const ScrollBarParts v = ScrollBarPartsOf(RectF{10, 20, 14, 200}, orientation);
        EXPECT_EQ(v.first, (RectF{11, 21, 12, 12}));
        EXPECT_EQ(v.second, (RectF{11, 207, 12, 12}));
        EXPECT_EQ(v.track, (RectF{11, 34, 12, 172}));
    }
}

TEST(ScrollBarMaths, ThumbPosAndPositionAt) {
    ScrollTrack t;  // start 100, length 200, thumb 40, range 0..160: one pixel per step
    t.start = 100;
    t.length = 200;
    t.thumbLength = 40;
    t.minimum = 0;
    t.maximum = 160;
    struct Case {
        int position, thumb;
    };
    // With one pixel per step, position 1 sits at the track start 100, 81 at 180, and 161 at 260,
    // the end of the track less the thumb.
    const Case thumbs[] = {{1, 100}, {0, 99}, {2, 101}, {161, 260}, {81, 180}};
    for (const Case& c : thumbs) EXPECT_EQ(ThumbPos(t, c.position), c.thumb) << c.position;
    struct At {
        float coordinate;
        int position;
    };
    // A coordinate below the track start gives the minimum, and fractions of a pixel round down
    // (100.5 gives 1). A coordinate far past the end gives the maximum, 160.
    const At ats[] = {{99.9f, 0}, {50, 0}, {100, 1}, {100.5f, 1}, {101, 2}, {259, 160}, {260, 161},
                      {260.5f, 160}, {500, 160}};
    for (const At& a : ats) EXPECT_EQ(PositionAt(t, a.coordinate), a.position) << a.coordinate;

    t.minimum = 1;
    t.maximum = 100;
    // The pixels per step are (139 - 40) / (100 - 1) = 1, so position 100 lands at 100 + 99 = 199.
    t.length = 139;  // s = 99 / 99 = 1
    t.thumbLength = 40;
    EXPECT_EQ(ThumbPos(t, 1), 100);
    EXPECT_EQ(ThumbPos(t, 100), 199);
    // With 2 pixels per step, position 11 sits at 100 + 10 × 2 = 120. Both 120 and 121 map back to
    // 11.
    t.length = 238;  // s = 2
    EXPECT_EQ(ThumbPos(t, 11), 120);
    EXPECT_EQ(PositionAt(t, 120), 11);
    EXPECT_EQ(PositionAt(t, 121), 11);
}

TEST(ScrollBarMaths, EmptyRangeOrTrackNeverDividesByZero) {
    ScrollTrack t;
    t.start = 30;
    t.length = 100;
    t.thumbLength = 30;
    t.minimum = 5;
    t.maximum = 5;
    // With minimum equal to maximum there is no range to divide by: every position puts the thumb
    // at the track start.
    EXPECT_EQ(ThumbPos(t, 5), 30);
    EXPECT_EQ(ThumbPos(t, 99), 30);
    // Any coordinate, before or inside the track, maps back to the single value 5.
    EXPECT_EQ(PositionAt(t, 30), 5);
    EXPECT_EQ(PositionAt(t, 60), 5);
    EXPECT_EQ(PositionAt(t, 10), 5);
    t.minimum = 0;
    t.maximum = 100;
    // With no travel left, the thumb stays at the start. Coordinates at the start give 0 and those
    // past it give the maximum.
    t.length = 30;  // the thumb fills the track
    EXPECT_EQ(ThumbPos(t, 50), 30);
    EXPECT_EQ(PositionAt(t, 30), 0);
    EXPECT_EQ(PositionAt(t, 31), 100);
    // A zero-length track maps even its start coordinate to the maximum.
    t.length = 0;  // never painted
    EXPECT_EQ(PositionAt(t, 30), 100);
    // With no content, the current thumb length is kept whatever the track.
    EXPECT_EQ(ThumbLengthFor(0, 0, 30), 30);
    EXPECT_EQ(ThumbLengthFor(200, 0, 30), 30);
}

TEST(ScrollBarMaths, ThumbLengthFromContent) {
    struct Case {
        float track;
        int content;
        float current, length;
    };
    // The length is track² / content in whole pixels when that is at least 30: 40000 / 1000 gives
    // 40, and 40000 / 1333 gives 30 even with a current of 55. Otherwise the current length stays,
    // so 1334 (29.98) keeps 55 and 2000 keeps 30 or 40.
    const Case cases[] = {{200, 1000, 30, 40}, {200, 2000, 40, 40}, {200, 2000, 30, 30},
                          {200, 200, 30, 200}, {200, 1333, 55, 30}, {200, 1334, 55, 55}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ThumbLengthFor(c.track, c.content, c.current), c.length) << c.content;
}

}  // namespace
