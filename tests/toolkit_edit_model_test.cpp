// The edit box's rules without a window: GBK character stepping, typing in
// each input mode, editing keys, the clipboard commands, the maximum length,
// scrolling and hit testing, on a view whose characters have fixed widths
// (ASCII 7 px, double-byte 12 px).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/hex_bytes.h"
#include "ui/edit_model.h"
#include "ui/gbk_chars.h"

using namespace ui;
using testing_support::Hex;

namespace {

// Fixed widths make positions simple to compute: each ASCII character adds 7 px, each double-byte
// character 12 px, and 14 is both the font height and the line height.
constexpr float kAscii = 7, kWide = 12, kLine = 14;

// An EditView that measures by counting characters instead of using a font. It records paints,
// caret drawing, whole-text measurements and clipboard writes so the tests can see what the model
// asked of it.
class FixedWidthView : public EditView {
public:
    // The whole-text extent starts at 0 and is as wide as all the characters. Each call is counted
    // in measures.
    bool MeasureText(const AnsiText& text, RectF& extent) override {
        ++measures;
        extent = RectF{0, 0, WidthOf(text, 0, CharCount(text)), kLine};
        return true;
    }
    bool MeasureCharRange(const AnsiText& text, const RectF&, int first, int length, RectF& box) override {
        // Refuses empty or out-of-range spans. Otherwise the box starts after the characters
        // before first, so in "中ab" character 1 starts at 12 and is 7 wide.
        if (first < 0 || length < 1 || first + length > CharCount(text)) return false;
        box = RectF{WidthOf(text, 0, first), 0, WidthOf(text, first, length), kLine};
        return true;
    }
    float FontHeight() override { return kLine; }
    void DrawCaret(bool show) override { caretShown = show; }
    void Paint() override { ++paints; }
    bool ShiftDown() override { return shift; }
    void SetClipboardText(const AnsiText& text) override {
        clipboard = text;
        ++clipboardWrites;
    }
    AnsiText ClipboardText() override { return clipboard; }

    // Splits the text into characters and adds 12 for each two-byte piece and 7 for each one-byte
    // piece, stopping at the text's end if the span runs past it.
    static float WidthOf(const AnsiText& text, int first, int length) {
        std::vector<AnsiText> chars;
        SplitChars(text, chars);
        float w = 0;
        for (int i = first; i < first + length && i < static_cast<int>(chars.size()); ++i)
            w += chars[i].size() == 2 ? kWide : kAscii;
        return w;
    }

    // What ShiftDown reports. Key sets it only for the one key it sends.
    bool shift = false;
    bool caretShown = false;
    int paints = 0;
    int measures = 0;  // of whole texts
    AnsiText clipboard;
    int clipboardWrites = 0;
};

// A model over a 60 px wide text area at x 10, y 20, 24 high.
struct Box {
    // Clears a lead byte left pending by an earlier case, then sets the area, mode and limit
    // before the text so the text goes in under them.
    explicit Box(const AnsiText& text = "", int mode = kEditNormal, int maxLength = 0) {
        PendingLeadByte = 0;
        model.SetTextArea(RectF{10, 20, 60, 24});
        model.SetInputMode(mode);
        model.SetMaxLength(maxLength);
        model.SetText(text);
    }
    void Type(const std::string& bytes) {
        // Each byte goes to OnKey as a character (false), while Key sends commands (true).
        for (unsigned char b : bytes) model.OnKey(b, false);
    }
    void Key(int code, bool shift = false) {
        view.shift = shift;
        model.OnKey(static_cast<WPARAM>(code), true);
        view.shift = false;
    }
    void Keys(int code, int times, bool shift = false) {
        for (int i = 0; i < times; ++i) Key(code, shift);
    }
    // Selected text equals the span between anchor and caret.
    ::testing::AssertionResult Consistent() const {
        // Recomputes the span between anchor and caret and compares it with the model's selection,
        // then checks that both indices lie within 0 to Count().
        const AnsiText expected = CharSpanText(model.Text(), model.Anchor(), model.Caret()).text;
        if (model.SelectedText() != expected)
            return ::testing::AssertionFailure() << "selected \"" << model.SelectedText() << "\" but span \""
                                                 << expected << "\"";
        if (model.Caret() < 0 || model.Caret() > model.Count() || model.Anchor() < 0 ||
            model.Anchor() > model.Count())
            return ::testing::AssertionFailure() << "caret " << model.Caret() << " anchor " << model.Anchor()
                                                 << " outside 0.." << model.Count();
        return ::testing::AssertionSuccess();
    }

    FixedWidthView view;
    EditModel model{view};
};

// ---- Character routines ------------------------------------------------------------

TEST(GbkChars, CountsPositionsAndSplits) {
    struct Case {
        std::string text;
        int doubleByte, count;
        std::vector<int> positions;  // BytePosOfChar for 0..count
    };
    // Per these cases, positions are 1-based positions of each character's first byte, so "a中b"
    // gives 1, 2, 4. Asking for the count or for -1 gives 0.
    const std::vector<Case> cases = {
        {"", 0, 0, {0}},
        {"abc", 0, 3, {1, 2, 3, 0}},
        {"a中b", 1, 3, {1, 2, 4, 0}},
        {"瞭x", 1, 2, {1, 3, 0}},                  // trail byte 0x74 in the ASCII range
        {"\x80" "a", 0, 2, {1, 2, 0}},           // 0x80 is one character in code page 936
        {"\xFF\xD6\xD0", 1, 2, {1, 2, 0}},       // 0xFF is no lead byte
        {"ab\xD6", 0, 3, {1, 2, 3, 0}},          // a lone lead byte at the end counts as one
        {"中文字", 3, 3, {1, 3, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Hex(c.text));
        EXPECT_EQ(CountDoubleByteChars(c.text), c.doubleByte);
        EXPECT_EQ(CharCount(c.text), c.count);
        for (int i = 0; i < static_cast<int>(c.positions.size()); ++i) EXPECT_EQ(BytePosOfChar(c.text, i), c.positions[i]) << i;
        EXPECT_EQ(BytePosOfChar(c.text, -1), 0);
        std::vector<AnsiText> parts;
        EXPECT_EQ(SplitChars(c.text, parts), c.count);
        std::string joined;
        for (const auto& p : parts) joined += p;
        EXPECT_EQ(joined, c.text);
    }
}

TEST(GbkChars, SpansAndWholeCharPrefixes) {
    struct Case {
        std::string text;
        int a, b;
        std::string span;
        int start, end;
    };
    // The indices are characters, clamped to the text. start is the 1-based position of the span's
    // first byte and end is one past its last byte, so "a中" in "a中b" gives 1 and 4. An empty span
    // gives 0 and 0.
    const std::vector<Case> cases = {
        {"a中b", 0, 2, "a中", 1, 4},
        {"a中b", 2, 0, "a中", 1, 4},   // order does not matter
        {"a中b", 1, 2, "中", 2, 4},
        {"a中b", 1, 3, "中b", 2, 5},
        {"a中b", 1, 9, "中b", 2, 5},   // past the end: up to the end
        {"a中b", 2, 2, "", 0, 0},
        {"a中b", -3, 1, "a", 1, 2},
        {"", 0, 3, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Hex(c.text) + " " + std::to_string(c.a) + ".." + std::to_string(c.b));
        const CharSpan span = CharSpanText(c.text, c.a, c.b);
        EXPECT_EQ(span.text, c.span);
        EXPECT_EQ(span.start, c.start);
        EXPECT_EQ(span.end, c.end);
    }
    EXPECT_EQ(WholeCharPrefix("abcd中", 5), 4);  // never half of 中
    EXPECT_EQ(WholeCharPrefix("abcd中", 6), 6);
    // The longest prefix within the limit that ends on a character boundary: 3 bytes of "中中" keep
    // only the first 中, 2 bytes.
    EXPECT_EQ(WholeCharPrefix("中中", 3), 2);
    // A limit of 0 keeps nothing, and a limit beyond the length keeps everything.
    EXPECT_EQ(WholeCharPrefix("abc", 0), 0);
    EXPECT_EQ(WholeCharPrefix("abc", 9), 3);
}

// ---- Typing ---------------------------------------------------------------------------

TEST(EditTyping, ModesAndDoubleByteCharacters) {
    struct Case {
        const char* what;
        int mode;
        std::string start, typed, text;
        int caret;
    };
    // Per these cases, a control character or Backspace after a lead byte drops the lead, though
    // Backspace still deletes. Modes other than the listed five accept ASCII only. No case may
    // leave a lead byte pending.
    const std::vector<Case> cases = {
        {"letter, double-byte, letter", kEditNormal, "", "a\xD6\xD0" "b", "a中b", 3},
        {"trail byte in the ASCII range", kEditNormal, "", "\xB2\x74", "瞭", 1},
        {"more ASCII trails", kEditNormal, "", "\xD5\x68\xE9\x46", "説镕", 2},
        {"0x80 stands alone", kEditNormal, "", "\x80" "a", "\x80" "a", 2},
        {"0xFF is no character", kEditNormal, "", "\xFF" "a", "a", 1},
        {"control characters and DEL", kEditNormal, "", "\t\r\n\x7F" "a", "a", 1},
        {"Backspace after a lead byte", kEditNormal, "ab", "\xD6\x08", "a", 1},
        {"a control character ends a lead byte", kEditNormal, "", "\xD6\x0D" "x", "x", 1},
        {"digits", kEditDigits, "", "1a2", "12", 2},
        {"digits drop a whole character", kEditDigits, "", "\xB2\x74" "5\xD6\xD0", "5", 1},
        {"decimal", kEditDecimal, "", "1.2a", "1.2", 3},
        {"read-only", kEditReadOnly, "xy", "ab\x08\xD6\xD0", "xy", 2},
        {"password", kEditPassword, "", "a\xD6\xD0", "a中", 2},
        {"other mode: ASCII only", 7, "", "a\xB2\x74" "b", "ab", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Box box(c.start, c.mode);
        // Only a non-empty start needs End, because new text puts the caret at 0.
        if (!c.start.empty()) box.Key(kEditEnd);
        box.Type(c.typed);
        EXPECT_EQ(box.model.Text(), c.text) << Hex(box.model.Text());
        EXPECT_EQ(box.model.Caret(), c.caret);
        EXPECT_EQ(box.model.Anchor(), c.caret);
        EXPECT_EQ(PendingLeadByte, 0);
        EXPECT_TRUE(box.Consistent());
    }
}

TEST(EditTyping, PendingLeadByteIsClearedByNewTextAndCommands) {
    Box box("ab");
    box.Type("\xD6");
    // A lone lead byte waits in PendingLeadByte for its trail.
    EXPECT_EQ(PendingLeadByte, 0xD6);
    // New text discards the lead byte, so the next t is a letter of its own.
    box.model.SetText("xy");
    EXPECT_EQ(PendingLeadByte, 0);
    box.Type("t");
    EXPECT_EQ(box.model.Text(), "txy");

    box.Type("\xD6");
    // A command such as Right discards it too. Here the caret moves from 1 to 2 and the t goes in
    // after the x.
    box.Key(kEditRight);
    box.Type("t");
    EXPECT_EQ(box.model.Text(), "txty");
}

TEST(EditTyping, TypingReplacesTheSelection) {
    Box box("abc");
    box.Key(kEditSelectAll);
    EXPECT_EQ(box.model.SelectedText(), "abc");
    box.Type("\xD6\xD0");
    EXPECT_EQ(box.model.Text(), "中");
    EXPECT_EQ(box.model.Caret(), 1);
    EXPECT_TRUE(box.Consistent());
}

// ---- Deleting -------------------------------------------------------------------------

TEST(EditDelete, BackspaceAndDeleteTakeTheWholeCharacterBeforeTheCaret) {
    for (const int how : {0, 1}) {
        SCOPED_TRACE(how == 0 ? "Backspace" : "Delete");
        // One body runs both paths, which must behave the same.
        const auto erase = [how](Box& b) {
            if (how == 0) b.Type("\x08");
            else b.Key(kEditDelete);
        };
        Box box("a中b");
        box.Key(kEditHome);
        box.Keys(kEditRight, 2);  // after 中
        erase(box);
        EXPECT_EQ(box.model.Text(), "ab");
        EXPECT_EQ(box.model.Caret(), 1);
        erase(box);
        EXPECT_EQ(box.model.Text(), "b");
        EXPECT_EQ(box.model.Caret(), 0);
        erase(box);  // at 0: nothing
        EXPECT_EQ(box.model.Text(), "b");
        EXPECT_EQ(box.model.Caret(), 0);
        EXPECT_TRUE(box.Consistent());
    }
}

TEST(EditDelete, SelectionGoesAndTheCaretStaysAtItsStart) {
    Box box("a中文b");
    box.Key(kEditHome);
    box.Key(kEditRight);
    // From after a, two Shift+Rights cover both double-byte characters while the anchor stays at
    // 1.
    box.Keys(kEditRight, 2, true);
    EXPECT_EQ(box.model.SelectedText(), "中文");
    box.Key(kEditDelete);
    EXPECT_EQ(box.model.Text(), "ab");
    EXPECT_EQ(box.model.Caret(), 1);
    EXPECT_EQ(box.model.Anchor(), 1);
    EXPECT_TRUE(box.Consistent());
}

TEST(EditDelete, ReadOnlyDeletesNothing) {
    Box box("abc", kEditReadOnly);
    box.Key(kEditEnd);
    box.Key(kEditDelete);
    box.Type("\x08");
    EXPECT_EQ(box.model.Text(), "abc");
}

// ---- Caret movement and selection -----------------------------------------------------

TEST(EditKeys, HomeRightRightTypeInsertsBetweenDoubleByteCharacters) {
    Box box("中文字");
    box.Key(kEditEnd);
    box.Key(kEditHome);
    box.Keys(kEditRight, 2);
    box.Type("X");
    EXPECT_EQ(box.model.Text(), "中文X字");
    EXPECT_EQ(box.model.Caret(), 3);
}

TEST(EditKeys, ShiftRightMovesOneCharacterAndStopsAfterTheLast) {
    Box box("中ab");
    // Each step pairs the caret after one more Shift+Right with the expected selection. The
    // repeated last step shows the caret stops at 3.
    const std::vector<std::pair<int, std::string>> steps = {{1, "中"}, {2, "中a"}, {3, "中ab"}, {3, "中ab"}};
    for (const auto& [caret, selected] : steps) {
        box.Key(kEditRight, true);
        EXPECT_EQ(box.model.Caret(), caret);
        EXPECT_EQ(box.model.Anchor(), 0);
        EXPECT_EQ(box.model.SelectedText(), selected);
        EXPECT_TRUE(box.Consistent());
    }
    // At the end the caret stands after the last character: 12 + 7 + 7 px from x 10.
    EXPECT_FLOAT_EQ(box.model.CaretX(), 10 + 26);
}

TEST(EditKeys, ShiftLeftMovesOneCharacterAndKeepsTheAnchor) {
    Box box("abcd");
    box.Key(kEditEnd);
    const std::vector<std::pair<int, std::string>> steps = {{3, "d"}, {2, "cd"}, {1, "bcd"}, {0, "abcd"}, {0, "abcd"}};
    for (const auto& [caret, selected] : steps) {
        box.Key(kEditLeft, true);
        EXPECT_EQ(box.model.Caret(), caret);
        EXPECT_EQ(box.model.Anchor(), 4);
        EXPECT_EQ(box.model.SelectedText(), selected);
    }
    // Caret 0 stands at the area's left edge, x 10.
    EXPECT_FLOAT_EQ(box.model.CaretX(), 10);
}

TEST(EditKeys, LeftAfterAShiftSelectionClearsItOneCharacterLeft) {
    Box box("abcdef");
    box.Keys(kEditRight, 3, true);
    EXPECT_EQ(box.model.SelectedText(), "abc");
    // Left with a selection moves from the caret, 3 to 2, and drops the selection instead of
    // jumping to the selection's start.
    box.Key(kEditLeft);
    EXPECT_EQ(box.model.SelectedText(), "");
    EXPECT_EQ(box.model.Caret(), 2);
    EXPECT_EQ(box.model.Anchor(), 2);
}

TEST(EditKeys, ShiftHomeAndShiftEndSelectToTheEnds) {
    Box box("abcdef");
    box.Keys(kEditRight, 2);
    box.Key(kEditEnd, true);
    EXPECT_EQ(box.model.SelectedText(), "cdef");
    // The caret stands after the last character, not one past it.
    EXPECT_EQ(box.model.Caret(), 6);
    EXPECT_EQ(box.model.Anchor(), 2);
    EXPECT_TRUE(box.Consistent());
    // Six 7 px characters put the caret 42 past x 10.
    EXPECT_FLOAT_EQ(box.model.CaretX(), 10 + 42);
    box.Key(kEditHome, true);
    EXPECT_EQ(box.model.SelectedText(), "ab");
    EXPECT_EQ(box.model.Anchor(), 2);
    EXPECT_TRUE(box.Consistent());
}

TEST(EditKeys, RightStopsAtTheEndOfTheText) {
    Box box("ab");
    box.Keys(kEditRight, 5);
    EXPECT_EQ(box.model.Caret(), 2);
    // Two letters make 14 px.
    EXPECT_FLOAT_EQ(box.model.CaretX(), 10 + 14);
    Box empty("");
    empty.Key(kEditRight);
    empty.Key(kEditLeft);
    EXPECT_EQ(empty.model.Caret(), 0);
    EXPECT_FLOAT_EQ(empty.model.CaretX(), 10);
}

// ---- Clipboard ------------------------------------------------------------------------

TEST(EditClipboard, ShiftRightTwiceThenCopyPutsTheBytes) {
    Box box("中ab");
    box.Keys(kEditRight, 2, true);
    box.Key(kEditCopy);
    EXPECT_EQ(Hex(box.view.clipboard), "D6 D0 61 ");
}

TEST(EditClipboard, CommandsPerMode) {
    struct Case {
        int mode;
        bool copies, cuts;
    };
    // Per the cases, password mode neither copies nor cuts, and read-only mode copies but does not
    // cut.
    const std::vector<Case> cases = {
        {kEditNormal, true, true},   {kEditReadOnly, true, false}, {kEditPassword, false, false},
        {kEditDigits, true, true},   {kEditDecimal, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Box box("123", c.mode);
        box.Key(kEditSelectAll);
        EXPECT_EQ(box.model.SelectedText(), "123");
        // Reset before each command so that each write is seen on its own.
        box.view.clipboard = "old";
        box.Key(kEditCopy);
        EXPECT_EQ(box.view.clipboard, c.copies ? "123" : "old");
        box.view.clipboard = "old";
        box.Key(kEditCut);
        EXPECT_EQ(box.view.clipboard, c.cuts ? "123" : "old");
        EXPECT_EQ(box.model.Text(), c.cuts ? "" : "123");
        EXPECT_TRUE(box.Consistent());
    }
}

TEST(EditClipboard, EmptySelectionLeavesTheClipboardAlone) {
    Box box("abc");
    box.view.clipboard = "keep";
    box.Key(kEditCopy);
    box.Key(kEditCut);
    EXPECT_EQ(box.view.clipboard, "keep");
    // clipboardWrites shows that no write happened at all, not merely that the value is unchanged.
    EXPECT_EQ(box.view.clipboardWrites, 0);
    EXPECT_EQ(box.model.Text(), "abc");
}

TEST(EditClipboard, PasteIsFilteredLikeTyping) {
    struct Case {
        const char* what;
        int mode;
        std::string clip, text;
    };
    // Per the cases, pasted bytes pass through the typing filter: control characters vanish, a
    // lead byte at the end or before a control character is dropped, and read-only mode inserts
    // nothing.
    const std::vector<Case> cases = {
        {"line break dropped", kEditNormal, "ab\r\ncd", "xabcd"},
        {"backspace inserts nothing and deletes nothing", kEditNormal, "a\x08" "b", "xab"},
        {"double-byte characters whole", kEditNormal, "中\xB2\x74", "x中瞭"},
        {"digits", kEditDigits, "1a2.3中", "x123"},
        {"decimal", kEditDecimal, "1a2.3\xB2\x74", "x12.3"},
        {"read-only", kEditReadOnly, "abc", "x"},
        {"password", kEditPassword, "p中", "xp中"},
        {"a lone lead byte at the end", kEditNormal, "a\xD6", "xa"},
        {"a lead byte before a control character", kEditNormal, "\xD6\x08" "b", "xb"},
        {"empty clipboard", kEditNormal, "", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Box box("x", c.mode);
        box.Key(kEditEnd);
        box.view.clipboard = c.clip;
        const int paintsBefore = box.view.paints;
        const int measuresBefore = box.view.measures;
        box.Key(kEditPaste);
        EXPECT_EQ(box.model.Text(), c.text) << Hex(box.model.Text());
        // Each case pastes at the end of the text, so the caret finishes after its last character.
        EXPECT_EQ(box.model.Caret(), CharCount(c.text));
        EXPECT_EQ(PendingLeadByte, 0);
        EXPECT_LE(box.view.paints - paintsBefore, 1);  // one repaint for the whole paste
        EXPECT_LE(box.view.measures - measuresBefore, 1);  // and one measurement, not one per character
        // Typing z afterwards shows no lead byte was left pending. Read-only, digits and decimal
        // modes refuse the letter.
        box.Type("z");
        EXPECT_EQ(box.model.Text(), c.mode == kEditReadOnly || c.mode == kEditDigits || c.mode == kEditDecimal
                                        ? c.text
                                        : c.text + "z");
    }
}

// ---- Maximum length ----------------------------------------------------------------------

// Typed or pasted, the characters go in one after another: each that makes
// the text too long costs its last bytes and leaves the caret where it was.
TEST(EditMaxLength, CutsAtTheEndBetweenCharacters) {
    struct Case {
        const char* what;
        std::string start;
        int max, caret;
        std::string typed, text;
        int caretAfter;
    };
    // Trace of "three letters, room for two": X makes "abXcde" with the caret at 3, Y makes
    // "abXYcde" at 4, and Z makes 8 bytes against 7, so "abXYZcd" keeps the caret at 4. For "中中"
    // with limit 4, typing a makes 5 bytes, and cutting to 4 would split the second 中, so it goes
    // whole.
    const std::vector<Case> cases = {
        {"letter inside a full text", "abcde", 5, 2, "x", "abxcd", 2},
        {"letter at the end of a full text", "abcde", 5, 5, "x", "abcde", 5},
        {"double-byte character at the last byte", "abcd", 5, 4, "\xD6\xD0", "abcd", 4},
        {"room for the double-byte character", "abc", 5, 3, "\xD6\xD0", "abc中", 4},
        {"cut falls inside a double-byte character", "中中", 4, 1, "a", "中a", 1},
        {"three letters, room for two", "abcde", 7, 2, "XYZ", "abXYZcd", 4},
        {"letters and a double-byte character at the end", "ab", 6, 2, "x中yz", "abx中y", 5},
        {"no maximum, in the middle of a long text", std::string(20, 'w'), 0, 12, "abc中",
         std::string(12, 'w') + "abc中" + std::string(8, 'w'), 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Box typed(c.start, kEditNormal, c.max);
        typed.Key(kEditHome);
        // Right steps whole characters, so c.caret counts characters from Home.
        typed.Keys(kEditRight, c.caret);
        typed.Type(c.typed);
        EXPECT_EQ(typed.model.Text(), c.text) << Hex(typed.model.Text());
        EXPECT_EQ(typed.model.Caret(), c.caretAfter);
        EXPECT_TRUE(typed.Consistent());

        Box pasted(c.start, kEditNormal, c.max);
        pasted.Key(kEditHome);
        pasted.Keys(kEditRight, c.caret);
        pasted.view.clipboard = c.typed;
        pasted.Key(kEditPaste);
        EXPECT_EQ(pasted.model.Text(), c.text) << "pasted " << Hex(pasted.model.Text());
        EXPECT_EQ(pasted.model.Caret(), c.caretAfter) << "pasted";
        EXPECT_TRUE(pasted.Consistent());
        // The same place on the screen as typing.
        EXPECT_FLOAT_EQ(pasted.model.CaretX(), typed.model.CaretX());
        EXPECT_FLOAT_EQ(pasted.model.ScrollOffset(), typed.model.ScrollOffset());
    }
}

TEST(EditMaxLength, NewTextIsCutWholeAndALowerMaximumKeepsIndicesInside) {
    Box box("", kEditNormal, 3);
    // Six bytes are cut to the whole characters within 3, leaving one 中.
    box.model.SetText("中中");
    EXPECT_EQ(box.model.Text(), "中");

    Box longer("abcdefgh" + std::string(12, 'w'));  // 140 px, scrolled by -80 at the end
    longer.Key(kEditEnd);
    ASSERT_FLOAT_EQ(longer.model.ScrollOffset(), -80);
    // Shift+Left selects the last w, so the next typed x replaces it.
    longer.Key(kEditLeft, true);
    longer.model.SetMaxLength(3);  // leaves the text as it is
    EXPECT_EQ(longer.model.Text().size(), 20u);
    const int paints = longer.view.paints;
    // The x replaces the selected w, and the longer-than-allowed text is then cut to 3 bytes.
    // Caret and anchor are pulled inside it, and the scroll returns to 0 because "abc" is only 21
    // px.
    longer.Type("x");
    EXPECT_EQ(longer.model.Text(), "abc");
    EXPECT_EQ(longer.model.Caret(), 3);
    EXPECT_EQ(longer.model.Anchor(), 3);
    EXPECT_GT(longer.view.paints, paints);  // the cut is shown
    EXPECT_FLOAT_EQ(longer.model.ScrollOffset(), 0);
    // Three letters of 7 px put the caret 21 past x 10.
    EXPECT_FLOAT_EQ(longer.model.CaretX(), 10 + 21);
    EXPECT_TRUE(longer.Consistent());
    // A paste into such a text ends the same way.
    Box pasted("abcdefgh" + std::string(12, 'w'));
    pasted.Key(kEditEnd);
    pasted.Key(kEditLeft, true);
    pasted.model.SetMaxLength(3);
    pasted.view.clipboard = "xy";
    pasted.Key(kEditPaste);
    EXPECT_EQ(pasted.model.Text(), "abc");
    EXPECT_EQ(pasted.model.Caret(), 3);
    EXPECT_EQ(pasted.model.Anchor(), 3);
    EXPECT_FLOAT_EQ(pasted.model.ScrollOffset(), 0);
    EXPECT_FLOAT_EQ(pasted.model.CaretX(), 10 + 21);
    EXPECT_TRUE(pasted.Consistent());
}

// ---- Layout, scrolling and hit testing ----------------------------------------------------

TEST(EditLayout, EmptyTextCaretAtTheLeftEdgeCentredOnTheFont) {
    Box box("");
    EXPECT_FLOAT_EQ(box.model.CaretX(), 10);
    EXPECT_FLOAT_EQ(box.model.LineHeight(), kLine);
    // A 14 px font in a 24 px area gives 20 + (24 - 14 + 1) / 2 = 25.5.
    EXPECT_FLOAT_EQ(box.model.TextY(), 20 + (24 - kLine + 1) / 2);
    box.model.SelectAll();  // nothing to select and nothing to scroll
    EXPECT_FLOAT_EQ(box.model.ScrollOffset(), 0);
}

TEST(EditLayout, NewTextPutsCaretAndAnchorAtZero) {
    Box box("abcdef");
    box.Key(kEditEnd);
    box.Key(kEditLeft, true);
    box.model.SetText("xyz");
    EXPECT_EQ(box.model.Caret(), 0);
    EXPECT_EQ(box.model.Anchor(), 0);
    EXPECT_EQ(box.model.SelectedText(), "");
    EXPECT_FLOAT_EQ(box.model.CaretX(), 10);
}

TEST(EditLayout, LongTextScrollsWithTheCaretAndNeverTooFar) {
    Box box(std::string(20, 'w'));  // 140 px in a 60 px area
    const float overhang = 140 - 60;
    for (int i = 1; i <= 20; ++i) {
        box.Key(kEditRight);
        const float s = box.model.ScrollOffset();
        EXPECT_LE(s, 0) << i;
        EXPECT_GE(s, -overhang) << i;
        // The caret stays inside the area, from x 10 to 70, with a small float tolerance.
        EXPECT_GE(box.model.CaretX(), 10 - 1e-3) << i;
        EXPECT_LE(box.model.CaretX(), 70 + 1e-3) << i;
    }
    EXPECT_FLOAT_EQ(box.model.ScrollOffset(), -overhang);
    for (int i = 1; i <= 20; ++i) {
        box.Key(kEditLeft);
        EXPECT_GE(box.model.CaretX(), 10 - 1e-3) << i;
        EXPECT_LE(box.model.CaretX(), 70 + 1e-3) << i;
    }
    EXPECT_FLOAT_EQ(box.model.ScrollOffset(), 0);
    box.Key(kEditEnd);
    EXPECT_FLOAT_EQ(box.model.ScrollOffset(), -overhang);
    EXPECT_FLOAT_EQ(box.model.CaretX(), 70);
    box.Key(kEditHome);
    EXPECT_FLOAT_EQ(box.model.ScrollOffset(), 0);
    EXPECT_FLOAT_EQ(box.model.CaretX(), 10);
}

TEST(EditLayout, BackspaceAtTheEndKeepsTheRightEndInPlace) {
    Box box(std::string(20, 'w'));
    box.Key(kEditEnd);
    box.Type("\x08");
    // One w fewer leaves 133 px. The offset shrinks to keep the text's end at the area's right
    // edge: 133 - 60 = 73.
    EXPECT_FLOAT_EQ(box.model.ScrollOffset(), -(133 - 60));
    EXPECT_FLOAT_EQ(box.model.CaretX(), 70);
}

TEST(EditHitTest, PointerToCaretIndex) {
    // 中 10..22, a 22..29, b 29..36.
    struct Case {
        float x;
        int index;
        float caretX;
    };
    // Per the cases, a point left of a character's middle gives that character's index and a point
    // right of it gives the next. 中 spans 10 to 22 with its middle at 16, so 15 gives 0 and 17
    // gives 1, and anything from 36 on gives 3. CharIndexAt also moves the caret there.
    const std::vector<Case> cases = {
        {0, 0, 10}, {10, 0, 10}, {15, 0, 10}, {17, 1, 22}, {21, 1, 22}, {24, 1, 22},
        {27, 2, 29}, {33, 3, 36}, {36, 3, 36}, {60, 3, 36}, {500, 3, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Box box("中ab");
        EXPECT_EQ(box.model.CharIndexAt(c.x), c.index);
        EXPECT_FLOAT_EQ(box.model.CaretX(), c.caretX);
    }
}

TEST(EditHitTest, ScrolledTextCountsFromTheShiftedStart) {
    Box box(std::string(20, 'w'));
    box.Key(kEditEnd);  // scrolled by -80: character k starts at 10 + 7k - 80
    // Character 15 starts at 35 with its middle at 38.5, so 36 gives 15 and 40 gives 16.
    EXPECT_EQ(box.model.CharIndexAt(10 + 7 * 15 - 80 + 1), 15);
    EXPECT_EQ(box.model.CharIndexAt(10 + 7 * 15 - 80 + 5), 16);
}

TEST(EditMouse, PressDragReleaseSelectsAndDoubleClickSelectsAll) {
    Box box("abcdef");
    // x 17 is b's left edge, index 1.
    box.model.PressAt(10 + 7 * 1);
    EXPECT_EQ(box.model.Anchor(), 1);
    box.model.DragTo(10 + 7 * 4);
    EXPECT_EQ(box.model.Caret(), 4);
    EXPECT_EQ(box.model.SelectedText(), "");  // final only after the release
    // While dragging, the highlight already has width even though the selected text stays empty.
    EXPECT_FALSE(box.model.SelectionRect().width == 0);
    box.model.ReleaseAt(10 + 7 * 4);
    EXPECT_EQ(box.model.SelectedText(), "bcd");
    const RectF r = box.model.SelectionRect();
    // Starts at b's left edge, 17, and covers three 7 px characters, 21 wide.
    EXPECT_FLOAT_EQ(r.x, 17);
    EXPECT_FLOAT_EQ(r.width, 21);
    EXPECT_FLOAT_EQ(r.y, box.model.TextY() - 2);
    EXPECT_FLOAT_EQ(r.height, kLine + 3);

    box.model.SelectAll();
    EXPECT_EQ(box.model.SelectedText(), "abcdef");
    EXPECT_EQ(box.model.Anchor(), 0);
    EXPECT_EQ(box.model.Caret(), 6);
}

TEST(EditMouse, DragPastTheRightEdgeScrolls) {
    Box box(std::string(20, 'w'));
    // x 12 lies in the first w (10 to 17), left of its middle, so the press gives index 0.
    box.model.PressAt(12);
    // Dragging out to x 140, far right of the edge at 70, scrolls the text, but never outside 0 to
    // -80.
    for (float x = 20; x <= 140; x += 10) {
        box.model.DragTo(x);
        EXPECT_LE(box.model.ScrollOffset(), 0);
        EXPECT_GE(box.model.ScrollOffset(), -80);
    }
    EXPECT_LT(box.model.ScrollOffset(), 0);
    box.model.ReleaseAt(140);
    EXPECT_EQ(box.model.Anchor(), 0);
    EXPECT_GT(box.model.Caret(), 8);
    EXPECT_TRUE(box.Consistent());
}

}  // namespace
