// The scroll bar and the list view on real host windows, driven by the host's
// own messages: wheel, arrows with auto-repeat, thumb drags (also outside the
// window), fades, clicks with Ctrl and Shift, hover, painting, the bars
// appearing and going, and callbacks that remove what they were called from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/fade_steps.h"
#include "tests/support/held_keys.h"
#include "tests/support/host_window.h"
#include "tests/support/own_message_box.h"
#include "tests/support/pointer.h"
#include "tests/support/toolkit_suite.h"
#include "ui/draw.h"
#include "ui/header_skin.h"
#include "ui/message_box.h"
#include "ui/ui_list_view.h"
#include "ui/ui_scroll_bar.h"
#include "ui/ui_window.h"

using namespace ui;
using namespace testing_support;

namespace {

std::vector<int> g_changes;
void RecordChange(int position) { g_changes.push_back(position); }

std::vector<std::string> g_rows;
void OnRowClick(int row) { g_rows.push_back("click:" + std::to_string(row)); }
void OnRowRight(int row) { g_rows.push_back("right:" + std::to_string(row)); }

int Red(ArgbColor p) { return static_cast<int>((p >> 16) & 0xFF); }
int Green(ArgbColor p) { return static_cast<int>((p >> 8) & 0xFF); }
int Blue(ArgbColor p) { return static_cast<int>(p & 0xFF); }
int Brightness(ArgbColor p) { return Red(p) + Green(p) + Blue(p); }
// How far `c` went from `bare` toward `glyph` (0: not at all, 1: all the way),
// on the channel where the two differ most.
double Toward(ArgbColor c, ArgbColor bare, ArgbColor glyph) {
    int best = 0;
    double fraction = 0;
    for (int shift : {0, 8, 16}) {
        const int from = static_cast<int>((bare >> shift) & 0xFF), to = static_cast<int>((glyph >> shift) & 0xFF);
        if (std::abs(to - from) <= best) continue;
        best = std::abs(to - from);
        fraction = (static_cast<int>((c >> shift) & 0xFF) - from) / static_cast<double>(to - from);
    }
    return fraction;
}

struct TestHost {
    HWND hwnd{};
    UiWindow host;
    int w = 0;

    explicit TestHost(bool fades = false, COLORREF theme = RGB(128, 128, 128)) {
        hwnd = MakeHostWindow(420, 320);
        AttachOptions options;
        options.captionFlags = 0;
        options.controlFades = fades;
        options.themeColor = theme;
        host.Attach(hwnd, options);
        w = host.Index();
    }
    ~TestHost() {
        ReleaseCapture();
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
    }
    int IndexOf(const UiControl& control) const { return ControlIndexOf(w, control.Id()); }
    UINT_PTR TimerOf(const UiControl& control) const { return ControlTimerId(w, IndexOf(control)); }
    UINT RunningInterval(const UiControl& control) const { return RunningTimerInterval(hwnd, TimerOf(control)); }
    void Tick(const UiControl& control) { SendMessageA(hwnd, WM_TIMER, TimerOf(control), 0); }
    // The controls read the screen cursor; the host reads lParam. Both agree here.
    void Move(float x, float y) { MouseMove(hwnd, x, y, Cursor::kFollows); }
    void Press(float x, float y) { LeftPress(hwnd, x, y, Cursor::kFollows); }
    void Release(float x, float y) { LeftRelease(hwnd, x, y, Cursor::kFollows); }
    void Click(float x, float y) { LeftClick(hwnd, x, y, Cursor::kFollows); }
    void RightPress(float x, float y) { RightClick(hwnd, x, y, Cursor::kFollows); }
    void Wheel(float x, float y, int delta) {
        const WindowRecord* record = WindowRecordAt(w);
        PutCursor(hwnd, x, y);
        SendMessageA(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(delta))),
                     MAKELPARAM(record->rect.left + static_cast<int>(x), record->rect.top + static_cast<int>(y)));
    }
    ArgbColor Pixel(float x, float y) { return WorkPixel(host, static_cast<int>(x), static_cast<int>(y)); }
};

class ListViewTest : public ToolkitOnceSuite {
protected:
    void SetUp() override {
        g_changes.clear();
        g_rows.clear();
        HoldKeys(false, false);
    }
    void TearDown() override {
        HoldKeys(false, false);
        hosts_.clear();
        HeaderSkinRegistry().clear();
    }
    TestHost& MakeHost(bool fades = false, COLORREF theme = RGB(128, 128, 128)) {
        hosts_.push_back(std::make_unique<TestHost>(fades, theme));
        return *hosts_.back();
    }
    std::vector<std::unique_ptr<TestHost>> hosts_;
};

// ======================================================================================
// Scroll bar
// ======================================================================================

// A horizontal bar at (20, 40, 200, 14): inner (21, 41, 198, 12), arrows at
// 21..33 and 207..219, track 34..206 (172 px), thumb 30 px.
constexpr float kBarX = 20, kBarY = 40, kBarMidY = 47;

TEST_F(ListViewTest, ScrollBarDefaults) {
    TestHost& t = MakeHost();
    UiScrollBar bar;
    const int id = bar.Create(t.hwnd, 20, 40, 200, 14, 1);
    ASSERT_GT(id, 0);
    const ControlRecord* record = ControlRecordAt(t.w, t.IndexOf(bar));
    EXPECT_EQ(record->typeCode, kTypeScrollBar);
    EXPECT_EQ(record->extra, 1);
    EXPECT_EQ(bar.Position(), 1);
    EXPECT_EQ(bar.Minimum(), 1);
    EXPECT_EQ(bar.Maximum(), 100);
    EXPECT_EQ(bar.UserValue(), 1);
    EXPECT_EQ(bar.LineStep(), 1);
    EXPECT_TRUE(bar.TrackNotify());
    EXPECT_EQ(bar.Orientation(), 1);
    EXPECT_FLOAT_EQ(bar.ThumbLength(), 30);
    EXPECT_EQ(bar.Track(), (RectF{34, 41, 172, 12}));  // from the first paint
    // Setting the position neither clamps nor calls back.
    bar.SetChangeCallback(RecordChange);
    EXPECT_EQ(bar.Position(500), 500);
    EXPECT_TRUE(g_changes.empty());
    UiScrollBar vertical;
    vertical.Create(t.hwnd, 300, 20, 14, 200);
    EXPECT_EQ(vertical.Orientation(), 0);
    EXPECT_EQ(vertical.Track(), (RectF{301, 34, 12, 172}));
}

// The bar's own fields, 11 on, answer through the numbered interface, each
// set to a value of its own first.
TEST_F(ListViewTest, ScrollBarFieldsThroughTheNumberedInterface) {
    TestHost& t = MakeHost();
    UiScrollBar owner;
    owner.Create(t.hwnd, 300, 20, 14, 200);
    UiScrollBar bar;
    bar.Create(t.hwnd, 20, 40, 200, 14, 1, RGB(1, 2, 3), 0x40FFFFFF);
    bar.SetChangeCallback(RecordChange);
    ASSERT_TRUE(bar.SetRangeFromContent(t.w, t.IndexOf(owner), 900));
    bar.Position(42);
    bar.Minimum(3);
    bar.Maximum(250);
    bar.UserValue(7);
    bar.LineStep(5);
    bar.TrackNotify(false);
    const float onThumb = static_cast<float>(bar.ThumbPos(bar.Position()) + 5);
    t.Move(onThumb, kBarMidY);
    t.Press(onThumb, kBarMidY);  // pressed part 3, grab offset 5
    const int c = t.IndexOf(bar);
    const RectF* track = reinterpret_cast<const RectF*>(ControlField(t.w, c, kSbTrack));
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(*track, bar.Track());
    struct Case {
        int field;
        FieldValue expected;
    };
    const Case cases[] = {
        {kSbLastMessage, WM_LBUTTONDOWN},
        {kSbPosition, 42},
        {kSbOrientation, 1},
        {kSbMinimum, 3},
        {kSbMaximum, 250},
        {kSbUserValue, 7},
        {kSbLineStep, 5},
        {kSbTrackNotify, 0},
        {kSbFadeAlpha, bar.FadeAlpha()},
        {kSbFillAndBorder, 0x40FFFFFF},
        {kSbBaseColor, RGB(1, 2, 3)},
        {kSbThumbLength, static_cast<int>(bar.ThumbLength())},
        {kSbPositionOrigin, -1},
        {kSbPressedPart, kPartThumb},
        {kSbGrabOffset, 5},
        {kSbChangeCallback, AddressOf(&RecordChange)},
        {kSbOwner, reinterpret_cast<FieldValue>(&owner)},
    };
    for (const Case& f : cases) EXPECT_EQ(ControlField(t.w, c, f.field), f.expected) << "field " << f.field;
    t.Release(onThumb, kBarMidY);
    // Settings can be written; what the bar works out stays its own.
    EXPECT_TRUE(SetControlField(t.w, c, kSbLineStep, 9));
    EXPECT_EQ(bar.LineStep(), 9);
    SetControlField(t.w, c, kSbMaximum, 60);
    EXPECT_EQ(bar.Maximum(), 60);
    SetControlField(t.w, c, kSbPressedPart, kPartSecondArrow);
    EXPECT_EQ(bar.PressedPart(), kPartNone);
}

TEST_F(ListViewTest, ScrollBarWheelStepsOncePerMessage) {
    struct Case {
        int position, step, delta, expected;
    };
    const Case cases[] = {
        {50, 1, 120, 49},   {50, 1, 240, 49},  {50, 1, -120, 51}, {50, 1, 0, 51},     {1, 1, 120, 1},
        {100, 1, -120, 100}, {95, 10, -120, 100}, {5, 10, 120, 1},  {-7, 1, -120, 1}, {300, 1, 120, 100},
    };
    TestHost& t = MakeHost();
    UiScrollBar bar;
    bar.Create(t.hwnd, 20, 40, 200, 14, 1);
    bar.SetChangeCallback(RecordChange);
    for (const Case& c : cases) {
        bar.Position(c.position);
        bar.LineStep(c.step);
        g_changes.clear();
        t.Wheel(100, kBarMidY, c.delta);
        EXPECT_EQ(bar.Position(), c.expected) << c.position << " " << c.delta;
        // The callback comes also when the position stayed.
        EXPECT_EQ(g_changes, std::vector<int>{c.expected}) << c.position << " " << c.delta;
    }
}

TEST_F(ListViewTest, ScrollBarArrowRepeatsOnTheControlTimer) {
    TestHost& t = MakeHost();
    UiScrollBar bar;
    bar.Create(t.hwnd, 20, 40, 200, 14, 1);
    bar.SetChangeCallback(RecordChange);
    // At rest both arrows show the same bare track colour.
    ASSERT_EQ(t.Pixel(31, 42), t.Pixel(208, 42));
    // A press moves nothing yet; the first step comes with the first tick.
    t.Move(212, kBarMidY);
    t.Press(212, kBarMidY);
    EXPECT_EQ(bar.PressedPart(), kPartSecondArrow);
    // The pressed arrow takes the (black) glyph colour at alpha 120, the other
    // at 60, over the same ground Q: Q x 135/255 against Q x 195/255.
    const ArgbColor other = t.Pixel(31, 42), pressed = t.Pixel(208, 42);
    EXPECT_NEAR(Red(pressed), Red(other) * 135.0 / 195.0, 3) << std::hex << pressed << " " << other;
    EXPECT_NEAR(Green(pressed), Green(other) * 135.0 / 195.0, 3);
    EXPECT_NEAR(Blue(pressed), Blue(other) * 135.0 / 195.0, 3);
    EXPECT_EQ(bar.Position(), 1);
    EXPECT_TRUE(g_changes.empty());
    EXPECT_EQ(t.RunningInterval(bar), 80u);
    t.Tick(bar);
    t.Tick(bar);
    EXPECT_EQ(bar.Position(), 3);
    EXPECT_EQ(g_changes, (std::vector<int>{2, 3}));
    t.Release(212, kBarMidY);
    EXPECT_EQ(bar.PressedPart(), kPartNone);
    t.Tick(bar);  // no arrow held: the timer stops
    EXPECT_EQ(t.RunningInterval(bar), 0u);
    EXPECT_EQ(bar.Position(), 3);

    // The first arrow steps back.
    g_changes.clear();
    t.Move(26, kBarMidY);
    t.Press(26, kBarMidY);
    EXPECT_EQ(bar.PressedPart(), kPartFirstArrow);
    t.Tick(bar);
    EXPECT_EQ(bar.Position(), 2);
    t.Release(26, kBarMidY);

    // A click released before the first tick moves nothing.
    g_changes.clear();
    t.Click(212, kBarMidY);
    t.Tick(bar);
    EXPECT_EQ(bar.Position(), 2);
    EXPECT_TRUE(g_changes.empty());
}

TEST_F(ListViewTest, ScrollBarHeldAtTheMaximumStopsAndStillCallsBackOnce) {
    TestHost& t = MakeHost();
    UiScrollBar bar;
    bar.Create(t.hwnd, 20, 40, 200, 14, 1);
    bar.SetChangeCallback(RecordChange);
    bar.Position(100);
    t.Move(212, kBarMidY);
    t.Press(212, kBarMidY);
    t.Tick(bar);
    EXPECT_EQ(bar.Position(), 100);
    EXPECT_EQ(g_changes, std::vector<int>{100});
    EXPECT_EQ(t.RunningInterval(bar), 0u);
    t.Release(212, kBarMidY);
}

TEST_F(ListViewTest, ScrollBarTrackClickOutsideTheThumbDoesNothing) {
    TestHost& t = MakeHost();
    UiScrollBar bar;
    bar.Create(t.hwnd, 20, 40, 200, 14, 1);
    bar.SetChangeCallback(RecordChange);
    t.Move(150, kBarMidY);
    t.Press(150, kBarMidY);
    EXPECT_EQ(bar.PressedPart(), kPartNone);
    EXPECT_EQ(t.RunningInterval(bar), 0u);
    t.Release(150, kBarMidY);
    EXPECT_EQ(bar.Position(), 1);
    EXPECT_TRUE(g_changes.empty());
}

TEST_F(ListViewTest, ScrollBarThumbDragFollowsThePointerOutsideTheWindow) {
    TestHost& t = MakeHost();
    UiScrollBar bar;
    bar.Create(t.hwnd, 20, 40, 200, 14, 1);
    bar.SetChangeCallback(RecordChange);
    // s = (172 - 30) / 99; the thumb of position 1 covers 34..63.
    t.Move(40, kBarMidY);
    t.Press(40, kBarMidY);
    ASSERT_EQ(bar.PressedPart(), kPartThumb);
    EXPECT_EQ(bar.GrabOffset(), 6);
    t.Move(100, kBarMidY);  // thumb start 94: trunc(60 / s + 1) = 42
    EXPECT_EQ(bar.Position(), 42);
    EXPECT_EQ(g_changes, std::vector<int>{42});
    t.Move(100, kBarMidY + 3);  // same position: nothing
    EXPECT_EQ(g_changes, std::vector<int>{42});

    // The pointer leaves the window: the drag goes on and ends on the release.
    SendMessageA(t.hwnd, WM_MOUSELEAVE, 0, 0);
    EXPECT_NE(t.host.PressedIndex(), 0);
    t.Move(600, kBarMidY);
    EXPECT_EQ(bar.Position(), 100);
    t.Move(-50, kBarMidY);
    EXPECT_EQ(bar.Position(), 1);
    t.Release(-50, kBarMidY);
    EXPECT_EQ(bar.PressedPart(), kPartNone);
    EXPECT_FALSE(t.host.Capturing());
    EXPECT_EQ(g_changes, (std::vector<int>{42, 100, 1}));
    // After the drag a mouse-leave ends presses as before.
    t.Move(212, kBarMidY);
    t.Press(212, kBarMidY);
    SendMessageA(t.hwnd, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(t.host.PressedIndex(), 0);
    t.Release(212, kBarMidY);
}

TEST_F(ListViewTest, ScrollBarWithoutTrackNotifyCallsBackOnceOnRelease) {
    TestHost& t = MakeHost();
    UiScrollBar bar;
    bar.Create(t.hwnd, 20, 40, 200, 14, 1);
    bar.SetChangeCallback(RecordChange);
    bar.TrackNotify(false);
    t.Move(40, kBarMidY);
    t.Press(40, kBarMidY);
    t.Move(100, kBarMidY);
    t.Move(120, kBarMidY);
    EXPECT_TRUE(g_changes.empty());
    EXPECT_GT(bar.Position(), 42);
    t.Release(120, kBarMidY);
    EXPECT_EQ(g_changes, std::vector<int>{bar.Position()});
}

TEST_F(ListViewTest, ScrollBarFadesInAfterARepaintOnTheSameTimer) {
    TestHost& t = MakeHost(true);
    UiScrollBar bar;
    bar.Create(t.hwnd, 20, 40, 200, 14, 1);
    EXPECT_EQ(t.RunningInterval(bar), 80u);
    EXPECT_EQ(FadeSteps(t.hwnd, t.TimerOf(bar), bar, 3), (std::vector<int>{153, 204, 255, 0}));
    EXPECT_EQ(t.RunningInterval(bar), 0u);
    // An arrow press during a fade turns the running timer into the auto-repeat.
    bar.Redraw();
    t.Move(212, kBarMidY);
    t.Press(212, kBarMidY);
    t.Tick(bar);
    EXPECT_EQ(bar.Position(), 2);
    t.Release(212, kBarMidY);
    // Destroying the bar stops its timer.
    bar.Redraw();
    EXPECT_EQ(t.RunningInterval(bar), 80u);
    const UINT_PTR id = t.TimerOf(bar);
    bar.Destroy();
    EXPECT_EQ(RunningTimerInterval(t.hwnd, id), 0u);
}

TEST_F(ListViewTest, ScrollBarRangeFromContent) {
    TestHost& t = MakeHost();
    UiScrollBar owner;  // any control serves as the owner
    owner.Create(t.hwnd, 300, 20, 14, 200);
    UiScrollBar bar;
    bar.Create(t.hwnd, 20, 40, 228, 14, 1);  // track 200
    EXPECT_FALSE(bar.SetRangeFromContent(t.w, 99, 1000));
    EXPECT_FALSE(bar.SetRangeFromContent(t.w + 5, 1, 1000));
    EXPECT_EQ(bar.Maximum(), 100);
    EXPECT_TRUE(bar.SetRangeFromContent(t.w, t.IndexOf(owner), 1000));
    EXPECT_EQ(bar.Minimum(), 0);
    EXPECT_EQ(bar.Maximum(), 1000);
    EXPECT_FLOAT_EQ(bar.ThumbLength(), 40);
    EXPECT_EQ(bar.ChangeOwner(), &owner);
    EXPECT_TRUE(bar.SetRangeFromContent(t.w, t.IndexOf(owner), 2000));
    EXPECT_FLOAT_EQ(bar.ThumbLength(), 40);
    EXPECT_EQ(bar.Visible(), kStyleVisible);
    // Content that fits the track hides the bar.
    EXPECT_TRUE(bar.SetRangeFromContent(t.w, t.IndexOf(owner), 150));
    EXPECT_EQ(bar.Visible(), 0);
    // An empty range never divides by zero.
    EXPECT_TRUE(bar.SetRangeFromContent(t.w, t.IndexOf(owner), 0));
    bar.Minimum(0);
    bar.Maximum(0);
    EXPECT_EQ(bar.ThumbPos(0), 34);
    EXPECT_EQ(bar.PositionAt(100), 0);
}

TEST_F(ListViewTest, ScrollBarGlyphsFollowTheBaseColour) {
    for (COLORREF base : {RGB(30, 30, 40), RGB(230, 230, 220)}) {
        TestHost& t = MakeHost(false, base);
        UiScrollBar bar;
        bar.Create(t.hwnd, 20, 40, 200, 14, 1);
        const ArgbColor thumb = t.Pixel(48, kBarMidY), track = t.Pixel(150, kBarMidY);
        if (base == RGB(30, 30, 40)) EXPECT_GT(Brightness(thumb), Brightness(track) + 60);
        else EXPECT_LT(Brightness(thumb) + 60, Brightness(track));
        // Each arrow's chevron: the glyph colour at alpha 90 (fill, then
        // outline) over the bare arrow, at a pixel the fill covers whole.
        const ArgbColor glyph = base == RGB(30, 30, 40) ? 0xFFECECECu : 0xFF000000u;
        const struct {
            float chevronX, bareX;
        } arrows[] = {{24, 31}, {214, 208}};
        for (const auto& arrow : arrows) {
            const double toward = Toward(t.Pixel(arrow.chevronX, 46), t.Pixel(arrow.bareX, 42), glyph);
            EXPECT_GE(toward, 90 / 255.0 - 0.02) << "chevron at " << arrow.chevronX;
            EXPECT_LE(toward, 1 - (1 - 90 / 255.0) * (1 - 90 / 255.0) + 0.02) << "chevron at " << arrow.chevronX;
        }
        // With no room between the arrows for the thumb, the track stays empty.
        UiScrollBar small;
        small.Create(t.hwnd, 20, 80, 50, 14, 1);  // track 22, room 24 < 30
        EXPECT_EQ(t.Pixel(45, 87), t.Pixel(22, 82));  // track as bare as the arrow's corner
    }
}

// A change callback that removes the bar: the bar must not go on painting at
// the index that now names another control.
UiScrollBar* g_doomedBar = nullptr;
void DestroyBar(int) { g_doomedBar->Destroy(); }

TEST_F(ListViewTest, ScrollBarCallbackThatRemovesTheBar) {
    TestHost& t = MakeHost();
    UiScrollBar bar;
    bar.Create(t.hwnd, 20, 40, 200, 14, 1);
    ProbeControl probe(0xFF0000FFu);
    probe.Create(t.hwnd, 250, 200, 60, 40);
    probe.Redraw();
    ASSERT_EQ(t.Pixel(280, 220), 0xFF0000FFu);
    bar.TrackNotify(false);
    bar.SetChangeCallback(DestroyBar);
    g_doomedBar = &bar;
    t.Move(40, kBarMidY);
    t.Press(40, kBarMidY);
    t.Move(100, kBarMidY);
    t.Release(100, kBarMidY);
    EXPECT_FALSE(bar.IsCreated());
    EXPECT_EQ(t.Pixel(280, 220), 0xFF0000FFu);  // the probe, untouched by the bar's painter
    EXPECT_EQ(t.Pixel(251, 201), 0xFF0000FFu);
}

// ======================================================================================
// List view
// ======================================================================================

struct ListFixture {
    TestHost& t;
    UiListView list;
    // The list at (10, 10, 300, 200).
    explicit ListFixture(TestHost& host, const ListViewOptions& options = {}, int rows = 0) : t(host) {
        list.Create(t.hwnd, 10, 10, 300, 200, options);
        list.SingleSelect(false);
        list.InsertColumn(std::nullopt, "名称", 120);
        list.InsertColumn(std::nullopt, "类型", 100);
        list.SetOnRowClick(OnRowClick);
        list.SetOnRowRightClick(OnRowRight);
        Fill(rows);
    }
    void Fill(int rows) {
        for (int i = 1; i <= rows; ++i) list.InsertRow(std::nullopt, "行" + std::to_string(i), 0, 0, i);
    }
    float RowY(int row) const {
        const RectF c = list.ContentRect();
        return c.y + static_cast<float>((row - list.FirstVisibleRow()) * list.RowHeight()) +
               static_cast<float>(list.RowHeight()) / 2;
    }
    // A point in the row's empty second half, clear of texts and the bar.
    static constexpr float kX = 250;
};

TEST_F(ListViewTest, ListDefaultsAndGeometry) {
    TestHost& t = MakeHost();
    ListFixture f(t);
    UiListView& list = f.list;
    const ControlRecord* record = ControlRecordAt(t.w, t.IndexOf(list));
    EXPECT_EQ(record->typeCode, kTypeListView);
    EXPECT_EQ(record->extra, 1);
    EXPECT_EQ(list.Font(), DefaultFont);
    EXPECT_EQ(list.TextColor(), ColorRefToArgb(0, 210));
    EXPECT_EQ(list.HotColor(), ColorRefToArgb(0xFFFFFF, 80));
    EXPECT_EQ(list.SelectedColor(), list.HotColor());
    EXPECT_EQ(list.HeaderColor(), ColorRefToArgb(RGB(128, 128, 128), 70));
    EXPECT_EQ(list.LineColor(), ColorRefToArgb(0, 70));
    EXPECT_EQ(list.GridFlags(), 3);
    float fontHeight = 0;
    gp::GdipGetFontHeight(DefaultFont, WindowRecordAt(t.w)->work.Graphics(), &fontHeight);
    EXPECT_EQ(list.RowHeight(), static_cast<int>(fontHeight) + 5);
    EXPECT_EQ(list.HeaderHeight(), static_cast<int>(fontHeight + 6));
    EXPECT_EQ(list.ContentRect(), (RectF{11, 10.0f + list.HeaderHeight(), 298, 199.0f - list.HeaderHeight()}));
    EXPECT_EQ(list.ContentExtent(), (RectF{0, 0, 298, 198}));  // 121 + 101 < 296
    EXPECT_FALSE(list.HorizontalBarNeeded());
    EXPECT_EQ(list.InsertColumn(7, "x"), 7);
    EXPECT_EQ(list.ColumnCount(), 2);
    EXPECT_EQ(list.ColumnWidth(1), 120);
    EXPECT_EQ(list.ColumnTitle(2), "类型");
    EXPECT_EQ(list.ColumnWidth(5), 0);
    EXPECT_EQ(list.ColumnTitle(5), "");
}

// The list's own fields, 11 on, answer through the numbered interface, with
// values of their own wherever the list allows it.
TEST_F(ListViewTest, ListFieldsThroughTheNumberedInterface) {
    TestHost& t = MakeHost();
    ListViewOptions options;
    options.textColor = 0xFE112233u;
    options.backgroundColor = 0xFF102030u;
    options.stripeColor = 0xFF0A0B0Cu;
    options.headerColor = 0xFFC0D0E0u;
    options.hotColor = 0xFF405060u;
    options.selectedColor = 0xFF708090u;
    options.fontSize = 13.0f;
    options.textEffect = 2;
    options.borderStyle = 3;
    ListFixture f(t, options, 40);
    UiListView& list = f.list;
    list.SetAppearance({.gridFlags = 2, .lineColor = 0x33445566u, .spareValue = 77});
    list.ColumnWidth(2, 300);  // wider than the list: both bars
    t.Wheel(100, 100, -120);
    t.Wheel(100, 100, -120);
    list.HorizontalBar().Position(200);
    list.OnHScroll(200);
    list.CurrentRow(list.FirstVisibleRow() + 2);
    t.Move(ListFixture::kX, f.RowY(list.FirstVisibleRow() + 4));  // a hot row
    ASSERT_TRUE(list.HorizontalBar().IsCreated());
    ASSERT_TRUE(list.VerticalBar().IsCreated());
    ASSERT_GT(list.VerticalOffset(), 0);
    ASSERT_GT(list.Model().HotRow(), 0);
    const int c = t.IndexOf(list);
    const auto pointer = [&](int field) { return reinterpret_cast<const void*>(ControlField(t.w, c, field)); };
    const auto* content = static_cast<const RectF*>(pointer(kLvContentRect));
    const auto* extent = static_cast<const RectF*>(pointer(kLvContentExtent));
    const auto* columns = static_cast<const std::vector<ListColumn>*>(pointer(kLvColumns));
    const auto* rows = static_cast<const std::vector<ListRow>*>(pointer(kLvRows));
    const auto* selection = static_cast<const std::vector<int>*>(pointer(kLvSelection));
    ASSERT_TRUE(content && extent && columns && rows && selection);
    EXPECT_EQ(*content, list.ContentRect());
    EXPECT_EQ(*extent, list.ContentExtent());
    EXPECT_EQ(columns->size(), 2u);
    EXPECT_EQ(rows->size(), 40u);
    EXPECT_EQ(*selection, std::vector<int>{list.FirstVisibleRow() + 2});
    EXPECT_NE(pointer(kLvContentBitmap), nullptr);
    struct Case {
        int field;
        FieldValue expected;
    };
    const Case cases[] = {
        {kLvBorderStyle, 3},
        {kLvBackground, 0xFF102030u},
        {kLvFont, reinterpret_cast<FieldValue>(list.Font())},
        {kLvTextEffect, 2},
        {kLvViewMode, 0},
        {kLvHeaderHidden, 0},
        {kLvHeaderIconStrip, 0},
        {kLvCellIconStrip, 0},
        {kLvGridFlags, 2},
        {kLvSpareValue, 77},
        {kLvSingleSelect, 0},
        {kLvHotColor, 0xFF405060u},
        {kLvSelectedColor, 0xFF708090u},
        {kLvTextColor, 0xFE112233u},
        {kLvHeaderColor, 0xFFC0D0E0u},
        {kLvStripeColor, 0xFF0A0B0Cu},
        {kLvLineColor, 0x33445566u},
        {kLvHeaderHeight, list.HeaderHeight()},
        {kLvContentHeight, list.ContentHeight()},
        {kLvRowHeight, list.RowHeight()},
        {kLvFirstVisibleRow, list.FirstVisibleRow()},
        {kLvLastVisibleRow, list.LastVisibleRow()},
        {kLvCurrentRow, list.CurrentRow()},
        {kLvHorizontalBar, reinterpret_cast<FieldValue>(&list.HorizontalBar())},
        {kLvVerticalBar, reinterpret_cast<FieldValue>(&list.VerticalBar())},
        {kLvHorizontalBarNeeded, 1},
        {kLvVerticalBarNeeded, 1},
        {kLvHorizontalOffset, list.HorizontalOffset()},
        {kLvVerticalOffset, list.VerticalOffset()},
        {kLvHotRow, list.Model().HotRow()},
        {kLvOnRowClick, AddressOf(&OnRowClick)},
        {kLvOnRowRightClick, AddressOf(&OnRowRight)},
    };
    for (const Case& k : cases) EXPECT_EQ(ControlField(t.w, c, k.field), k.expected) << "field " << k.field;
    // Settings can be written; what the list works out stays its own.
    EXPECT_TRUE(SetControlField(t.w, c, kLvSingleSelect, 1));
    EXPECT_TRUE(list.SingleSelect());
    SetControlField(t.w, c, kLvSelectedColor, 0xFF00FF00u);
    EXPECT_EQ(list.SelectedColor(), 0xFF00FF00u);
    const int rowHeight = list.RowHeight();
    SetControlField(t.w, c, kLvRowHeight, rowHeight + 10);
    EXPECT_EQ(list.RowHeight(), rowHeight);
}

TEST_F(ListViewTest, VerticalBarAppearsExactlyWhenRowsOverflow) {
    TestHost& t = MakeHost();
    ListFixture f(t);
    UiListView& list = f.list;
    const float rowsHeight = 198 - static_cast<float>(list.HeaderHeight());
    int appeared = 0;
    for (int n = 1; n <= 30 && !appeared; ++n) {
        list.InsertRow(std::nullopt, "x");
        if (list.VerticalBar().IsCreated()) appeared = n;
    }
    ASSERT_GT(appeared, 0);
    const int r = list.RowHeight();
    EXPECT_GT(r * (appeared + 1), static_cast<int>(rowsHeight) - 1);
    EXPECT_LE(static_cast<float>(r * appeared), rowsHeight);
    // Placed at the right edge under the header, ranged over the content.
    UiScrollBar& bar = list.VerticalBar();
    EXPECT_EQ(bar.Bounds(), (RectF{295, 11.0f + list.HeaderHeight(), 14, 198.0f - list.HeaderHeight()}));
    EXPECT_EQ(bar.Maximum(), list.ContentHeight());
    EXPECT_EQ(bar.LineStep(), r);
    EXPECT_EQ(bar.Visible(), kStyleVisible);
    // Removing rows until they fit removes the bar; so does DeleteAllRows.
    list.DeleteRow(1);
    EXPECT_FALSE(list.VerticalBar().IsCreated());
    list.InsertRow(std::nullopt, "x");
    EXPECT_TRUE(list.VerticalBar().IsCreated());
    list.DeleteAllRows();
    EXPECT_FALSE(list.VerticalBar().IsCreated());
    EXPECT_EQ(list.FirstVisibleRow(), 1);  // rendered again after the reset
}

TEST_F(ListViewTest, HorizontalBarIsPlacedBesideTheVerticalOne) {
    TestHost& t = MakeHost();
    ListFixture f(t, {}, 40);
    UiListView& list = f.list;
    list.ColumnWidth(2, 300);  // 121 + 301 >= 296
    ASSERT_TRUE(list.HorizontalBar().IsCreated());
    // Made while the vertical bar is needed: 18 narrower than the bounds.
    EXPECT_EQ(list.HorizontalBar().Bounds(), (RectF{11, 195, 282, 14}));
    EXPECT_EQ(list.HorizontalBar().Orientation(), 1);
    EXPECT_EQ(list.HorizontalBar().Maximum(), 422);
    // Any later layout sets it 16 narrower.
    list.Redraw();
    EXPECT_FLOAT_EQ(list.HorizontalBar().Bounds().width, 284);
    // Scrolling it right moves the bitmap by the mapped offset.
    list.HorizontalBar().Position(422);
    list.OnHScroll(422);
    EXPECT_EQ(list.HorizontalOffset(), 422 - 298 + 14);
    list.ColumnWidth(2, 50);
    EXPECT_FALSE(list.HorizontalBar().IsCreated());
}

TEST_F(ListViewTest, AWheelNotchScrollsOneRowStep) {
    TestHost& t = MakeHost();
    ListFixture f(t, {}, 100);
    UiListView& list = f.list;
    UiScrollBar& bar = list.VerticalBar();
    ASSERT_TRUE(bar.IsCreated());
    const int r = list.RowHeight();
    EXPECT_EQ(bar.Position(), 1);
    t.Wheel(100, 100, -120);
    EXPECT_EQ(bar.Position(), 1 + r);
    EXPECT_GT(list.VerticalOffset(), 0);
    EXPECT_LE(list.VerticalOffset(), r);
    const int offset = list.VerticalOffset();
    t.Wheel(100, 100, -240);
    EXPECT_EQ(bar.Position(), 1 + 2 * r);
    EXPECT_GT(list.VerticalOffset(), offset);
    for (int i = 0; i < 10; ++i) t.Wheel(100, 100, -120);
    EXPECT_GT(list.FirstVisibleRow(), 8);
    EXPECT_LE(list.FirstVisibleRow(), 12);
    for (int i = 0; i < 20; ++i) t.Wheel(100, 100, 120);
    EXPECT_EQ(bar.Position(), 0);
    EXPECT_EQ(list.VerticalOffset(), 0);
    EXPECT_EQ(list.FirstVisibleRow(), 1);
}

TEST_F(ListViewTest, ClicksThroughTheHost) {
    struct Action {
        enum Kind { kClick, kShift, kCtrl, kRight, kPressRelease } kind;
        int row;
        int releaseRow = 0;
    };
    struct Case {
        const char* name;
        std::vector<Action> actions;
        std::vector<int> marked;
        std::vector<int> selection;
        std::vector<std::string> callbacks;
    };
    const Case cases[] = {
        {"plain", {{Action::kClick, 3}}, {3}, {3}, {"click:3"}},
        {"shift forward and back",
         {{Action::kClick, 3}, {Action::kShift, 7}, {Action::kShift, 5}},
         {3, 4, 5},
         {3, 4, 5, 5},
         {"click:3", "click:7", "click:5"}},
        {"ctrl toggles", {{Action::kClick, 2}, {Action::kCtrl, 6}, {Action::kCtrl, 2}}, {6}, {2, 6},
         {"click:2", "click:6"}},
        {"right on marked keeps", {{Action::kClick, 2}, {Action::kShift, 4}, {Action::kRight, 3}}, {2, 3, 4},
         {2, 3, 4, 4}, {"click:2", "click:4", "right:3"}},
        {"right on unmarked selects", {{Action::kClick, 2}, {Action::kRight, 5}}, {5}, {5},
         {"click:2", "right:5"}},
        {"press on one row, release on another", {{Action::kPressRelease, 3, 5}}, {}, {0}, {}},
        {"below the last row", {{Action::kClick, 2}, {Action::kClick, 0}}, {}, {}, {"click:2", "click:0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_rows.clear();
        TestHost& t = MakeHost();
        ListFixture f(t, {}, 8);
        // Row 0 stands for the empty space below the last row.
        auto y = [&](int row) { return row == 0 ? f.RowY(9) + 4 : f.RowY(row); };
        for (const Action& a : c.actions) {
            HoldKeys(a.kind == Action::kShift, a.kind == Action::kCtrl);
            if (a.kind == Action::kRight) {
                t.RightPress(ListFixture::kX, y(a.row));
            } else if (a.kind == Action::kPressRelease) {
                t.Move(ListFixture::kX, y(a.row));
                t.Press(ListFixture::kX, y(a.row));
                t.Move(ListFixture::kX, y(a.releaseRow));
                t.Release(ListFixture::kX, y(a.releaseRow));
            } else {
                t.Click(ListFixture::kX, y(a.row));
            }
            HoldKeys(false, false);
        }
        std::vector<int> marked;
        for (int i = 1; i <= f.list.RowCount(); ++i)
            if (f.list.IsRowSelected(i)) marked.push_back(i);
        EXPECT_EQ(marked, c.marked);
        std::vector<int> selection;
        f.list.Selection(selection);
        EXPECT_EQ(selection, c.selection);
        EXPECT_EQ(g_rows, c.callbacks);
    }
}

TEST_F(ListViewTest, PaintingOfSelectionHoverStripesAndViewModes) {
    ListViewOptions options;
    options.selectedColor = 0xFFFF0000u;
    options.hotColor = 0xFF00FF00u;
    options.headerColor = 0xFF0000FFu;
    TestHost& t = MakeHost();
    ListFixture f(t, options, 6);
    UiListView& list = f.list;
    const float x = ListFixture::kX;
    const ArgbColor plain = t.Pixel(x, f.RowY(4));
    list.CurrentRow(2);
    const ArgbColor selected = t.Pixel(x, f.RowY(2));
    EXPECT_GT(Red(selected), 200);
    EXPECT_LT(Green(selected), 60);
    EXPECT_EQ(t.Pixel(x, f.RowY(3)), plain);
    // Hover draws one row in the hot colour and takes it away again.
    const int renders = list.RenderCount();
    // The hot gradient runs down the row's fill (the row less its top pixel)
    // from the hot colour to the hot colour at alpha 30. Two pixel rows above
    // its end (clear of the row's outline) it has come (R - 3.5) / (R - 1) of
    // the way: opaque green at that alpha over what the row showed before.
    RectF row4;
    ASSERT_TRUE(list.RowRect(4, row4));
    const int r = list.RowHeight();
    const float nearEnd = row4.y + static_cast<float>(r) - 3;
    const ArgbColor ground = t.Pixel(x, nearEnd);
    t.Move(x, f.RowY(4));
    EXPECT_GT(Green(t.Pixel(x, f.RowY(4) - 4)), 150);
    const double alpha = 255 - (255 - 30) * (r - 3.5) / (r - 1);
    const ArgbColor end = t.Pixel(x, nearEnd);
    EXPECT_NEAR(Green(end), alpha + Green(ground) * (1 - alpha / 255), 5) << std::hex << end << " over " << ground;
    EXPECT_NEAR(Red(end), Red(ground) * (1 - alpha / 255), 5) << std::hex << end << " over " << ground;
    EXPECT_NEAR(Blue(end), Blue(ground) * (1 - alpha / 255), 5) << std::hex << end << " over " << ground;
    t.Move(x, f.RowY(5));
    EXPECT_EQ(t.Pixel(x, f.RowY(4)), plain);
    EXPECT_EQ(list.RenderCount(), renders);  // hover re-renders nothing
    // A full repaint keeps the selection and drops the hover.
    list.Redraw();
    EXPECT_GT(Red(t.Pixel(x, f.RowY(2))), 200);
    EXPECT_EQ(t.Pixel(x, f.RowY(5)), plain);
    // The header band starts in the header colour.
    EXPECT_GT(Blue(t.Pixel(x, 12)), 150);
    // View mode 1: no header band, no rows.
    list.SetAppearance({.viewMode = 1});
    EXPECT_LT(Blue(t.Pixel(x, 12)), 150);
    EXPECT_LT(Red(t.Pixel(x, f.RowY(2))), 200);
}

TEST_F(ListViewTest, StripesFillEverySecondVisibleRow) {
    ListViewOptions options;
    options.stripeColor = 0xFF0000FFu;
    TestHost& t = MakeHost();
    ListFixture f(t, options, 6);
    UiListView& list = f.list;
    const float x = ListFixture::kX;
    EXPECT_LT(Blue(t.Pixel(x, f.RowY(1))), 200);
    EXPECT_GT(Blue(t.Pixel(x, f.RowY(2))), 200);
    EXPECT_LT(Blue(t.Pixel(x, f.RowY(3))), 200);
    EXPECT_GT(Blue(t.Pixel(x, f.RowY(4))), 200);
    // A row redrawn alone, hovered or selected and then normal again, looks
    // exactly as the whole list painted it: its stripe and its texts, copied
    // from the row's own strip of the content bitmap.
    const auto pixelsOf = [&](int row) {
        RectF r;
        EXPECT_TRUE(list.RowRect(row, r));
        std::vector<ArgbColor> pixels;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int px = static_cast<int>(r.x); px < static_cast<int>(r.x + r.width); ++px)
                pixels.push_back(t.Pixel(static_cast<float>(px), static_cast<float>(y)));
        return pixels;
    };
    const auto differing = [](const std::vector<ArgbColor>& a, const std::vector<ArgbColor>& b) {
        int n = 0;
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += a[i] != b[i];
        return n;
    };
    for (int row : {2, 3}) {
        SCOPED_TRACE(row);
        const std::vector<ArgbColor> painted = pixelsOf(row);
        t.Move(ListFixture::kX, f.RowY(row));  // hot
        EXPECT_NE(differing(pixelsOf(row), painted), 0);
        t.Move(ListFixture::kX, f.RowY(row + 2));  // normal again
        EXPECT_EQ(differing(pixelsOf(row), painted), 0) << "after the hover";
        list.CurrentRow(row);
        list.CurrentRow(row + 2);  // selected, then normal again
        EXPECT_EQ(differing(pixelsOf(row), painted), 0) << "after the selection";
    }
}

TEST_F(ListViewTest, TenThousandRowsCostTheVisibleRows) {
    TestHost& t = MakeHost();
    ListFixture f(t, {}, 30);
    UiListView& list = f.list;
    ASSERT_TRUE(list.VerticalBar().IsCreated());
    const int renders = list.RenderCount();
    f.Fill(10000);  // off view with a vertical bar: no repaint at all
    EXPECT_EQ(list.RenderCount(), renders);
    EXPECT_EQ(list.RowCount(), 10030);
    EXPECT_LE(list.LastVisibleRow() - list.FirstVisibleRow(), 20);
    // Deleting many rows inside a redraw bracket renders once, afterwards.
    list.DisableRedraw();
    for (int i = 0; i < 500; ++i) list.DeleteRow(list.RowCount());
    EXPECT_EQ(list.RenderCount(), renders);
    list.EnableRedraw();
    list.Redraw();
    EXPECT_EQ(list.RenderCount(), renders + 1);
    EXPECT_EQ(list.RowCount(), 9530);
    // EnsureVisible scrolls a far row into view.
    EXPECT_FALSE(list.EnsureVisible(0));
    EXPECT_TRUE(list.EnsureVisible(5000));
    EXPECT_LE(list.FirstVisibleRow(), 5000);
    EXPECT_GE(list.LastVisibleRow(), 5000);
    EXPECT_EQ(list.VerticalBar().Position(), 5000 * list.RowHeight());
}

TEST_F(ListViewTest, DeletingRowsLeavesStaleIndicesHarmless) {
    TestHost& t = MakeHost();
    ListFixture f(t, {}, 8);
    UiListView& list = f.list;
    t.Click(ListFixture::kX, f.RowY(8));
    HoldKeys(false, true);
    t.Click(ListFixture::kX, f.RowY(3));
    HoldKeys(false, false);
    list.DeleteRow(3);
    EXPECT_EQ(list.CurrentRow(), 0);
    for (int i = 0; i < 4; ++i) list.DeleteRow(1);
    std::vector<int> selection;
    list.Selection(selection);
    EXPECT_EQ(selection, std::vector<int>{8});  // past the 3 rows left
    // Clicks and repaints skip the stale entry.
    t.Click(ListFixture::kX, f.RowY(1));
    list.Selection(selection);
    EXPECT_EQ(selection, std::vector<int>{1});
    EXPECT_TRUE(list.IsRowSelected(1));
    EXPECT_EQ(list.FindRowByData(0, 7), 0);  // a start row below 1 is refused
    EXPECT_EQ(list.FindRowByData(1, 7), 2);
    EXPECT_EQ(list.FindRowByData(std::nullopt, 7), 2);  // from row 1
    EXPECT_EQ(list.FindRowByData(3, 7), 0);
}

// Callbacks that remove the list or its whole window.
UiListView* g_doomedList = nullptr;
void DestroyListOnClick(int) { g_doomedList->Destroy(); }
HWND g_doomedWindow = nullptr;
void DestroyWindowOnRight(int) { DestroyWindow(g_doomedWindow); }

TEST_F(ListViewTest, RowCallbacksMayRemoveTheListOrTheWindow) {
    TestHost& t = MakeHost();
    {
        ListFixture f(t, {}, 30);
        ProbeControl probe;
        probe.Create(t.hwnd, 330, 20, 40, 40);
        g_doomedList = &f.list;
        f.list.SetOnRowClick(DestroyListOnClick);
        t.Click(ListFixture::kX, f.RowY(2));
        EXPECT_FALSE(f.list.IsCreated());
        EXPECT_FALSE(f.list.VerticalBar().IsCreated());
        EXPECT_EQ(ControlRecordAt(t.w, 1)->object, &probe);
        t.Click(350, 40);  // the host goes on working
        EXPECT_EQ(probe.Count(UIM_CLICK), 1);
    }
    TestHost& other = MakeHost();
    ListFixture f(other, {}, 5);
    g_doomedWindow = other.hwnd;
    f.list.SetOnRowRightClick(DestroyWindowOnRight);
    other.RightPress(ListFixture::kX, f.RowY(2));
    EXPECT_FALSE(IsWindow(other.hwnd));
    EXPECT_FALSE(f.list.IsCreated());
}

// A right press whose callback asks a question in the toolkit's message box and
// then empties the list: the box runs its own loop inside the list's handler.
UiListView* g_askingList = nullptr;
HWND g_askingParent = nullptr;
int g_askedResult = -1;
VOID CALLBACK CloseTheBox(HWND, UINT, UINT_PTR id, DWORD) {
    HWND box = testing_support::OwnVisibleMessageBox();
    if (!box) return;
    KillTimer(nullptr, id);
    PostMessageA(box, WM_CLOSE, 0, 0);
}
void AskThenEmpty(int row) {
    g_rows.push_back("right:" + std::to_string(row));
    const UINT_PTR answer = SetTimer(nullptr, 0, 30, CloseTheBox);
    g_askedResult = ShowMessageBox(g_askingParent, "清除所有行？", 4);
    KillTimer(nullptr, answer);
    g_askingList->DeleteAllRows();
}

TEST_F(ListViewTest, RowCallbackMayOpenAMessageBoxAndEmptyTheList) {
    TestHost& t = MakeHost();
    ListFixture f(t, {}, 40);
    g_askingList = &f.list;
    g_askingParent = t.hwnd;
    f.list.SetOnRowRightClick(AskThenEmpty);
    t.Click(ListFixture::kX, f.RowY(3));
    ASSERT_TRUE(f.list.IsRowSelected(3));
    t.RightPress(ListFixture::kX, f.RowY(3));
    EXPECT_EQ(g_rows, (std::vector<std::string>{"click:3", "right:3"}));
    EXPECT_EQ(g_askedResult, 1);  // closed without a button
    EXPECT_EQ(f.list.RowCount(), 0);
    EXPECT_FALSE(f.list.VerticalBar().IsCreated());
    EXPECT_TRUE(IsWindowEnabled(t.hwnd));
    // The list goes on working: a click on the empty list reports no row.
    f.list.SetOnRowRightClick(OnRowRight);
    f.Fill(2);
    t.Click(ListFixture::kX, f.RowY(2));
    EXPECT_TRUE(f.list.IsRowSelected(2));
    EXPECT_EQ(g_rows.back(), "click:2");
}

// A header icon strip drawn by a recording callback.
struct IconCall {
    int key, cell, x, y;
    bool operator==(const IconCall&) const = default;
};
std::vector<IconCall> g_icons;
void DrawIcon(int key, GpGraphics*, int cell, int x, int y) { g_icons.push_back({key, cell, x, y}); }
const HeaderSkinStripInfo kStrip{0, 16, 16};

TEST_F(ListViewTest, IconsComeFromTheHeaderSkinRegistry) {
    EXPECT_EQ(FindHeaderSkin(7), 0);
    EXPECT_EQ(HeaderSkinCellWidth(7), 0);
    HeaderSkinRegistry().push_back({7, AddressOf(&DrawIcon), 0, &kStrip});
    EXPECT_EQ(FindHeaderSkin(7), 1);
    EXPECT_EQ(HeaderSkinCellHeight(7), 16);
    TestHost& t = MakeHost();
    ListFixture f(t, {}, 2);
    UiListView& list = f.list;
    list.ColumnIcon(1, 3);
    list.CellValue(2, 2, 5);
    g_icons.clear();
    list.SetAppearance({.headerIconStrip = 7, .cellIconStrip = 7});
    // Row height comes from the icon strip: 16 + 5.
    EXPECT_EQ(list.RowHeight(), 21);
    const float header = static_cast<float>(list.HeaderHeight());
    ASSERT_GE(g_icons.size(), 2u);
    EXPECT_EQ(g_icons[0].key, 7);
    EXPECT_EQ(g_icons[0].cell, 3);
    EXPECT_EQ(g_icons[0].x, 3);  // text x 2, icon 1 further
    EXPECT_NEAR(g_icons[0].y, 2 + (header - 4 - 16) / 2, 1);
    // Cell icons: only the cell with a value, 2 px into its cell.
    const std::vector<IconCall> cells(g_icons.begin() + static_cast<long>(g_icons.size()) - 1, g_icons.end());
    EXPECT_EQ(cells, (std::vector<IconCall>{{7, 5, 123, static_cast<int>(header + 21 + 2)}}));
}

}  // namespace

namespace {

TEST_F(ListViewTest, DeletingARowPullsTheOffsetUpEvenBelowZero) {
    TestHost& t = MakeHost();
    ListFixture f(t, {}, 60);
    UiListView& list = f.list;
    t.Wheel(100, 100, -120);
    const int offset = list.VerticalOffset();
    ASSERT_GT(offset, 0);
    ASSERT_LT(offset, list.RowHeight());
    EXPECT_TRUE(list.DeleteRow(50));
    EXPECT_EQ(list.VerticalOffset(), offset - list.RowHeight());  // negative now
    EXPECT_EQ(list.FirstVisibleRow(), 1);                         // rendered from the top
    EXPECT_TRUE(list.DeleteRow(50));
    EXPECT_EQ(list.VerticalOffset(), offset - list.RowHeight());  // not above 0: unchanged
    EXPECT_FALSE(list.DeleteRow(59));
}

TEST_F(ListViewTest, HidingShowsAndHidesTheBarsAndTheHostsEndEmptiesTheList) {
    TestHost& t = MakeHost();
    ListFixture f(t, {}, 40);
    UiListView& list = f.list;
    list.ColumnWidth(2, 300);
    ASSERT_TRUE(list.HorizontalBar().IsCreated());
    ASSERT_TRUE(list.VerticalBar().IsCreated());
    list.Visible(false);
    EXPECT_EQ(list.HorizontalBar().Visible(), 0);
    EXPECT_EQ(list.VerticalBar().Visible(), 0);
    list.Visible(true);
    EXPECT_EQ(list.HorizontalBar().Visible(), kStyleVisible);
    EXPECT_EQ(list.VerticalBar().Visible(), kStyleVisible);
    list.CurrentRow(3);
    DestroyWindow(t.hwnd);
    EXPECT_FALSE(list.IsCreated());
    EXPECT_FALSE(list.VerticalBar().IsCreated());
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_EQ(list.ColumnCount(), 0);
    EXPECT_EQ(list.SelectionCount(), 0);
    EXPECT_EQ(list.CurrentRow(), 0);
    EXPECT_EQ(list.RowHeight(), 0);
    EXPECT_EQ(list.ContentHeight(), 0);
}

}  // namespace
