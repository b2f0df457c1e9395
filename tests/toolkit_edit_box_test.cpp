// Edit boxes on a real host window, driven by the messages the system sends:
// GBK typing as two WM_CHARs, editing and navigation keys through the host,
// the clipboard, clicks, drags and double clicks at a pointer position, the
// caret's blink timer, and what the work surface shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "tests/support/held_keys.h"
#include "tests/support/hex_bytes.h"
#include "tests/support/host_window.h"
#include "tests/support/pointer.h"
#include "tests/support/toolkit_suite.h"
#include "ui/draw.h"
#include "ui/skin_text.h"
#include "ui/ui_edit_box.h"
#include "ui/ui_window.h"

using namespace ui;
using namespace testing_support;

namespace {

// Puts text on the clipboard as CF_TEXT with its terminating zero. The global block is handed to
// the system by SetClipboardData and is not freed here.
void PutClipboard(HWND owner, const std::string& text) {
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    SetClipboardData(CF_TEXT, memory);
    CloseClipboard();
}

// Returns the clipboard's CF_TEXT contents, the marker string when the clipboard can't be opened,
// and an empty string when it holds no text.
std::string ReadClipboard(HWND owner) {
    if (!OpenClipboard(owner)) return "<no clipboard>";
    std::string text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        text = static_cast<const char*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

// Returns 0 for WM_NCLBUTTONDOWN and WM_SYSCOMMAND and -1 for any other message. SetUp installs it
// as the host's message hook.
FieldValue SwallowDrags(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_NCLBUTTONDOWN || message == WM_SYSCOMMAND ? 0 : -1;
}

class EditBoxTest : public ToolkitOnceSuite {
protected:
    // Each test starts with Shift and Ctrl released and no half-typed lead byte left from an
    // earlier test. It then attaches a fresh 420 by 200 host and keeps its window index w, which
    // the index-based lookups below use.
    void SetUp() override {
        HoldKeys(false, false);
        PendingLeadByte = 0;
        hwnd = MakeHostWindow(420, 200);
        host.Attach(hwnd);  // control fades on: the bracket must still leave the blink alone
        host.SetOnMessage(SwallowDrags);
        w = host.Index();
    }
    // Releases held keys and any capture a press took, and destroys the host only if the test has
    // not already done so.
    void TearDown() override {
        HoldKeys(false, false);
        ReleaseCapture();
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
    }

    int IndexOf(const UiControl& c) const { return ControlIndexOf(w, c.Id()); }
    void Focus(const UiControl& c) { host.SetFocusControl(c.Id()); }
    // Sends each byte as its own WM_CHAR, so a double-byte character arrives as lead then trail,
    // the way an ANSI window receives it.
    void Type(const std::string& bytes) {
        for (unsigned char b : bytes) SendMessageA(hwnd, WM_CHAR, b, 1);
    }
    // Holds the modifiers for this one WM_KEYDOWN only, so later messages see them released.
    void Key(int vk, bool shift = false, bool ctrl = false) {
        HoldKeys(shift, ctrl);
        SendMessageA(hwnd, WM_KEYDOWN, vk, 1);
        HoldKeys(false, false);
    }
    // The screen cursor goes to the point with every message, as a real pointer would.
    void Press(int x, int y) { LeftPress(hwnd, x, y, Cursor::kFollows); }
    void MoveTo(int x, int y) { MouseMove(hwnd, x, y, Cursor::kFollows, MK_LBUTTON); }
    void Release(int x, int y) { LeftRelease(hwnd, x, y, Cursor::kFollows); }
    void Click(int x, int y) {
        Press(x, y);
        Release(x, y);
    }
    // Returns the host's work surface graphics, which CharBox and the font checks measure on.
    GpGraphics* Work() { return WindowRecordAt(w)->work.Graphics(); }

    // Box of character `index` of the box's text in window coordinates
    // (unscrolled), measured as the box measures.
    RectF CharBox(UiEditBox& box, int index) {
        // The whole text's unwrapped extent serves as the layout box for the one-character range.
        // Adding TextArea().x turns the text-relative x into window x.
        UiTextFormat format;
        format.CreateTypographic();
        format.SetFlags(kFormatNoWrap | kFormatMeasureTrailingSpaces);
        RectF extent, c;
        EXPECT_TRUE(MeasureText(Work(), box.Text(), box.Font(), format.Handle(), RectF{}, extent));
        EXPECT_TRUE(MeasureCharRange(Work(), box.Text(), box.Font(), format.Handle(), extent, index, 1, c));
        c.x += box.Model().TextArea().x;
        return c;
    }

    HWND hwnd{};
    UiWindow host;
    int w = 0;
};

// ---- Typing -----------------------------------------------------------------------------

TEST_F(EditBoxTest, DoubleByteCharactersArriveAsTwoCharMessages) {
    UiEditBox box;
    box.Create(hwnd, "", 20, 40, 300, 24);
    Focus(box);
    // The lead byte waits for its trail, so the caret counts characters: after a, 中 and b it
    // stands at 3, not at byte 4.
    Type("a\xD6\xD0" "b");
    EXPECT_EQ(box.Text(), "a中b");
    EXPECT_EQ(box.Model().Caret(), 3);
    Type("\xB2\x74");  // the trail byte is the letter t
    EXPECT_EQ(box.Text(), "a中b瞭") << Hex(box.Text());
    EXPECT_EQ(box.Model().Caret(), 4);
}

TEST_F(EditBoxTest, AUnicodeCharacterReachesTheAnsiWindowAsLeadAndTrail) {
    UiEditBox box;
    box.Create(hwnd, "", 20, 40, 300, 24);
    Focus(box);
    // As an input method commits text: one UTF-16 character, which the system
    // hands to the ANSI window procedure as two WM_CHARs.
    for (const wchar_t c : {L'\x77AD', L'a', L'\x4E2D'}) PostMessageW(hwnd, WM_CHAR, c, 1);
    MSG msg;
    while (PeekMessageA(&msg, hwnd, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    EXPECT_EQ(box.Text(), "瞭a中") << Hex(box.Text());
}

TEST_F(EditBoxTest, BackspaceAndDeleteKeysRemoveTheWholeCharacter) {
    UiEditBox box;
    box.Create(hwnd, "a中b", 20, 40, 300, 24);
    Focus(box);
    // Home and two Rights put the caret after 中, so the Backspace below must remove both of its
    // bytes.
    Key(VK_HOME);
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    Type("\x08");
    EXPECT_EQ(box.Text(), "ab");
    Type("\xD6\xD0");
    EXPECT_EQ(box.Text(), "a中b");
    Key(VK_DELETE);  // also the character before the caret
    EXPECT_EQ(box.Text(), "ab");
    EXPECT_EQ(box.Model().Caret(), 1);
}

TEST_F(EditBoxTest, HomeRightRightTypeOnThreeDoubleByteCharacters) {
    UiEditBox box;
    box.Create(hwnd, "中文字", 20, 40, 300, 24);
    Focus(box);
    // End first, so Home has to come back from a later position. Each Right then steps over one
    // whole double-byte character.
    Key(VK_END);
    Key(VK_HOME);
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    Type("X");
    EXPECT_EQ(box.Text(), "中文X字");
}

TEST_F(EditBoxTest, FocusMovingAwayDropsAHalfTypedCharacter) {
    UiEditBox first, second;
    first.Create(hwnd, "", 20, 40, 150, 24);
    second.Create(hwnd, "", 200, 40, 150, 24);
    Focus(first);
    // Only a lead byte is typed here. If the focus change kept it, the t sent to the second box
    // would be taken as its trail byte.
    Type("\xB2");
    Focus(second);
    Type("t");
    EXPECT_EQ(second.Text(), "t");
    EXPECT_EQ(first.Text(), "");
}

TEST_F(EditBoxTest, MaximumLengthNeverKeepsHalfACharacter) {
    UiEditBox box;
    box.Create(hwnd, "abcd", 20, 40, 300, 24);
    // Five bytes allow one more ASCII byte but not the two bytes of 中, which is refused whole.
    // Setting six bytes later keeps only the whole characters that fit, four bytes.
    box.MaxLength(5);
    Focus(box);
    Key(VK_END);
    Type("\xD6\xD0");
    EXPECT_EQ(box.Text(), "abcd") << Hex(box.Text());
    EXPECT_EQ(box.Model().Caret(), 4);
    box.Text("中中中");
    EXPECT_EQ(box.Text(), "中中");
}

// ---- Clipboard ------------------------------------------------------------------------------

TEST_F(EditBoxTest, ShiftRightTwiceThenCtrlCCopiesTheBytes) {
    UiEditBox box;
    box.Create(hwnd, "中ab", 20, 40, 300, 24);
    Focus(box);
    // The clipboard is filled first, so the check can't pass on what an earlier test left there.
    PutClipboard(hwnd, "before");
    Key(VK_RIGHT, true);
    Key(VK_RIGHT, true);
    EXPECT_EQ(box.Model().SelectedText(), "中a");
    Key('C', false, true);
    // Hex writes each byte followed by a space.
    EXPECT_EQ(Hex(ReadClipboard(hwnd)), "D6 D0 61 ");
}

TEST_F(EditBoxTest, CopyWithNothingSelectedLeavesTheClipboard) {
    UiEditBox box;
    box.Create(hwnd, "abc", 20, 40, 300, 24);
    Focus(box);
    PutClipboard(hwnd, "keep");
    // Neither command writes when the selection is empty, and the cut removes no text.
    Key('C', false, true);
    Key('X', false, true);
    EXPECT_EQ(ReadClipboard(hwnd), "keep");
    EXPECT_EQ(box.Text(), "abc");
}

TEST_F(EditBoxTest, CutAndPasteThroughTheClipboardPerMode) {
    struct Case {
        int mode;
        std::string text;
    };
    // The pasted bytes hold digits, a space, a dot, 中, CR LF, a backspace and x. Per the expected
    // texts, normal and password modes keep all but the control characters, read-only inserts
    // nothing, digits mode keeps 1 and 2, and decimal mode also keeps the dot.
    const Case cases[] = {
        {kEditNormal, "w1 2.中x"}, {kEditReadOnly, "w"}, {kEditPassword, "w1 2.中x"},
        {kEditDigits, "w12"},           {kEditDecimal, "w12."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        UiEditBox box;
        box.Create(hwnd, "w", 20, 40, 300, 24, EditBoxOptions{.inputMode = c.mode});
        Focus(box);
        Key(VK_END);
        PutClipboard(hwnd, "1 2.中\r\n\x08x");
        Key('V', false, true);
        EXPECT_EQ(box.Text(), c.text) << Hex(box.Text());
    }
    UiEditBox box;
    box.Create(hwnd, "cut me", 20, 40, 300, 24);
    Focus(box);
    // Ctrl+A selects the whole text, so Ctrl+X cuts all of it.
    Key('A', false, true);
    Key('X', false, true);
    EXPECT_EQ(ReadClipboard(hwnd), "cut me");
    EXPECT_EQ(box.Text(), "");
}

// ---- Mouse ----------------------------------------------------------------------------------

TEST_F(EditBoxTest, ClickInTheHalvesOfADoubleByteCharacter) {
    UiEditBox box;
    box.Create(hwnd, "中ab", 20, 40, 300, 24);
    // Measured in window coordinates, so a click at three quarters of 中 lands after it and one at
    // a quarter lands before it.
    const RectF c = CharBox(box, 0);
    // Needs enough width for the 0.25 and 0.75 points to fall on different pixels.
    ASSERT_GT(c.width, 6);
    // y 52 lies inside the box, which spans 40 to 64.
    const int y = 52;
    Click(static_cast<int>(c.x + c.width * 0.75f), y);
    EXPECT_EQ(box.Model().Caret(), 1);
    EXPECT_EQ(box.Model().Anchor(), 1);
    EXPECT_NEAR(box.Model().CaretX(), c.x + c.width, 0.5);
    Click(static_cast<int>(c.x + c.width * 0.25f), y);
    EXPECT_EQ(box.Model().Caret(), 0);
    EXPECT_NEAR(box.Model().CaretX(), c.x, 0.5);
    Click(300, y);  // beyond the end
    EXPECT_EQ(box.Model().Caret(), 3);
    // Clicking also gives the box the focus.
    EXPECT_EQ(host.FocusedIndex(), IndexOf(box));
}

TEST_F(EditBoxTest, DragSelectsOnReleaseAndDoubleClickSelectsAll) {
    UiEditBox box;
    box.Create(hwnd, "abcdef", 20, 40, 300, 24);
    const RectF b = CharBox(box, 1), e = CharBox(box, 4);
    // b.x + 1 and e.x + 1 fall just inside characters 1 and 4, left of their middles, so the caret
    // goes to indices 1 and 4.
    Press(static_cast<int>(b.x + 1), 52);
    MoveTo(static_cast<int>(e.x + 1), 52);
    EXPECT_EQ(box.Model().Caret(), 4);
    EXPECT_EQ(box.Model().SelectedText(), "");
    Release(static_cast<int>(e.x + 1), 52);
    EXPECT_EQ(box.Model().SelectedText(), "bcd");

    // A double click arrives as WM_LBUTTONDBLCLK in place of a second press. The release that
    // follows must not turn the select-all back into a plain caret.
    SendMessageA(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, At(static_cast<int>(b.x + 1), 52));
    Release(static_cast<int>(b.x + 1), 52);
    EXPECT_EQ(box.Model().SelectedText(), "abcdef");
    EXPECT_EQ(box.Model().Anchor(), 0);
    EXPECT_EQ(box.Model().Caret(), 6);
}

TEST_F(EditBoxTest, DisabledFieldIgnoresTheMouseButStillPaints) {
    UiEditBox box;
    box.Create(hwnd, "abcdef", 20, 40, 300, 24);
    box.Disabled(true);
    // This click is far right of six letters, so an enabled box would have moved the caret to the
    // end.
    Click(200, 52);
    EXPECT_EQ(box.Model().Caret(), 0);
    EXPECT_EQ(box.Model().Anchor(), 0);
    const RectF area = box.Model().TextArea();
    // Counts text-area pixels whose blue byte is below 100, which is dark ink on the light
    // background.
    const auto inkInArea = [&] {
        int n = 0;
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y)
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x)
                n += (WorkPixel(host, x, y) & 0xFF) < 100;
        return n;
    };
    // Setting the text repaints even while disabled, so the two counts compare an empty area with
    // one holding four wide letters.
    box.Text("");
    EXPECT_EQ(inkInArea(), 0);
    box.Text("WWWW");
    EXPECT_GT(inkInArea(), 10);
}

TEST_F(EditBoxTest, RemovedByAMouseDownCallback) {
    // Static so the lambda, which captures nothing, can reset it. The callback frees the box while
    // the host is still handling the press.
    static std::unique_ptr<UiEditBox> doomed;
    doomed = std::make_unique<UiEditBox>();
    doomed->Create(hwnd, "abc", 20, 40, 150, 24);
    UiEditBox survivor;
    survivor.Create(hwnd, "xyz", 200, 40, 150, 24);
    // The timer id is taken while the box still exists, because IndexOf needs the live control.
    const UINT_PTR timer = ControlTimerId(w, IndexOf(*doomed));
    host.SetOnMouseDown([](HWND, int, UiControl*, int) { doomed.reset(); });
    Press(40, 52);
    EXPECT_EQ(doomed, nullptr);
    // Destroying the box has already stopped its blink timer.
    EXPECT_EQ(RunningTimerInterval(hwnd, timer), 0u);
    Release(40, 52);
    // A late tick for the destroyed control and a typed key must reach neither it nor the
    // unfocused survivor.
    SendMessageA(hwnd, WM_TIMER, timer, 0);
    Type("q");
    EXPECT_EQ(survivor.Text(), "xyz");
}

// ---- Caret, layout and looks ----------------------------------------------------------------

TEST_F(EditBoxTest, EmptyFieldCaretAtTheLeftEdgeCentredOnTheFont) {
    UiEditBox box;
    box.Create(hwnd, "", 20, 40, 300, 30);
    float fontHeight = 0;
    gp::GdipGetFontHeight(box.Font(), Work(), &fontHeight);
    ASSERT_GT(fontHeight, 8);
    // The text area is the box inset by 2 on each side: x 22, y 42, and height 26 for this 30-high
    // box. TextY centres the font in it, so a 14 px font gives 42 + (26 - 14 + 1) / 2 = 48.5.
    EXPECT_FLOAT_EQ(box.Model().CaretX(), 22);
    EXPECT_FLOAT_EQ(box.Model().LineHeight(), fontHeight);
    EXPECT_FLOAT_EQ(box.Model().TextY(), 42 + (26 - fontHeight + 1) / 2);
}

TEST_F(EditBoxTest, BlinkTimerRunsAt500msWhileFocusedAndStopsAfterward) {
    UiEditBox box, other;
    box.Create(hwnd, "abc", 20, 40, 150, 24);
    other.Create(hwnd, "", 200, 40, 150, 24);
    const UINT_PTR timer = ControlTimerId(w, IndexOf(box));
    EXPECT_EQ(RunningTimerInterval(hwnd, timer), 0u);
    Focus(box);
    EXPECT_EQ(RunningTimerInterval(hwnd, timer), kCaretBlinkInterval);
    Type("d");  // a repaint must not restart it at the fade interval
    Key(VK_LEFT);
    EXPECT_EQ(RunningTimerInterval(hwnd, timer), kCaretBlinkInterval);
    // CaretBlinkCount counts ticks, so one WM_TIMER while the box is focused adds one.
    const int count = CaretBlinkCount;
    SendMessageA(hwnd, WM_TIMER, timer, 0);
    EXPECT_EQ(CaretBlinkCount, count + 1);
    Focus(other);
    // By the first tick after the focus has moved, the timer is gone and the count is back to 0.
    SendMessageA(hwnd, WM_TIMER, timer, 0);
    EXPECT_EQ(RunningTimerInterval(hwnd, timer), 0u);
    EXPECT_EQ(CaretBlinkCount, 0);
}

TEST_F(EditBoxTest, LongTextScrollsButNeverPastItsEnds) {
    UiEditBox box;
    box.Create(hwnd, std::string(80, 'm'), 20, 40, 120, 24);
    Focus(box);
    // The overhang is how far the full text sticks out past the area. At End the text shifts left
    // by exactly that much.
    const float overhang = box.Model().TextExtent().width - box.Model().TextArea().width;
    ASSERT_GT(overhang, 50);
    Key(VK_END);
    EXPECT_NEAR(box.Model().ScrollOffset(), -overhang, 0.5);
    const RectF area = box.Model().TextArea();
    EXPECT_LE(box.Model().CaretX(), area.x + area.width + 0.5);
    for (int i = 0; i < 80; ++i) {
        Key(VK_LEFT);
        // Every step left keeps the offset between 0 and minus the overhang, allowing half a
        // pixel.
        ASSERT_LE(box.Model().ScrollOffset(), 0);
        ASSERT_GE(box.Model().ScrollOffset(), -overhang - 0.5);
    }
    EXPECT_FLOAT_EQ(box.Model().ScrollOffset(), 0);
    EXPECT_EQ(box.Model().Caret(), 0);
}

TEST_F(EditBoxTest, PasswordModeShowsTheMaskForEveryByte) {
    const EditBoxOptions password{.inputMode = kEditPassword};
    struct Pair {
        std::string secret, shown;
    };
    // Each masked box is compared with a plain box 60 px lower that shows the expected mask text.
    // The two must match pixel for pixel and hold some ink, so two blank areas can't pass. The one
    // double-byte 中 shows as two masks, one per byte.
    for (const Pair& p : {Pair{"abc", "***"}, Pair{"中", "**"}}) {
        UiEditBox masked, plain;
        masked.Create(hwnd, p.secret, 20, 40, 150, 24, password);
        plain.Create(hwnd, p.shown, 20, 100, 150, 24);
        int differing = 0, ink = 0;
        for (int y = 42; y < 62; ++y) {
            for (int x = 22; x < 168; ++x) {
                differing += WorkPixel(host, x, y) != WorkPixel(host, x, y + 60);
                ink += (WorkPixel(host, x, y) & 0xFF) < 100;
            }
        }
        EXPECT_EQ(differing, 0) << p.secret;
        EXPECT_GT(ink, 5) << p.secret;
    }
}

TEST_F(EditBoxTest, SelectionIsHighlightedInBlue) {
    UiEditBox box;
    box.Create(hwnd, "abc", 20, 40, 300, 24);
    Focus(box);
    // This row is just above the letters' top yet inside the highlight, which starts at TextY - 2.
    const int y = static_cast<int>(box.Model().TextY() - 1);  // above the letters, inside the highlight
    const RectF c = CharBox(box, 1);
    const int x = static_cast<int>(c.x + c.width / 2);
    const ArgbColor before = WorkPixel(host, x, y);
    // Before the selection, blue and red are within 20 of each other, so the pixel is not bluish.
    EXPECT_LT(std::abs(static_cast<int>(before & 0xFF) - static_cast<int>((before >> 16) & 0xFF)), 20);
    Key('A', false, true);
    const ArgbColor after = WorkPixel(host, x, y);
    EXPECT_GT(static_cast<int>(after & 0xFF) - static_cast<int>((after >> 16) & 0xFF), 80) << std::hex << after;
    // Red 0, green 136, blue 255 laid over what was there at alpha 155.
    const auto channel = [](ArgbColor c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
    const int highlight[] = {255, 136, 0};  // blue, green, red
    for (int i = 0; i < 3; ++i) {
        // This is an alpha blend at 155 of 255. For example, over a background channel of 255,
        // green becomes (136 * 155 + 255 * 100) / 255, about 182.7.
        const double expected = (highlight[i] * 155 + channel(before, 8 * i) * (255 - 155)) / 255.0;
        EXPECT_NEAR(channel(after, 8 * i), expected, 3) << "channel " << i << " of " << std::hex << after;
    }
    // Right of the text nothing is selected.
    const RectF last = CharBox(box, 2);
    const ArgbColor beyond = WorkPixel(host, static_cast<int>(last.x + last.width + 20), y);
    EXPECT_LT(std::abs(static_cast<int>(beyond & 0xFF) - static_cast<int>((beyond >> 16) & 0xFF)), 20);
    // The highlight runs from 2 above TextY to 1 below the line, so its height is LineHeight + 3.
    const RectF r = box.SelectionRect();
    EXPECT_FLOAT_EQ(r.y, box.Model().TextY() - 2);
    EXPECT_FLOAT_EQ(r.height, box.Model().LineHeight() + 3);
}

TEST_F(EditBoxTest, CreatingAgainKeepsIdAndBoundsAndTakesTheNewText) {
    UiEditBox box;
    // Calling Create again returns the same id and applies the new options. Read-only mode makes
    // the typed x below be refused, and the caret goes back to 0.
    const int id = box.Create(hwnd, "first", 20, 40, 300, 24);
    Focus(box);
    Key(VK_END);
    const int again = box.Create(hwnd, "second", 20, 40, 300, 24, EditBoxOptions{.inputMode = kEditReadOnly});
    EXPECT_EQ(again, id);
    EXPECT_EQ(box.Text(), "second");
    EXPECT_EQ(box.Model().Caret(), 0);
    EXPECT_EQ(box.InputMode(), kEditReadOnly);
    EXPECT_EQ(box.Bounds(), (RectF{20, 40, 300, 24}));
    Type("x");
    EXPECT_EQ(box.Text(), "second");
}

}  // namespace

namespace {

TEST_F(EditBoxTest, RegionRepaintKeepsItsClipForTheControlsAbove) {
    UiEditBox box;
    box.Create(hwnd, "abc", 20, 40, 200, 24);
    ProbeControl cover(0x80FF0000u);  // translucent, painted after the edit box
    cover.Create(hwnd, 20, 40, 200, 24);
    // Sampled at x 150, inside both controls but outside the region from 30 to 60 that is
    // repainted next.
    const ArgbColor outside = WorkPixel(host, 150, 50);
    RepaintRegion(w, RectF{30, 44, 30, 16});
    // Outside the region nothing is painted again, so nothing blends twice.
    EXPECT_EQ(WorkPixel(host, 150, 50), outside);
}

TEST_F(EditBoxTest, CaretBlinksOnTheLayeredSurfaceOfALayeredHost) {
    // Attached with an alpha, this popup host keeps a layered surface beside its work surface, and
    // the blink has to show on the layered one.
    HWND other = MakeHostWindow(300, 120, WS_POPUP);
    UiWindow layered;
    AttachOptions options;
    options.alpha = 255;
    layered.Attach(other, options);
    ShowWindow(other, SW_SHOWNOACTIVATE);
    UiEditBox box;
    box.Create(other, "abc", 20, 40, 200, 24);
    layered.SetFocusControl(box.Id());
    const int lw = layered.Index();
    const UINT_PTR timer = ControlTimerId(lw, ControlIndexOf(lw, box.Id()));
    // The sample sits on the caret's x, 4 px below the text top, where the caret line is drawn.
    const int x = static_cast<int>(box.Model().CaretX()), y = static_cast<int>(box.Model().TextY()) + 4;
    const auto dark = [&] { return (SurfacePixel(reinterpret_cast<FieldValue>(layered.LayeredDib()), x, y) & 0xFF) < 80; };
    // Reset so that the next tick is the first one, an odd tick.
    CaretBlinkCount = 0;
    SendMessageA(other, WM_TIMER, timer, 0);  // odd: shown
    EXPECT_TRUE(dark());
    SendMessageA(other, WM_TIMER, timer, 0);  // even: hidden again
    EXPECT_FALSE(dark());
    // Once the caret is hidden, the layered pixel equals the work surface's pixel again, so the
    // blink leaves no trace.
    EXPECT_EQ(SurfacePixel(reinterpret_cast<FieldValue>(layered.LayeredDib()), x, y), SurfacePixel(reinterpret_cast<FieldValue>(layered.WorkDib()), x, y));
    DestroyWindow(other);
}

}  // namespace

namespace {

TEST_F(EditBoxTest, DefaultsReadThroughTheNumberedFields) {
    UiEditBox box;
    box.Create(hwnd, "a中", 20, 40, 200, 24);
    const int c = IndexOf(box);
    // Reads the control's numbered fields directly to check the defaults Create stores.
    const ControlRecord* record = ControlRecordAt(w, c);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->typeCode, kTypeEditBox);
    EXPECT_EQ(record->extra, 1);  // takes the focus
    EXPECT_EQ(box.Cursor(), 32513);
    EXPECT_EQ(box.Font(), DefaultFont);
    EXPECT_EQ(static_cast<ArgbColor>(ControlField(w, c, kEfBackground)), 0xA0FFFFFFu);
    EXPECT_EQ(ControlField(w, c, kEfBorderStyle), 1);
    EXPECT_EQ(ControlField(w, c, kEfInputMode), kEditNormal);
    EXPECT_EQ(ControlField(w, c, kEfMaxLength), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(ControlField(w, c, kEfMask)), "*");
    EXPECT_STREQ(reinterpret_cast<const char*>(ControlField(w, c, kEfText)), "a中");
    // One double-byte character in "a中".
    EXPECT_EQ(ControlField(w, c, kEfDoubleByteCount), 1);
    const auto* area = reinterpret_cast<const RectF*>(ControlField(w, c, kEfTextArea));
    // The text area is the 200 by 24 box at 20, 40 inset by 2 on every side.
    EXPECT_EQ(*area, (RectF{22, 42, 196, 20}));
    Gdiplus::ARGB argb = 0;
    gp::GdipGetSolidFillColor(reinterpret_cast<GpSolidFill*>(ControlField(w, c, kEfTextBrush)), &argb);
    EXPECT_EQ(argb, 0xE6000000u);
    gp::GdipGetPenColor(reinterpret_cast<GpPen*>(ControlField(w, c, kEfCaretPen)), &argb);
    EXPECT_EQ(argb, 0xFE000000u);
    // After SetForeColor, the brush in the text-brush field reports the new colour.
    box.SetForeColor(0xFF0000FFu);
    gp::GdipGetSolidFillColor(reinterpret_cast<GpSolidFill*>(ControlField(w, c, kEfTextBrush)), &argb);
    EXPECT_EQ(argb, 0xFF0000FFu);

    UiEditBox sized;
    // A font size other than the default makes the box use a font of its own, which gives taller
    // lines.
    sized.Create(hwnd, "", 20, 80, 200, 24, EditBoxOptions{.fontSize = 20.0f});
    EXPECT_NE(sized.Font(), DefaultFont);
    EXPECT_GT(sized.Model().LineHeight(), box.Model().LineHeight());
}

}  // namespace

namespace {

TEST_F(EditBoxTest, ALongPasteEndsAtItsLastCharacterInView) {
    UiEditBox box;
    box.Create(hwnd, "", 20, 40, 200, 24);
    Focus(box);
    std::string text;
    // 2000 digits are far wider than the 196 px text area.
    for (int i = 0; i < 200; ++i) text += "0123456789";
    PutClipboard(hwnd, text);
    Key('V', false, true);
    EXPECT_EQ(box.Text(), text);
    // With only ASCII, the character count equals the byte count.
    EXPECT_EQ(box.Model().Caret(), 2000);
    const RectF area = box.Model().TextArea();
    // After the paste, the view is scrolled so the caret ends at the area's right edge, within a
    // pixel.
    EXPECT_NEAR(box.Model().CaretX(), area.x + area.width, 1.0);
}

}  // namespace
