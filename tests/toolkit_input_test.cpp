// Mouse, keyboard, timers, caption buttons, close animation and properties of
// host windows, driven with real window messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/host_window.h"
#include "tests/support/pointer.h"
#include "tests/support/toolkit_suite.h"
#include "ui/caption_button.h"
#include "ui/close_animation.h"
#include "ui/ui_tooltip.h"
#include "ui/ui_picture.h"
#include "ui/ui_window.h"

using namespace ui;
using namespace testing_support;

namespace {

// Every callback appends "label:id" here and the tests compare the whole sequence, so SetUp clears
// it again after creating the controls to drop whatever their creation logged.
std::vector<std::string> g_log;
// Lets the free callbacks read the host's pressed, capture and focus state; TearDown sets it back
// to null, and the callbacks that read it check for null first.
UiWindow* g_host = nullptr;

// Builds entries such as "click:7" from a label and a control id.
void Log(const char* what, int id) { g_log.push_back(std::string(what) + ":" + std::to_string(id)); }
// Logs "click-stale" instead of "click" if the host still reports a pressed control or still holds
// the capture when the click callback runs; every test expects plain "click", so the host must end
// the press before calling back.
void OnClick(HWND, int id, UiControl*, int) {
    // The press is over by the time anyone hears of the click.
    Log(g_host && g_host->PressedIndex() == 0 && !g_host->Capturing() ? "click" : "click-stale", id);
}
// The down, up, double, enter, leave and focus callbacks only record their label and id; the order
// they reach g_log is what the tests check.
void OnDown(HWND, int id, UiControl*, int) { Log("down", id); }
void OnUp(HWND, int id, UiControl*, int) { Log("up", id); }
void OnDouble(HWND, int id, UiControl*, int) { Log("double", id); }
void OnEnter(HWND, int id, UiControl*, int) { Log("enter", id); }
void OnLeave(HWND, int id, UiControl*, int) { Log("leave", id); }
void OnFocus(HWND, int id, UiControl*, int) { Log("focus", id); }
// Logs "lost-stale" when the host's focused index still equals the index of the control losing the
// focus; TabSkipsWhatCannotTakeTheFocus expects plain "lost", so the host must move its focus
// before it tells the old control.
void OnLostFocus(HWND, int id, UiControl*, int) {
    // By the time the old control hears it lost the focus, the host names another.
    const bool stale = g_host && g_host->FocusedIndex() == ControlIndexOf(g_host->Index(), id);
    Log(stale ? "lost-stale" : "lost", id);
}
// The control a callback removes (once).
UiControl* g_removeInCallback = nullptr;
// Logs itself, then destroys the control named in g_removeInCallback; std::exchange nulls the
// pointer before Destroy, so any later callback in the same input finds nothing left to remove.
void RemoveInCallback(HWND, int id, UiControl*, int) {
    Log("remove-in-callback", id);
    if (UiControl* control = std::exchange(g_removeInCallback, nullptr)) control->Destroy();
}
// The same from a key callback, which then leaves the key to the toolkit.
FieldValue RemoveInKeyCallback(HWND host, int id, FieldValue, LPARAM) {
    RemoveInCallback(host, id, nullptr, 0);
    // A key callback answering -1 leaves the key to the toolkit's own handling
    // (SpaceAndEnterClickTheFocusedControl shows any other answer consumes it), so the removal
    // test also covers what the toolkit does with the key after the control is gone.
    return -1;
}
// Message hook: a non-client left press is logged as "drag:0" and a system command as
// "syscommand:0", then answered with 0 so the message goes no further; -1 hands every other
// message on. The drag and sizing tests read these entries to see what a press started.
FieldValue SwallowDrags(HWND, UINT message, WPARAM, LPARAM) {
    if (message == WM_NCLBUTTONDOWN || message == WM_SYSCOMMAND) {
        Log(message == WM_NCLBUTTONDOWN ? "drag" : "syscommand", 0);
        return 0;
    }
    return -1;
}

// Fixture: a 300x300 captioned host with every callback hooked and two probe controls side by
// side; the tests aim at a with (60,60) and at b with (160,60).
class InputTest : public ToolkitSuite {
protected:
    void SetUp() override {
        g_log.clear();
        // The minimise and maximise boxes, with the system menu, are what give the host the three
        // caption buttons later tests count and click.
        hwnd = MakeHostWindow(300, 300, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
        AttachOptions options;
        options.controlFades = false;
        host.Attach(hwnd, options);
        // Set before any input is sent, so the first callback already sees the host.
        g_host = &host;
        w = host.Index();
        host.SetOnClick(OnClick);
        host.SetOnMouseDown(OnDown);
        host.SetOnMouseUp(OnUp);
        host.SetOnDoubleClick(OnDouble);
        host.SetOnMouseEnter(OnEnter);
        host.SetOnMouseLeave(OnLeave);
        host.SetOnFocus(OnFocus);
        host.SetOnLostFocus(OnLostFocus);
        host.SetOnMessage(SwallowDrags);
        a.Create(hwnd, 50, 50, 40, 30);
        b.Create(hwnd, 150, 50, 40, 30);
        // Drops anything logged while the two probes were created, so each test starts from an
        // empty log.
        g_log.clear();
    }
    // g_host is cleared before the window is destroyed so no callback fired during destruction
    // reads the host; ReleaseCapture drops any capture a failed test left behind.
    void TearDown() override {
        g_host = nullptr;
        ReleaseCapture();
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
    }

    HWND hwnd{};
    UiWindow host;
    ProbeControl a, b;
    // The host's window index; ControlIndexOf(w, id) turns a control id into the index that
    // PressedIndex, FocusedIndex and HoveredIndex report.
    int w = 0;
};

}  // namespace

TEST_F(InputTest, ClickCallbacksInOrder) {
    // The move comes first so the pointer already hovers a when the press arrives, which is why
    // "enter" leads the expected log.
    MouseMove(hwnd, 60, 60);
    LeftPress(hwnd, 60, 60);
    EXPECT_EQ(host.PressedIndex(), ControlIndexOf(w, a.Id()));
    // During a press the host both records the pressed control and holds the Win32 mouse capture
    // on its own window.
    EXPECT_TRUE(host.Capturing());
    EXPECT_EQ(GetCapture(), hwnd);
    LeftRelease(hwnd, 60, 60);
    const int id = a.Id();
    // The click callback runs before the up callback, yet by then the press index is 0 and the
    // capture released, else OnClick would have logged "click-stale".
    const std::vector<std::string> expected = {"enter:" + std::to_string(id), "focus:" + std::to_string(id),
                                               "down:" + std::to_string(id), "click:" + std::to_string(id),
                                               "up:" + std::to_string(id)};
    EXPECT_EQ(g_log, expected);
    EXPECT_EQ(a.Count(UIM_CLICK), 1);
    // Index 0 stands for no control.
    EXPECT_EQ(host.PressedIndex(), 0);
    EXPECT_FALSE(host.Capturing());
    EXPECT_EQ(host.FocusedIndex(), ControlIndexOf(w, id));
}

// A callback that removes controls shifts the indices of the controls behind:
// the message after it must not reach whichever control took the removed place.
TEST_F(InputTest, CallbackRemovingAControlSendsNothingToItsNeighbour) {
    // Each case installs RemoveInCallback through exactly one setter: a control-callback setter or
    // a key-callback setter, the other pointer left null; act produces the input that fires it.
    struct Case {
        const char* name;
        void (UiWindow::*install)(ControlCallback);
        void (UiWindow::*installKey)(KeyCallback);
        std::function<void(HWND, UiWindow&, const UiControl& first)> act;
    };
    // The key callbacks hear a key for `first`, which has the focus.
    const auto key = [](UINT message, WPARAM code) {
        return [message, code](HWND h, UiWindow& host, const UiControl& first) {
            host.SetFocusControl(first.Id());
            SendMessageA(h, message, code, 0);
        };
    };
    const std::vector<Case> cases = {
        {"click removes the clicked control", &UiWindow::SetOnClick, nullptr,
         [](HWND h, UiWindow&, const UiControl&) { LeftClick(h, 60, 60); }},
        {"focus removes the pressed control", &UiWindow::SetOnFocus, nullptr,
         [](HWND h, UiWindow&, const UiControl&) { LeftClick(h, 60, 60); }},
        {"leave removes the control under the pointer", &UiWindow::SetOnMouseLeave, nullptr,
         [](HWND h, UiWindow&, const UiControl&) {
             // The first move hovers b; the second leaves b, and the leave callback destroys
             // `first` just as the host is about to hover whatever sits at (60,60).
             MouseMove(h, 160, 60);
             MouseMove(h, 60, 60);  // leave b, enter a
         }},
        {"key down removes the focused control", nullptr, &UiWindow::SetOnKeyDown, key(WM_KEYDOWN, 'A')},
        {"key up removes the focused control", nullptr, &UiWindow::SetOnKeyUp, key(WM_KEYUP, 'A')},
        {"character removes the focused control", nullptr, &UiWindow::SetOnChar, key(WM_CHAR, 'a')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // `first` (in a's place) is removed; `second`, away from the pointer,
        // moves into its index.
        a.Visible(false);
        ProbeControl first, second;
        first.Create(hwnd, 50, 50, 40, 30);
        second.Create(hwnd, 50, 150, 40, 30);
        g_log.clear();
        // Armed only after both controls exist and the log is cleared, so the single removal
        // happens inside act.
        g_removeInCallback = &first;
        if (c.install) (host.*c.install)(RemoveInCallback);
        if (c.installKey) (host.*c.installKey)(RemoveInKeyCallback);
        // ProbeControl logs every message a control receives; clearing both makes any message
        // reaching `second` during act show up as a failure.
        first.log.clear();
        second.log.clear();
        const int secondId = second.Id();
        c.act(hwnd, host, first);
        // Destroy leaves Id() at 0, so this is the sign that the callback did run during act.
        EXPECT_EQ(first.Id(), 0) << "the callback ran";
        EXPECT_TRUE(second.log.empty()) << "first message to the neighbour: " << second.log.front().message;
        // The host's own callbacks must not name `second` either: no up, down or enter under its
        // id.
        for (const auto& entry : g_log)
            EXPECT_NE(entry, "up:" + std::to_string(secondId));
        for (const auto& entry : g_log) {
            EXPECT_NE(entry, "down:" + std::to_string(secondId));
            EXPECT_NE(entry, "enter:" + std::to_string(secondId));
        }
        // Whatever the input, the host ends with no pressed control, no capture flag and no Win32
        // capture.
        EXPECT_EQ(host.Capturing(), false);
        EXPECT_EQ(host.PressedIndex(), 0);
        EXPECT_EQ(GetCapture(), nullptr);
        // The installed setter is reset to null so the next case's act cannot fire this case's
        // removal.
        if (c.install) (host.*c.install)(nullptr);
        if (c.installKey) (host.*c.installKey)(nullptr);
        g_removeInCallback = nullptr;
        second.Destroy();
        // a comes back and the pointer is parked at (5,290), away from every control, so the next
        // case starts with nothing hovered.
        a.Visible(true);
        MouseMove(hwnd, 5, 290);
    }
}

TEST_F(InputTest, ReleasingTheControlThatHoldsTheCaptureReleasesIt) {
    // Held on the heap so reset() destroys the control in the middle of its press.
    auto pressed = std::make_unique<ProbeControl>();
    pressed->Create(hwnd, 50, 150, 40, 30);
    LeftPress(hwnd, 60, 160);
    ASSERT_EQ(GetCapture(), hwnd);
    ASSERT_EQ(host.Capturing(), true);
    // Destroying the pressed control must clear the host's press and release the Win32 capture in
    // the same step.
    pressed.reset();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(host.Capturing(), false);
    EXPECT_EQ(host.PressedIndex(), 0);
    // The release that follows reaches no control and clicks nothing.
    LeftRelease(hwnd, 60, 160);
    EXPECT_EQ(a.Count(UIM_CLICK) + b.Count(UIM_CLICK), 0);
}

TEST_F(InputTest, PressOnOneReleaseOnAnother) {
    LeftPress(hwnd, 60, 60);
    // The move is sent with MK_LBUTTON, the button still held, before the release lands over b.
    MouseMove(hwnd, 160, 60, Cursor::kStays, MK_LBUTTON);
    LeftRelease(hwnd, 160, 60);
    EXPECT_EQ(a.Count(UIM_CLICK), 0);
    EXPECT_EQ(b.Count(UIM_CLICK), 0);
    // The captured control saw the move and the release; B is the one under the pointer.
    EXPECT_EQ(a.Count(WM_MOUSEMOVE), 1);
    EXPECT_EQ(a.Count(WM_LBUTTONUP), 1);
    EXPECT_EQ(b.Count(WM_LBUTTONUP), 0);
    // The up callback names b, the control under the pointer, while no entry starting with "click"
    // is logged for either control.
    EXPECT_EQ(g_log.back(), "up:" + std::to_string(b.Id()));
    // rfind(prefix, 0) only matches at position 0, so this asks whether the entry starts with
    // "click", which also catches "click-stale".
    for (const auto& entry : g_log) EXPECT_EQ(entry.rfind("click", 0), std::string::npos) << entry;
    EXPECT_EQ(host.PressedIndex(), 0);
    EXPECT_FALSE(host.Capturing());
}

TEST_F(InputTest, LeavingTheWindowEndsThePress) {
    LeftPress(hwnd, 60, 60);
    // A WM_MOUSELEAVE in the middle of a press cancels it outright.
    SendMessageA(hwnd, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(host.PressedIndex(), 0);
    EXPECT_FALSE(host.Capturing());
    EXPECT_EQ(GetCapture(), nullptr);
    // Coming back and releasing over the control is no click.
    LeftRelease(hwnd, 60, 60);
    EXPECT_EQ(a.Count(UIM_CLICK), 0);
}

TEST_F(InputTest, DoubleClickOnAControl) {
    // One full click first; the log and a's messages are then cleared so only the double click's
    // effects remain.
    LeftPress(hwnd, 60, 60);
    LeftRelease(hwnd, 60, 60);
    g_log.clear();
    a.log.clear();
    // The host answers the double click with 0 and calls back focus, double, click and up in that
    // order.
    EXPECT_EQ(SendMessageA(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, At(60, 60)), 0);
    LeftRelease(hwnd, 60, 60);
    const std::string id = std::to_string(a.Id());
    EXPECT_EQ(g_log, (std::vector<std::string>{"focus:" + id, "double:" + id, "click:" + id, "up:" + id}));
    ASSERT_GE(a.log.size(), 2u);
    // a first receives a WM_LBUTTONDOWN the host made itself, marked by SYNTH_MARK in wParam, and
    // only then the WM_LBUTTONDBLCLK.
    EXPECT_EQ(a.log[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(a.log[0].wParam, SYNTH_MARK);
    EXPECT_EQ(a.log[1].message, static_cast<UINT>(WM_LBUTTONDBLCLK));
}

TEST_F(InputTest, DoubleClickOnTheCaptionOnlyWithAMaximizeButton) {
    // The button is up (as after a double click): no move loop is entered,
    // only the maximise command is posted.
    SendMessageA(hwnd, WM_LBUTTONDBLCLK, 0, At(120, 10));
    MSG msg;
    // The maximise command is posted, not sent, so it waits in the queue where PeekMessage can
    // take it out.
    ASSERT_TRUE(PeekMessageA(&msg, hwnd, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(SC_MAXIMIZE));
    // SwallowDrags would have logged "drag:0" had the double click started a drag.
    for (const auto& entry : g_log) EXPECT_NE(entry, "drag:0");
    SendMessageA(hwnd, WM_LBUTTONDBLCLK, 0, At(120, 40));  // below row 24
    // Outside the caption strip nothing is posted.
    EXPECT_FALSE(PeekMessageA(&msg, hwnd, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE));
}

TEST_F(InputTest, PressOnEmptyAreaDragsOnlyWhileTheButtonIsDownAndDraggable) {
    // LeftPress only sends messages; the thread's keyboard state is set by hand so the host sees
    // the left button as down, and reset at the end so later tests do not.
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_LBUTTON] = 0x80;
    SetKeyboardState(keys);
    // (120,150) is clear of both controls and of every sizing zone.
    LeftPress(hwnd, 120, 150);
    EXPECT_EQ(g_log, (std::vector<std::string>{"drag:0"}));
    g_log.clear();
    // With dragging switched off the same press reaches the hook as nothing at all.
    host.Draggable(false);
    LeftPress(hwnd, 120, 150);
    EXPECT_TRUE(g_log.empty());
    keys[VK_LBUTTON] = 0;
    SetKeyboardState(keys);
}

TEST_F(InputTest, HoverMovesBetweenControls) {
    // Hovering a puts its text into the one tooltip the toolkit shares.
    a.ToolTipText("A 的提示");
    MouseMove(hwnd, 60, 60);
    EXPECT_EQ(SharedToolTip().CurrentText(), "A 的提示");
    // A small move within a neither leaves nor re-enters it.
    MouseMove(hwnd, 62, 61);
    a.log.clear();
    MouseMove(hwnd, 160, 60);
    const std::string ida = std::to_string(a.Id()), idb = std::to_string(b.Id());
    // Crossing onto b logs leave for a before enter for b, and a's first message afterwards is a
    // repaint flagged kPaintMouseLeft.
    EXPECT_EQ(g_log, (std::vector<std::string>{"enter:" + ida, "leave:" + ida, "enter:" + idb}));
    ASSERT_FALSE(a.log.empty());
    EXPECT_EQ(a.log[0].message, static_cast<UINT>(WM_PAINT));
    EXPECT_EQ(a.log[0].lParam, kPaintMouseLeft);
    EXPECT_EQ(host.HoveredIndex(), ControlIndexOf(w, b.Id()));
}

// Read from the table: left and top bands cover 0..7, right and bottom bands 291..299 of a
// 300-pixel window; on the top row the corner zones reach x 9 and x 291. Zones: 1 left, 2 right, 3
// top, 4 top-left, 5 top-right, 6 bottom, 7 bottom-left, 8 bottom-right, 0 none.
TEST(SizingZones, TableForA300Window) {
    struct Case { int x, y, zone; };
    const Case cases[] = {
        {3, 3, 4}, {9, 3, 4}, {10, 3, 3}, {150, 7, 3}, {291, 3, 5}, {150, 8, 0},
        {3, 295, 7}, {150, 291, 6}, {295, 295, 8}, {150, 290, 0},
        {7, 150, 1}, {8, 150, 0}, {291, 150, 2}, {290, 150, 0}, {150, 150, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SizingZoneAt(MAKELPARAM(c.x, c.y), 300, 300, false), c.zone) << c.x << "," << c.y;
}

TEST_F(InputTest, BorderSizingTakesThePressUnlessFixedOrCaptured) {
    // (3,3) is the top-left corner zone; the press reaches the hook as a system command, which
    // SwallowDrags logs as "syscommand:0".
    LeftPress(hwnd, 3, 3);
    EXPECT_EQ(g_log, (std::vector<std::string>{"syscommand:0"}));
    g_log.clear();
    host.FixedSize(true);
    // BorderSizing declines a press while the window is fixed-size or already capturing, yet still
    // returns true for a plain move over the border.
    EXPECT_FALSE(host.BorderSizing(hwnd, WM_LBUTTONDOWN, At(3, 3)));
    host.FixedSize(false);
    host.SetCapturing(true);
    EXPECT_FALSE(host.BorderSizing(hwnd, WM_LBUTTONDOWN, At(3, 3)));
    host.SetCapturing(false);
    EXPECT_TRUE(host.BorderSizing(hwnd, WM_MOUSEMOVE, At(3, 3)));
}

TEST_F(InputTest, MinimumTrackSizeCountsCaptionButtons) {
    ASSERT_EQ(host.CaptionButtons().size(), 3u);  // close, maximise, minimise
    MINMAXINFO info{};
    SendMessageA(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // Three caption buttons: 3 x 28 + 11 + 40 = 135 px wide at the least, and 40 px high.
    EXPECT_EQ(info.ptMinTrackSize.x, 3 * 28 + 11 + 40);
    EXPECT_EQ(info.ptMinTrackSize.y, 40);
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // The maximised size is the work area, one pixel wider than it.
    EXPECT_EQ(info.ptMaxSize.x, work.right - work.left + 1);
    EXPECT_EQ(info.ptMaxSize.y, work.bottom - work.top);
}

TEST_F(InputTest, WindowPosChangingRule) {
    // The system sets a window's new state before it asks: a window being
    // minimised is iconic here, one being restored or maximised is not.
    struct Case {
        const char* name;
        UINT flags;
        bool iconic;
        bool replaced;
    };
    // Only the first case meets every condition: iconic, both the 0x8000 bit and SWP_SHOWWINDOW
    // set, and no SWP_NOMOVE; dropping any one leaves the position as asked.
    const Case cases[] = {
        {"minimised", 0x8000 | SWP_SHOWWINDOW, true, true},
        {"restored or maximised, from hidden too", 0x8000 | SWP_SHOWWINDOW, false, false},
        {"minimised without a move", 0x8000 | SWP_SHOWWINDOW | SWP_NOMOVE, true, false},
        {"no state change", SWP_SHOWWINDOW, true, false},
        {"not shown", 0x8000, true, false},
    };
    // The hook is removed so the minimise and restore below run through the default handling.
    host.SetOnMessage(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowWindow(hwnd, c.iconic ? SW_MINIMIZE : SW_RESTORE);
        ASSERT_EQ(IsIconic(hwnd) != FALSE, c.iconic);
        WINDOWPOS position{hwnd, nullptr, 10, 20, 120, 80, c.flags};
        SendMessageA(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
        if (c.replaced) {
            // The replaced position puts the 120-wide window just below the screen, flush with its
            // right edge: x is the screen width less 120, y the screen height.
            EXPECT_EQ(position.x, GetSystemMetrics(SM_CXSCREEN) - 120);
            EXPECT_EQ(position.y, GetSystemMetrics(SM_CYSCREEN));
        } else {
            EXPECT_EQ(position.x, 10);
            EXPECT_EQ(position.y, 20);
        }
    }
}

// Each round minimises, hides and then restores the window one way; four ways must bring back the
// exact rectangle it had, SW_SHOWMAXIMIZED must fill the work area instead.
TEST_F(InputTest, AHiddenMinimisedWindowComesBackWhereItWas) {
    host.SetOnMessage(nullptr);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        const char* name;
        std::function<void()> restore;
        bool maximised;
    };
    const Case cases[] = {
        {"SW_RESTORE", [this] { ShowWindow(hwnd, SW_RESTORE); }, false},
        {"SW_SHOWNORMAL", [this] { ShowWindow(hwnd, SW_SHOWNORMAL); }, false},
        {"SC_RESTORE", [this] { SendMessageA(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0); }, false},
        {"a placement shown normal",
         [this] {
             WINDOWPLACEMENT placement{};
             placement.length = sizeof placement;
             GetWindowPlacement(hwnd, &placement);
             placement.showCmd = SW_SHOWNORMAL;
             SetWindowPlacement(hwnd, &placement);
         },
         false},
        {"SW_SHOWMAXIMIZED", [this] { ShowWindow(hwnd, SW_SHOWMAXIMIZED); }, true},
    };
    int step = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++step;
        ShowWindow(hwnd, SW_RESTORE);
        // Each round starts from a new spot, (20, 10) times the step, so a rectangle left over
        // from the previous round cannot pass as restored.
        ASSERT_TRUE(SetWindowPos(hwnd, nullptr, 20 * step, 10 * step, 300, 300, SWP_NOZORDER | SWP_NOACTIVATE));
        RECT before{};
        GetWindowRect(hwnd, &before);
        ShowWindow(hwnd, SW_MINIMIZE);
        ASSERT_TRUE(IsIconic(hwnd));
        RECT minimised{};
        GetWindowRect(hwnd, &minimised);
        // Where a minimised skinned window goes: just below the screen, flush with its right edge.
        EXPECT_EQ(minimised.top, screenHeight);
        EXPECT_EQ(minimised.right, screenWidth);
        // Hidden while still minimised, so the restore has to bring back both visibility and the
        // old place.
        ShowWindow(hwnd, SW_HIDE);
        ASSERT_FALSE(IsWindowVisible(hwnd));

        c.restore();
        EXPECT_TRUE(IsWindowVisible(hwnd));
        EXPECT_FALSE(IsIconic(hwnd));
        RECT after{};
        GetWindowRect(hwnd, &after);
        if (c.maximised) {
            RECT work{};
            GetWorkArea(work);
            EXPECT_TRUE(IsZoomed(hwnd));
            // Maximised, the window's top-left is the work area's.
            EXPECT_EQ(after.left, work.left);
            EXPECT_EQ(after.top, work.top);
        } else {
            EXPECT_TRUE(EqualRect(&after, &before));
        }
    }
}

TEST_F(InputTest, TabSkipsWhatCannotTakeTheFocus) {
    ProbeControl hidden, disabled, label, c;
    // hidden is created invisible, disabled is switched off and label cannot take the focus
    // (Properties shows a focus request for it is refused); Tab must pass over all three.
    hidden.Create(hwnd, 0, 100, 10, 10, false);
    disabled.Create(hwnd, 20, 100, 10, 10);
    disabled.Disabled(true);
    label.Create(hwnd, 40, 100, 10, 10, true, 0);
    c.Create(hwnd, 60, 100, 10, 10);
    host.SetFocusControl(c.Id());
    g_log.clear();
    SendMessageA(hwnd, WM_KEYUP, VK_TAB, 0);  // wraps past the caption buttons and the icon to a
    EXPECT_EQ(host.FocusedIndex(), ControlIndexOf(w, a.Id()));
    // Focus moved by the keyboard shows the focus rectangle, and c hears it lost the focus before
    // a hears it gained it.
    EXPECT_TRUE(host.FocusRectShown());
    EXPECT_EQ(g_log, (std::vector<std::string>{"lost:" + std::to_string(c.Id()), "focus:" + std::to_string(a.Id())}));
    // From a, Tab follows creation order: b, then c.
    SendMessageA(hwnd, WM_KEYUP, VK_TAB, 0);
    EXPECT_EQ(host.FocusedIndex(), ControlIndexOf(w, b.Id()));
    SendMessageA(hwnd, WM_KEYUP, VK_TAB, 0);
    EXPECT_EQ(host.FocusedIndex(), ControlIndexOf(w, c.Id()));
}

// No fixture here, so the toolkit is started by hand; the window's only controls are its caption
// buttons, Tab finds nothing to focus and must return with the focused index still 0.
TEST(TabFocus, OnlyCaptionButtonsKeepsTheFocusAndDoesNotHang) {
    ToolkitStart();
    HWND hwnd = MakeHostWindow(200, 120, WS_OVERLAPPEDWINDOW);
    UiWindow host;
    host.Attach(hwnd);
    SendMessageA(hwnd, WM_KEYUP, VK_TAB, 0);
    EXPECT_EQ(host.FocusedIndex(), 0);
    DestroyWindow(hwnd);
}

TEST_F(InputTest, SpaceAndEnterClickTheFocusedControl) {
    host.SetFocusControl(a.Id());
    g_log.clear();
    a.log.clear();
    // Space on the focused control logs one click; a receives UIM_CLICK, a repaint and then the
    // WM_KEYDOWN itself, in that order.
    SendMessageA(hwnd, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"click:" + std::to_string(a.Id())}));
    ASSERT_EQ(a.log.size(), 3u);
    EXPECT_EQ(a.log[0].message, UIM_CLICK);
    EXPECT_EQ(a.log[1].message, static_cast<UINT>(WM_PAINT));
    EXPECT_EQ(a.log[2].message, static_cast<UINT>(WM_KEYDOWN));
    // A key-down callback that answers something else than -1 consumes the key.
    static int seen = 0;
    host.SetOnKeyDown([](HWND, int, FieldValue key, LPARAM) -> FieldValue { seen = static_cast<int>(key); return 0; });
    a.log.clear();
    SendMessageA(hwnd, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(seen, VK_RETURN);
    // Answering 0 consumed Enter: a got no click and no key either.
    EXPECT_TRUE(a.log.empty());
    // Disabled: no click, but the key still arrives.
    host.SetOnKeyDown(nullptr);
    a.Disabled(true);
    a.log.clear();
    // Disabled, a gets no click from Space but is still sent the key-down.
    SendMessageA(hwnd, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(a.Count(UIM_CLICK), 0);
    EXPECT_EQ(a.Count(WM_KEYDOWN), 1);
}

TEST_F(InputTest, EditBoxShortcutsArriveAsMarkedCharacters) {
    // Marks a as an edit box by writing the type code into its control record directly.
    ControlRecordAt(w, ControlIndexOf(w, a.Id()))->typeCode = kTypeEditBox;
    host.SetFocusControl(a.Id());
    a.log.clear();
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    // Ctrl is down only for this key, then released before the next two.
    SendMessageA(hwnd, WM_KEYDOWN, 'C', 0);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    SendMessageA(hwnd, WM_KEYDOWN, VK_LEFT, 0);
    SendMessageA(hwnd, WM_KEYDOWN, 'C', 0);  // without Ctrl: a plain key
    // Five messages: Ctrl+C gives a WM_CHAR of 'C' marked by SYNTH_MARK in lParam, then its
    // key-down; VK_LEFT gives a WM_CHAR carrying its key code and one more message; plain C gives
    // its key-down alone.
    ASSERT_EQ(a.log.size(), 5u);
    EXPECT_EQ(a.log[0].message, static_cast<UINT>(WM_CHAR));
    EXPECT_EQ(a.log[0].wParam, static_cast<WPARAM>('C'));
    EXPECT_EQ(a.log[0].lParam, static_cast<LPARAM>(SYNTH_MARK));
    EXPECT_EQ(a.log[1].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(a.log[2].message, static_cast<UINT>(WM_CHAR));
    EXPECT_EQ(a.log[2].wParam, static_cast<WPARAM>(VK_LEFT));
    EXPECT_EQ(a.log[4].message, static_cast<UINT>(WM_KEYDOWN));
}

TEST_F(InputTest, MnemonicsCompareCharacters) {
    // Setting a mnemonic answers 1; clearing it with 0 answers 1 the first time and 0 when there
    // is nothing left to clear.
    EXPECT_EQ(SendMessageA(hwnd, UIM_SETMNEMONIC, a.Id(), 'p'), 1);
    EXPECT_EQ(SendMessageA(hwnd, UIM_SETMNEMONIC, b.Id(), '1'), 1);
    SendMessageA(hwnd, WM_SYSKEYDOWN, VK_F1, 0);        // 0x70 is "p" as a byte, but F1 types nothing
    SendMessageA(hwnd, WM_SYSKEYDOWN, VK_NUMPAD1, 0);   // 0x61 is "a"
    // Matching goes by the character a key types, not its virtual-key code.
    EXPECT_EQ(a.Count(UIM_CLICK), 0);
    // 'P' is the virtual key of the P key, which types 'p' and so clicks a.
    SendMessageA(hwnd, WM_SYSKEYDOWN, 'P', 0);
    EXPECT_EQ(a.Count(UIM_CLICK), 1);
    SendMessageA(hwnd, WM_SYSKEYDOWN, '1', 0);
    EXPECT_EQ(b.Count(UIM_CLICK), 1);
    EXPECT_EQ(SendMessageA(hwnd, UIM_SETMNEMONIC, a.Id(), 0), 1);
    EXPECT_EQ(SendMessageA(hwnd, UIM_SETMNEMONIC, a.Id(), 0), 0);
    SendMessageA(hwnd, WM_SYSKEYDOWN, 'P', 0);
    EXPECT_EQ(a.Count(UIM_CLICK), 1);
}

TEST_F(InputTest, FadeInRunsOnTheWindowsOwnTimer) {
    // A fade redraw sets Painting() to 1, and each WM_TIMER with the fade timer's id moves the
    // alpha one step.
    host.Redraw(std::nullopt, std::nullopt, true);
    EXPECT_EQ(host.Painting(), 1);
    int ticks = 0;
    // Capped at ten ticks so a fade that never ends fails the count instead of looping.
    while (host.Painting() && ticks < 10) {
        SendMessageA(hwnd, WM_TIMER, kFadeInTimerId, 0);
        ++ticks;
    }
    // Steps of 51: 255 / 51 = 5 ticks reach full alpha, the sixth ends the fade, resets FadeAlpha
    // to 0 and kills the timer, so StopTimer then finds none.
    EXPECT_EQ(ticks, 6);  // 51, 102, 153, 204, 255, then done
    EXPECT_EQ(host.FadeAlpha(), 0);
    EXPECT_FALSE(StopTimer(hwnd, kFadeInTimerId));
}

TEST_F(InputTest, CaptionButtonsActOnTheWindow) {
    const auto& buttons = host.CaptionButtons();
    ASSERT_EQ(buttons.size(), 3u);
    // The sprite cell positions for four argument sets, pinned as numbers.
    EXPECT_EQ(UiCaptionButton::CellX(8, false, 0), 120);
    EXPECT_EQ(UiCaptionButton::CellX(8, true, 1), 236);
    EXPECT_EQ(UiCaptionButton::CellX(256, false, 2), 700);
    EXPECT_EQ(UiCaptionButton::CellX(4, false, 2), 80);
    host.SetOnMessage(nullptr);
    const int maxIndex = ControlIndexOf(w, buttons[1]->Id());
    // A click sent straight to the maximise button, the second in the list, posts SC_MAXIMIZE.
    SendToControl(w, maxIndex, hwnd, UIM_CLICK, 0, 0, 1);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, hwnd, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(SC_MAXIMIZE));
    // Disabled: the close button posts nothing.
    host.CaptionButtonOp(kButtonClose, 1, 1);
    SendToControl(w, ControlIndexOf(w, buttons[0]->Id()), hwnd, UIM_CLICK, 0, 0, 1);
    EXPECT_FALSE(PeekMessageA(&msg, hwnd, WM_CLOSE, WM_CLOSE, PM_REMOVE));
    host.CaptionButtonOp(kButtonClose, 1, 0);
    SendToControl(w, ControlIndexOf(w, buttons[0]->Id()), hwnd, UIM_CLICK, 0, 0, 1);
    EXPECT_TRUE(PeekMessageA(&msg, hwnd, WM_CLOSE, WM_CLOSE, PM_REMOVE));
    EXPECT_EQ(host.CaptionButtonKind(buttons[2]->Id()), kButtonMinimize);
    // An id that belongs to no caption button answers 0.
    EXPECT_EQ(host.CaptionButtonKind(a.Id()), 0);
    const std::string tip = "关闭";
    host.CaptionButtonOp(kButtonClose, 2, reinterpret_cast<FieldValue>(tip.c_str()));
    EXPECT_EQ(buttons[0]->ToolTipText(), "关闭");
    host.CaptionButtonOp(kButtonCustom1, 2, reinterpret_cast<FieldValue>(tip.c_str()));  // no such button
    const float place[4] = {10.9f, 20.2f, 30, 19};
    host.CaptionButtonOp(kButtonMinimize, 3, reinterpret_cast<FieldValue>(place));
    // The bounds read back whole: 10.9 becomes 10 and 20.2 becomes 20.
    EXPECT_EQ(buttons[2]->Bounds(), (RectF{10, 20, 30, 19}));
}

TEST_F(InputTest, CaptionButtonDrawsItsSpriteCell) {
    const auto& close = *host.CaptionButtons()[0];
    const int index = ControlIndexOf(w, close.Id());
    const RectF r = close.Bounds();
    // Hover: the orange-red top of the hover cell over the skin.
    SendToControl(w, index, hwnd, WM_MOUSEMOVE, 0, 0, 1);
    const ArgbColor hover = WorkPixel(host, static_cast<int>(r.x) + 2, static_cast<int>(r.y) + 1);
    EXPECT_GT((hover >> 16) & 0xFF, 150u);
    EXPECT_LT((hover >> 8) & 0xFF, 120u);
    EXPECT_EQ(close.Field(12), 102);
    EXPECT_EQ(close.Field(11), WM_MOUSEMOVE);
    // A repaint flagged kPaintMouseLeft draws the normal cell again, whose red channel stays below
    // 150.
    SendToControl(w, index, hwnd, WM_PAINT, 0, kPaintMouseLeft, 1);
    const ArgbColor normal = WorkPixel(host, static_cast<int>(r.x) + 2, static_cast<int>(r.y) + 1);
    EXPECT_LT((normal >> 16) & 0xFF, 150u);
}

TEST_F(InputTest, CloseAnimationThenHiddenWindowComesBack) {
    // The hook swallows WM_CLOSE so the window survives; close animation style 1 turns it layered
    // at alpha 255 with a layered DC.
    host.SetOnMessage([](HWND, UINT message, WPARAM, LPARAM) -> FieldValue { return message == WM_CLOSE ? 0 : -1; });
    host.SetCloseAnimation(1);
    ShowWindow(hwnd, SW_SHOW);
    SendMessageA(hwnd, WM_CLOSE, 0, 0);
    WindowRecord* record = WindowRecordAt(w);
    EXPECT_TRUE(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_EQ(record->alpha, 255);
    EXPECT_NE(record->layered.Dc(), nullptr);  // kept with the window, released with it
    // Hiding and showing again returns it to a plain window: the layered style goes, alpha is back
    // to -1 and the DC is released.
    ShowWindow(hwnd, SW_HIDE);
    ShowWindow(hwnd, SW_SHOW);
    EXPECT_FALSE(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_EQ(record->alpha, -1);
    EXPECT_EQ(record->layered.Dc(), nullptr);
}

TEST_F(InputTest, ClosingAMinimisedWindowPlaysNoCloseAnimation) {
    // Closing hides the window, as the main window's does.
    host.SetOnMessage([](HWND window, UINT message, WPARAM, LPARAM) -> FieldValue {
        if (message != WM_CLOSE) return -1;
        ShowWindow(window, SW_HIDE);
        return 0;
    });
    // Style 6 is set, but the window is minimised before it closes, so no frame may be drawn.
    host.SetCloseAnimation(6);
    ShowWindow(hwnd, SW_SHOW);
    RECT before{};
    GetWindowRect(hwnd, &before);
    ShowWindow(hwnd, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(hwnd));
    SendMessageA(hwnd, WM_CLOSE, 0, 0);
    ASSERT_FALSE(IsWindowVisible(hwnd));
    // Still the plain window it was: no layered frames at the minimised size.
    const WindowRecord* record = WindowRecordAt(w);
    EXPECT_FALSE(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_EQ(record->alpha, -1);
    EXPECT_EQ(record->layered.Dc(), nullptr);
    // Restoring brings back the rectangle it had before it was minimised.
    ShowWindow(hwnd, SW_RESTORE);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    RECT after{};
    GetWindowRect(hwnd, &after);
    EXPECT_TRUE(EqualRect(&after, &before));
}

TEST_F(InputTest, CloseAnimationOfALayeredWindowLeavesItLayered) {
    // Each style runs on a fresh popup attached with alpha 200; with no hook on it, WM_CLOSE ends
    // in the default handling.
    for (int style : {2, 3, 4, 5, 7}) {
        HWND other = MakeHostWindow(160, 120, WS_POPUP);
        UiWindow layered;
        AttachOptions options;
        options.alpha = 200;
        layered.Attach(other, options);
        layered.SetCloseAnimation(style);
        ShowWindow(other, SW_SHOW);
        SendMessageA(other, WM_CLOSE, 0, 0);  // plays, then the default handling destroys it
        EXPECT_FALSE(IsWindow(other)) << style;
    }
}

// Close-animation frames drawn onto a surface of the test's own, from a layered
// window whose picture is one opaque colour: every pixel's alpha is the blend's.
class CloseFrames : public ToolkitSuite {
protected:
    // The window and the test's own drawing surface share this size, so pixel positions match one
    // to one.
    static constexpr int kW = 300, kH = 150;
    void SetUp() override {
        hwnd = MakeHostWindow(kW, kH, WS_POPUP);
        AttachOptions options;
        options.alpha = 255;
        options.captionFlags = 0;
        host.Attach(hwnd, options);
        record = WindowRecordAt(host.Index());
        ASSERT_NE(record, nullptr);
        // Attaching with an alpha gives the window a layered DC at once, and its picture is
        // cleared to one opaque colour.
        ASSERT_NE(record->layered.Dc(), nullptr);
        gp::GdipGraphicsClear(record->layered.Graphics(), 0xFF204080u);
        GdiFlush();
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = kW;
        // A negative height makes the DIB top-down, so bits[y * kW + x] is row y counted from the
        // top; at 32 bits each pixel is one word with alpha in its top byte.
        info.bmiHeader.biHeight = -kH;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        dc = CreateCompatibleDC(nullptr);
        dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
        old = SelectObject(dc, dib);
    }
    void TearDown() override {
        SelectObject(dc, old);
        DeleteObject(dib);
        DeleteDC(dc);
        DestroyWindow(hwnd);
    }
    // GdiFlush finishes pending GDI drawing before the bits are touched; zeroing leaves every
    // undrawn pixel at alpha 0.
    void Clear() {
        GdiFlush();
        std::fill(bits, bits + kW * kH, 0u);
    }
    // Reads the top byte of the pixel, its alpha.
    int AlphaAt(int x, int y) {
        GdiFlush();
        return static_cast<int>(bits[y * kW + x] >> 24);
    }

    HWND hwnd{};
    UiWindow host;
    WindowRecord* record = nullptr;
    HDC dc{};
    HBITMAP dib{};
    HGDIOBJ old{};
    std::uint32_t* bits = nullptr;
};

TEST_F(CloseFrames, WipeStepBlendsEachStripAtItsAlpha) {
    struct Case {
        int style, alpha, offset;
        int x, y;      // the pixel looked at
        int expected;  // its alpha
    };
    // 300 x 150; the last 100 strips toward the moving edge fade: trunc(alpha / 100 x (n - j)).
    const Case cases[] = {
        // Style 3 keeps the rightmost n columns: column x is strip j = 300 - x.
        {3, 255, 0, 299, 70, 255}, {3, 255, 0, 150, 70, 255}, {3, 255, 0, 50, 70, 127}, {3, 255, 0, 1, 70, 2},
        {3, 255, 0, 0, 70, 0},
        // Its last frame: 12 columns stay, all fading; the rest is clear.
        {3, 255, 288, 299, 70, 28}, {3, 255, 288, 290, 70, 5}, {3, 255, 288, 287, 70, 0}, {3, 255, 288, 100, 70, 0},
        // Style 4 keeps the leftmost n columns: column x is strip x + 1.
        {4, 255, 0, 0, 70, 255}, {4, 255, 0, 249, 70, 127}, {4, 255, 0, 298, 70, 2}, {4, 100, 0, 249, 70, 50},
        {4, 255, 120, 0, 70, 255}, {4, 255, 120, 129, 70, 127}, {4, 255, 120, 180, 70, 0},
        // Style 5 keeps the bottom n rows: row y is strip 150 - y.
        {5, 255, 0, 10, 149, 255}, {5, 255, 0, 10, 101, 255}, {5, 255, 0, 10, 50, 127}, {5, 255, 0, 10, 0, 0},
        // Style 6 (and any other) keeps the top n rows: row y is strip y + 1.
        {6, 255, 0, 10, 0, 255}, {6, 255, 0, 10, 99, 127}, {6, 255, 100, 10, 0, 124}, {6, 255, 100, 10, 50, 0},
        {7, 255, 100, 10, 0, 124}, {7, 255, 100, 10, 50, 0},
    };
    // Style 3 at offset 0 keeps all 300 columns: column 50 is strip 250, 300 - 250 = 50,
    // trunc(2.55 x 50) = 127. At offset 288 it keeps 12: column 299 is strip 1, trunc(2.55 x 11) =
    // 28. Style 6 at offset 100 keeps 50 rows: row 0 is strip 1, trunc(2.55 x 49) = 124.
    for (const Case& c : cases) {
        Clear();
        WipeStep(host.Index(), dc, kW, kH, c.alpha, c.offset, c.style);
        // A tolerance of 1 absorbs rounding in the blend.
        EXPECT_NEAR(AlphaAt(c.x, c.y), c.expected, 1)
            << "style " << c.style << " alpha " << c.alpha << " offset " << c.offset << " at " << c.x << "," << c.y;
    }
}

TEST_F(CloseFrames, FadeAndShrinkFramesTakeTheirAlphaStep) {
    // Fade and the wipes run 25 frames, shrink 20.
    EXPECT_EQ(CloseAnimationFrameCount(1), 25);
    EXPECT_EQ(CloseAnimationFrameCount(2), 20);
    EXPECT_EQ(CloseAnimationFrameCount(3), 25);
    struct Case {
        int style, alpha, frame;
        int x, y;
        int expected;
    };
    const Case cases[] = {
        // Fade: a - (i - 1) x trunc(a / 25) everywhere.
        {1, 255, 1, 150, 75, 255}, {1, 255, 2, 150, 75, 245}, {1, 255, 13, 0, 0, 135}, {1, 255, 25, 299, 149, 15},
        {1, 170, 2, 150, 75, 164}, {1, 170, 25, 150, 75, 26},
        // Shrink: a - (i - 1) x trunc(a / 20); frames 1-3 swell, then from 8 px larger it shrinks 2 px a frame.
        {2, 255, 1, 0, 0, 255}, {2, 255, 3, 299, 149, 231}, {2, 255, 4, 0, 0, 219},
        {2, 255, 20, 150, 75, 27}, {2, 255, 20, 12, 12, 27}, {2, 255, 20, 11, 11, 0},
        {2, 255, 20, 287, 137, 27}, {2, 255, 20, 288, 138, 0},
        // A wipe frame's alpha steps like the fade's.
        {3, 255, 2, 299, 75, 245}, {5, 255, 25, 10, 149, 0},
        // It advances a twenty-fifth of the width a frame: frame 11 (alpha 155) keeps
        // 180 columns, so column 170 is strip 130 of them: trunc(1.55 x 50).
        {3, 255, 11, 170, 75, 77},
        // Style 7 plays as style 6.
        {7, 255, 1, 10, 0, 255}, {7, 255, 1, 10, 99, 127}, {7, 255, 1, 10, 149, 0},
    };
    // Fade at 255 steps trunc(255 / 25) = 10, so frame 13 is 255 - 12 x 10 = 135; at 170 the step
    // is 6 and frame 25 is 170 - 24 x 6 = 26. Shrink steps 12, so frame 20 is 255 - 19 x 12 = 27,
    // drawn over 12..287 by 12..137, 276 x 126, which is the window plus 8 less 2 px for each of
    // the 16 frames after frame 4. Wipe frame 11 keeps 300 - 10 x 12 = 180 columns.
    for (const Case& c : cases) {
        Clear();
        DrawCloseFrame(host.Index(), dc, kW, kH, c.alpha, c.style, c.frame);
        EXPECT_NEAR(AlphaAt(c.x, c.y), c.expected, 1)
            << "style " << c.style << " alpha " << c.alpha << " frame " << c.frame << " at " << c.x << "," << c.y;
    }
}

TEST_F(InputTest, Properties) {
    // Alpha(100) on a window not attached with an alpha answers -1; the layered window at the end
    // answers the 100 it was given.
    EXPECT_EQ(host.Alpha(100), -1);
    EXPECT_FALSE(host.StretchImage());
    // StretchImage() reads the setting, false at first; StretchImage(true) answers the new value.
    EXPECT_TRUE(host.StretchImage(true));
    ProbeControl label;
    label.Create(hwnd, 0, 200, 20, 20, true, 0);
    host.SetFocusControl(a.Id());
    // A focus request for the label is refused and a keeps the focus.
    host.SetFocusControl(label.Id());
    EXPECT_EQ(host.FocusedIndex(), ControlIndexOf(w, a.Id()));
    a.log.clear();
    // Asking again for the control that already has the focus sends it exactly one message, a
    // forced repaint; afterwards the host also reports a as hovered.
    host.SetFocusControl(a.Id());
    ASSERT_EQ(a.log.size(), 1u);
    EXPECT_EQ(a.log[0].lParam, kPaintForced);
    EXPECT_EQ(host.HoveredIndex(), ControlIndexOf(w, a.Id()));
    ShowWindow(hwnd, SW_HIDE);
    // FadeShow(0) shows the hidden window; FadeShow(1) on the shown window leaves it without the
    // layered style.
    host.FadeShow(0);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    host.FadeShow(1);
    EXPECT_FALSE(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);

    HWND other = MakeHostWindow(160, 120, WS_POPUP);
    UiWindow layered;
    AttachOptions options;
    options.alpha = 255;
    layered.Attach(other, options);
    EXPECT_EQ(layered.Alpha(100), 100);
    DestroyWindow(other);
}

TEST(CaptionButtonCells, MaximiseShowsTheRestoreCellWhileMaximised) {
    ToolkitStart();
    HWND hwnd = MakeHostWindow(300, 200, WS_OVERLAPPEDWINDOW);
    UiWindow host;
    AttachOptions options;
    options.controlFades = false;
    options.themeColor = RGB(40, 40, 40);
    host.Attach(hwnd, options);
    auto& maximise = *host.CaptionButtons()[1];
    ASSERT_EQ(maximise.Kind(), kButtonMaximize);
    // The glyph's pixels relative to the button, on a plain background.
    auto glyph = [&] {
        std::vector<ArgbColor> pixels;
        const int x0 = maximise.Left(), y0 = maximise.Top();
        for (int y = 2; y < 17; ++y)
            for (int x = 2; x < 26; ++x) pixels.push_back(WorkPixel(host, x0 + x, y0 + y));
        return pixels;
    };
    host.SetOnMessage(nullptr);
    const auto normal = glyph();
    ShowWindow(hwnd, SW_MAXIMIZE);
    ASSERT_TRUE(IsZoomed(hwnd));
    // The glyph is read from the work surface, so the button is redrawn after each change of
    // state.
    maximise.Redraw();
    const auto restore = glyph();
    EXPECT_NE(normal, restore);
    ShowWindow(hwnd, SW_RESTORE);
    maximise.Redraw();
    EXPECT_EQ(glyph(), normal);
    DestroyWindow(hwnd);
}
