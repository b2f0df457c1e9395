/*
 * Tests how controls on a skinned host window are created, numbered, shown, painted and destroyed,
 * and how the window's per-index state (focus, hover, press, capture, control timers) follows each
 * control as removals and z-order moves shift indices. Each test builds ProbeControl objects on
 * the fixture's window, then checks both the control's own getters and the window's records
 * through the free functions that take the window index w. ProbeControl keeps a log of the
 * messages its handler received, which the event tests read back. Control ids are the lowest free
 * numbers; z-order indices run from 1 at the bottom.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/host_window.h"
#include "tests/support/toolkit_suite.h"
#include "ui/paint.h"
#include "ui/ui_control.h"
#include "ui/ui_window.h"

using namespace ui;
using testing_support::MakeHostWindow;
using testing_support::ProbeControl;

namespace {

// Attaches a fresh UiWindow to a 320 by 240 host for every test and keeps its index in w for the
// free functions that inspect window and control records.
class ControlTest : public testing_support::ToolkitSuite {
protected:
    void SetUp() override {
        hwnd = MakeHostWindow(320, 240);
        AttachOptions options;
        options.captionFlags = 0;  // no caption buttons: only our controls
        options.controlFades = false;
        host.Attach(hwnd, options);
        w = host.Index();
    }
    void TearDown() override { DestroyWindow(hwnd); }

    HWND hwnd{};
    UiWindow host;
    int w = 0;
};

int g_boundCalls = 0;
WPARAM g_boundWParam = 0;
// Adds 100 rather than 1, so any call to this replaced binding would show up in g_boundCalls as a
// jump of a hundred.
void FirstBinding(int, int, WPARAM, LPARAM, int) { g_boundCalls += 100; }
// Counts its calls one at a time and records the wParam it received, so a test can check both the
// call and its argument.
void SecondBinding(int, int, WPARAM wParam, LPARAM, int) { ++g_boundCalls; g_boundWParam = wParam; }

}  // namespace

// Destroying b frees id 2, so d takes 2 instead of 4. In z-order, a is at index 1 and c drops to
// index 2, so d is added at index 3.
TEST_F(ControlTest, IdsAreTheLowestFreeNumbers) {
    ProbeControl a, b, c, d;
    EXPECT_EQ(a.Create(hwnd, 10, 10, 20, 20), 1);
    EXPECT_EQ(b.Create(hwnd, 40, 10, 20, 20), 2);
    EXPECT_EQ(c.Create(hwnd, 70, 10, 20, 20), 3);
    EXPECT_TRUE(b.Destroy());
    EXPECT_FALSE(b.IsCreated());
    EXPECT_EQ(b.Id(), 0);
    EXPECT_EQ(d.Create(hwnd, 100, 10, 20, 20), 2);
    // A second Create on a control that already exists returns early: the id stays 2 and the left
    // edge stays 100.
    EXPECT_EQ(ControlIndexOf(w, 2), 3);  // d is on top of the z-order
    // A second create keeps the id.
    d.Create(hwnd, 0, 0, 5, 5);
    EXPECT_EQ(d.Id(), 2);
    EXPECT_EQ(d.Left(), 100);
}

// The window is never attached to a UiWindow, so creating fails with id 0 and the later calls act
// on nothing.
TEST_F(ControlTest, CreatingOnAnUnskinnedWindowDoesNothing) {
    HWND plain = MakeHostWindow();
    ProbeControl control;
    EXPECT_EQ(control.Create(plain, 1, 1, 10, 10), 0);
    EXPECT_FALSE(control.IsCreated());
    EXPECT_EQ(control.Visible(true), 0);
    control.Move(5, 5);
    // The move is ignored, so Left still reports the 1 from the failed Create.
    EXPECT_EQ(control.Left(), 1);
    EXPECT_TRUE(control.Destroy());  // never created: true at once
    DestroyWindow(plain);
}

// The getter returns a truncated int, while the record keeps the float. Width -5 is stored as 0.
// Move with nullopt for left keeps 10.7.
TEST_F(ControlTest, GeometryAndProperties) {
    ProbeControl control;
    control.Create(hwnd, 10.7f, 20, 30, 40);
    EXPECT_EQ(control.Left(), 10);  // truncated toward zero
    control.Width(-5);
    EXPECT_EQ(control.Width(), 0);
    EXPECT_EQ(ControlRecordAt(w, 1)->bounds.width, 0.0f);
    control.Move(std::nullopt, 7, 50, 60);
    EXPECT_EQ(control.Bounds(), (RectF{10.7f, 7, 50, 60}));
    EXPECT_EQ(control.Cursor(), 32512);
    EXPECT_EQ(control.ToolTipText("提示"), "提示");
    // The tooltip is stored in the control's field table as a NUL-terminated UTF-8 string.
    EXPECT_STREQ(reinterpret_cast<const char*>(ControlField(w, 1, kCfToolTip)), "提示");
    EXPECT_EQ(control.Tag("5"), "5");
    EXPECT_EQ(control.Extra(), 1);
    EXPECT_EQ(control.Extra(0), 0);
    // The owner field holds the address of the ProbeControl itself.
    EXPECT_EQ(ControlField(w, 1, kCfOwner), reinterpret_cast<FieldValue>(&control));
}

// A control created hidden receives nothing, even a forced paint. Hiding it again is a no-op that
// returns 0 and logs nothing.
TEST_F(ControlTest, HiddenOrRedrawDisabledControlsHearNothing) {
    ProbeControl control;
    control.Create(hwnd, 10, 10, 20, 20, false);
    control.log.clear();
    EXPECT_EQ(SendToControl(w, 1, hwnd, WM_PAINT, 0, kPaintForced, 1), 0);
    EXPECT_TRUE(control.log.empty());
    EXPECT_EQ(control.Visible(false), 0);  // already hidden
    EXPECT_TRUE(control.log.empty());

    // Showing it delivers UIM_SHOWN first and then a WM_PAINT whose lParam carries kPaintForced.
    control.Visible(true);
    ASSERT_EQ(control.log.size(), 2u);
    EXPECT_EQ(control.log[0].message, UIM_SHOWN);
    EXPECT_EQ(control.log[1].message, static_cast<UINT>(WM_PAINT));
    EXPECT_EQ(control.log[1].lParam, kPaintForced);

    // With redraw disabled even a click is swallowed. Re-enabling redraw does not paint, and
    // hiding still delivers UIM_HIDDEN without a WM_PAINT.
    control.DisableRedraw();
    control.log.clear();
    SendToControl(w, 1, hwnd, UIM_CLICK, 0, 0, 1);
    EXPECT_TRUE(control.log.empty());
    control.EnableRedraw();  // no repaint of its own
    EXPECT_TRUE(control.log.empty());
    control.Visible(false);
    ASSERT_FALSE(control.log.empty());
    EXPECT_EQ(control.log[0].message, UIM_HIDDEN);
    EXPECT_EQ(control.Count(WM_PAINT), 0);  // a hidden control paints nothing
}

// Binding WM_USER+5 a second time replaces the entry, so the table's first slot counts 2 entries,
// not 3.
TEST_F(ControlTest, BindingsAreCalledAfterTheHandlerAndReplacedInPlace) {
    ProbeControl control;
    control.Create(hwnd, 10, 10, 20, 20);
    g_boundCalls = 0;
    control.BindEvent(WM_USER + 5, FirstBinding);
    control.BindEvent(WM_USER + 5, SecondBinding);
    control.BindEvent(WM_USER + 6, FirstBinding);
    const auto* table = reinterpret_cast<const FieldValue*>(control.Field(kCfBindings));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table[0], 2);
    // g_boundCalls of exactly 1 shows that only SecondBinding ran. The log's last entry shows that
    // the control's handler also saw the message.
    SendToControl(w, 1, hwnd, WM_USER + 5, 77, 0, 1);
    EXPECT_EQ(g_boundCalls, 1);
    EXPECT_EQ(g_boundWParam, 77u);
    EXPECT_EQ(control.log.back().message, static_cast<UINT>(WM_USER + 5));
}

// Marking a's record as a caption button makes index 1 off limits: sending c to the back puts it
// at index 2, just above a.
TEST_F(ControlTest, ZOrderKeepsCaptionButtonsAtTheBottom) {
    ProbeControl a, b, c;
    a.Create(hwnd, 0, 0, 10, 10);
    b.Create(hwnd, 0, 0, 10, 10);
    c.Create(hwnd, 0, 0, 10, 10);
    ControlRecordAt(w, 1)->typeCode = kTypeCaptionButton;  // a plays a caption button
    c.SetZOrder(false);
    EXPECT_EQ(ControlIndexOf(w, c.Id()), 2);
    EXPECT_EQ(ControlIndexOf(w, a.Id()), 1);
    c.SetZOrder(true);
    EXPECT_EQ(ControlIndexOf(w, c.Id()), 3);
    // Only caption buttons below: the control goes to the top.
    b.Destroy();
    c.Destroy();
    ProbeControl only;
    only.Create(hwnd, 0, 0, 10, 10);
    only.SetZOrder(false);
    EXPECT_EQ(ControlIndexOf(w, only.Id()), 2);
}

// Indices start as a=1, b=2, c=3, d=4. Removing a moves each tracked index down by one. Removing
// the pressed b clears the press to 0.
TEST_F(ControlTest, FocusHoverAndPressFollowTheirControlsWhenIndicesShift) {
    ProbeControl a, b, c, d;
    a.Create(hwnd, 0, 0, 10, 10);
    b.Create(hwnd, 0, 0, 10, 10);
    c.Create(hwnd, 0, 0, 10, 10);
    d.Create(hwnd, 0, 0, 10, 10);
    host.SetFocusedIndex(3);  // c
    host.SetHoveredIndex(4);  // d
    host.SetPressedIndex(2);  // b
    a.Destroy();
    EXPECT_EQ(host.FocusedIndex(), 2);
    EXPECT_EQ(host.HoveredIndex(), 3);
    EXPECT_EQ(host.PressedIndex(), 1);
    b.Destroy();  // the pressed control goes
    EXPECT_EQ(host.PressedIndex(), 0);
    EXPECT_EQ(host.FocusedIndex(), 1);
    // d at index 2 goes below c at 1, so hover follows d to 1 and focus follows c up to 2.
    d.SetZOrder(false);  // d moves below c
    EXPECT_EQ(host.HoveredIndex(), 1);
    EXPECT_EQ(host.FocusedIndex(), 2);
    EXPECT_TRUE(c.HasFocus());
    EXPECT_FALSE(d.HasFocus());
}

// Removing a only renumbers the press from 2 to 1. Removing b, which holds the press, releases the
// OS capture and clears both the flag and the index.
TEST_F(ControlTest, CaptureIsReleasedOnlyByTheControlHoldingIt) {
    ProbeControl a, b;
    a.Create(hwnd, 0, 0, 10, 10);
    b.Create(hwnd, 0, 0, 10, 10);
    SetCapture(hwnd);
    host.SetCapturing(true);
    host.SetPressedIndex(2);  // b holds it
    a.Destroy();
    EXPECT_EQ(GetCapture(), hwnd);
    EXPECT_TRUE(host.Capturing());
    EXPECT_EQ(host.PressedIndex(), 1);
    b.Destroy();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(host.Capturing());
    EXPECT_EQ(host.PressedIndex(), 0);
}

TEST_F(ControlTest, ControlTimersFollowTheirControlOrStop) {
    ProbeControl a, b;
    a.Create(hwnd, 0, 0, 10, 10);
    b.Create(hwnd, 0, 0, 10, 10);
    StartTimer(hwnd, ControlTimerId(w, 1));
    StartTimer(hwnd, ControlTimerId(w, 2));
    // Timer ids are derived from control indices, so b's timer is re-registered under index 1 and
    // a's is stopped.
    a.Destroy();
    // a's timer is gone; b's moved from index 2 to index 1.
    EXPECT_FALSE(StopTimer(hwnd, ControlTimerId(w, 2)));
    EXPECT_TRUE(StopTimer(hwnd, ControlTimerId(w, 1)));
}

// Both hidden and redraw-disabled controls get their destroy notification exactly once. Afterwards
// index 1 is empty, so detaching there fails.
TEST_F(ControlTest, DetachSendsDestroyEvenToHiddenAndRedrawDisabledControls) {
    ProbeControl hidden, frozen;
    hidden.Create(hwnd, 0, 0, 10, 10, false);
    frozen.Create(hwnd, 0, 0, 10, 10);
    frozen.DisableRedraw();
    EXPECT_TRUE(hidden.Destroy());
    EXPECT_TRUE(frozen.Destroy());
    EXPECT_EQ(hidden.destroyed, 1);
    EXPECT_EQ(frozen.destroyed, 1);
    EXPECT_FALSE(DetachControl(w, 1));
}

// Id 6 has one removal below it (5) and sits at index 5. Id 299 has three (5, 17, 250) and sits at
// 299-3=296.
TEST_F(ControlTest, LowestFreeIdAmongManyControlsAfterRemovals) {
    std::vector<std::unique_ptr<ProbeControl>> controls;
    for (int i = 1; i <= 300; ++i) {
        controls.push_back(std::make_unique<ProbeControl>());
        ASSERT_EQ(controls.back()->Create(hwnd, 0, 0, 5, 5, false), i);
    }
    // Removed out of order, the top one among them: the next ids fill the gaps lowest first.
    for (int id : {250, 17, 300, 5}) ASSERT_TRUE(controls[static_cast<size_t>(id - 1)]->Destroy());
    EXPECT_EQ(ControlIndexOf(w, 5), 0);
    EXPECT_EQ(ControlIndexOf(w, 6), 5);
    EXPECT_EQ(ControlIndexOf(w, 299), 296);
    ProbeControl a, b, c, d, e;
    // Gaps refill in ascending order. Id 300, freed as the top, is reused before 301 is issued.
    // 296 survivors plus 5 new controls put e at index 301.
    EXPECT_EQ(a.Create(hwnd, 0, 0, 5, 5, false), 5);
    EXPECT_EQ(b.Create(hwnd, 0, 0, 5, 5, false), 17);
    EXPECT_EQ(c.Create(hwnd, 0, 0, 5, 5, false), 250);
    EXPECT_EQ(d.Create(hwnd, 0, 0, 5, 5, false), 300);
    EXPECT_EQ(e.Create(hwnd, 0, 0, 5, 5, false), 301);
    EXPECT_EQ(ControlIndexOf(w, 301), 301);  // the top of the z-order
    EXPECT_EQ(FirstFreeControlId(hwnd), 302);
}

// Only ids 10 and 160 are removed here. Only id 10 lies below focus 120 and the timer at 150, so
// both drop by one. The timer at 199 has both removals below it and drops to 197.
TEST_F(ControlTest, RunningTimersAndFocusFollowTheirControlsAmongMany) {
    std::vector<std::unique_ptr<ProbeControl>> controls;
    for (int i = 1; i <= 200; ++i) {
        controls.push_back(std::make_unique<ProbeControl>());
        controls.back()->Create(hwnd, 0, 0, 5, 5, false);
    }
    // Controls 150 and 199 run timers of their own intervals; 120 has the focus.
    StartTimer(hwnd, ControlTimerId(w, 150), 321);
    StartTimer(hwnd, ControlTimerId(w, 199), 654);
    SetWindowField(w, kWfFocused, 120);
    controls[9]->Destroy();    // id 10
    controls[159]->Destroy();  // id 160, between the two timers
    EXPECT_EQ(WindowField(w, kWfFocused), 119);
    EXPECT_EQ(RunningTimerInterval(hwnd, ControlTimerId(w, 149)), 321u);
    EXPECT_EQ(RunningTimerInterval(hwnd, ControlTimerId(w, 197)), 654u);
    // Nothing runs under the old ids, and no control without a timer got one.
    for (int j : {150, 199, 148, 198}) EXPECT_EQ(RunningTimerInterval(hwnd, ControlTimerId(w, j)), 0u) << j;
    EXPECT_EQ(RunningTimers(hwnd).size(), 2u);
    // A control sent to the back takes its timer along and shifts the ones it passed.
    controls[149]->SetZOrder(false);
    EXPECT_EQ(RunningTimerInterval(hwnd, ControlTimerId(w, 1)), 321u);
    EXPECT_EQ(RunningTimerInterval(hwnd, ControlTimerId(w, 197)), 654u);
    EXPECT_EQ(WindowField(w, kWfFocused), 120);
    EXPECT_TRUE(controls[119]->HasFocus());
    // The focused control goes: the field clears; the timers of the removed stop.
    controls[119]->Destroy();
    EXPECT_EQ(WindowField(w, kWfFocused), 0);
    controls[149]->Destroy();
    EXPECT_EQ(RunningTimerInterval(hwnd, ControlTimerId(w, 1)), 0u);
    EXPECT_EQ(RunningTimerInterval(hwnd, ControlTimerId(w, 195)), 654u);
    EXPECT_EQ(RunningTimers(hwnd).size(), 1u);
    // Stops the last timer so none outlives the test.
    StopTimer(hwnd, ControlTimerId(w, 195));
}
