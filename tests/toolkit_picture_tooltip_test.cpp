/*
 * Tests for the picture control and for the shared tooltip, run against real windows. PictureTest
 * attaches a UiWindow to a popup host. Each picture test then creates a UiPicture and observes it
 * in two ways: the pixel at the picture's centre on the work surface, and the interval of the
 * picture's running timer, which the test drives by sending WM_TIMER with that id itself. The
 * tooltip tests count the tools registered on the one shared tooltip window, read its delays back,
 * and subclass it to log the toolkit's requests. Some tests move the real cursor and pump messages
 * until the tip comes up.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "tests/support/host_window.h"
#include "tests/support/test_images.h"
#include "tests/support/toolkit_suite.h"
#include "ui/paint.h"
#include "ui/ui_picture.h"
#include "ui/ui_tooltip.h"
#include "ui/ui_window.h"

using namespace ui;
using namespace testing_support;

namespace {

class PictureTest : public ToolkitSuite {
protected:
    // Control fades are off, so a redraw presents at once instead of starting the control's fade
    // timer; the only timer left on a picture's id is its animation.
    void SetUp() override {
        hwnd = MakeHostWindow(300, 200, WS_POPUP);
        AttachOptions options;
        options.captionFlags = 0;
        options.controlFades = false;
        host.Attach(hwnd, options);
        w = host.Index();
    }
    void TearDown() override { DestroyWindow(hwnd); }
    // The timer id is built from the window index and the picture's position in the control list,
    // not from the picture's id, so Id() is first turned into a position by ControlIndexOf.
    UINT_PTR TimerOf(const UiPicture& picture) { return ControlTimerId(w, ControlIndexOf(w, picture.Id())); }
    // Red, green and blue frames of 10, 20 and 30 hundredths.
    ByteSet ThreeFrameGif(int d1 = 10, int d2 = 20, int d3 = 30) {
        // Each vector holds 16 values, one per pixel of a 4 x 4 frame, so every frame is a single
        // flat colour.
        const std::vector<unsigned char> red(16, 1), green(16, 2), blue(16, 3);
        return MakeGif(4, 4, {{d1, red}, {d2, green}, {d3, blue}});
    }
    // Every picture here spans 40 to 100 on both axes, so 70, 70 is its middle; the alpha byte is
    // masked off so only the colour is compared.
    ArgbColor Centre() { return WorkPixel(host, 70, 70) & 0x00FFFFFFu; }

    HWND hwnd{};
    UiWindow host;
    int w = 0;
};

}  // namespace

// A PNG has no frames, so FrameCount reads 0; even an explicit Animate(true) arms no timer.
TEST_F(PictureTest, StillPictureIsScaledAndStartsNoTimer) {
    UiPicture picture;
    const ByteSet png = MakePng(2, 2, std::vector<std::uint32_t>(4, 0xFF00FF00u));
    ASSERT_GT(picture.Create(hwnd, 40, 40, 60, 60, png), 0);
    EXPECT_EQ(Centre(), 0x0000FF00u);
    EXPECT_EQ(picture.FrameCount(), 0);
    EXPECT_EQ(RunningTimerInterval(hwnd, TimerOf(picture)), 0u);
    picture.Animate(true);
    EXPECT_EQ(RunningTimerInterval(hwnd, TimerOf(picture)), 0u);
}

TEST_F(PictureTest, AnimatedGifAdvancesAtItsDelaysAndWraps) {
    UiPicture picture;
    picture.Create(hwnd, 40, 40, 60, 60, ThreeFrameGif(), true);
    const UINT_PTR id = TimerOf(picture);
    const ArgbColor red = 0x00FF0000u, green = 0x0000FF00u, blue = 0x000000FFu;
    EXPECT_EQ(Centre(), red);
    // The first frame's delay of 10 hundredths of a second arms a 100 ms timer.
    EXPECT_EQ(RunningTimerInterval(hwnd, id), 100u);
    struct Step { ArgbColor colour; UINT interval; };
    // Each tick shows the next frame and re-arms the timer with that frame's delay; after blue
    // (300 ms) the sequence wraps back to red (100 ms).
    const Step steps[] = {{green, 200}, {blue, 300}, {red, 100}, {green, 200}};
    for (const Step& step : steps) {
        SendMessageA(hwnd, WM_TIMER, id, 0);
        EXPECT_EQ(Centre(), step.colour);
        EXPECT_EQ(RunningTimerInterval(hwnd, id), step.interval);
    }
    // A repaint of the window while running does not redraw the picture.
    EXPECT_EQ(picture.CurrentFrame(), 2);
    picture.Redraw();
    EXPECT_EQ(picture.CurrentFrame(), 2);
}

TEST_F(PictureTest, NotAnimatingShowsTheFirstFrameAndTheTimerStops) {
    UiPicture picture;
    picture.Create(hwnd, 40, 40, 60, 60, ThreeFrameGif());
    const UINT_PTR id = TimerOf(picture);
    EXPECT_EQ(Centre(), 0x00FF0000u);
    picture.Redraw();
    EXPECT_EQ(Centre(), 0x00FF0000u);
    // Created without animation, the tick finds nothing to advance and kills the timer, so its
    // interval reads 0.
    SendMessageA(hwnd, WM_TIMER, id, 0);  // the first tick stops it
    EXPECT_EQ(RunningTimerInterval(hwnd, id), 0u);
}

// The last argument turns a zero delay into 10 hundredths: delays 0, 5, 0 become 10, 5, 10, and
// the first timer runs at 100 ms. Without it, the zeros are kept.
TEST_F(PictureTest, ZeroDelaysCanBeTurnedIntoAHundredMilliseconds) {
    UiPicture plain, raised;
    plain.Create(hwnd, 10, 10, 20, 20, ThreeFrameGif(0, 5, 0), true);
    raised.Create(hwnd, 40, 40, 60, 60, ThreeFrameGif(0, 5, 0), true, true);
    EXPECT_EQ(plain.FrameDelays(), (std::vector<int>{0, 5, 0}));
    EXPECT_EQ(raised.FrameDelays(), (std::vector<int>{10, 5, 10}));
    EXPECT_EQ(RunningTimerInterval(hwnd, TimerOf(raised)), 100u);
}

TEST_F(PictureTest, ReCreatedAnimatedPictureStartsOver) {
    UiPicture picture;
    picture.Create(hwnd, 40, 40, 60, 60, ThreeFrameGif(), true);
    const UINT_PTR id = TimerOf(picture);
    SendMessageA(hwnd, WM_TIMER, id, 0);
    ASSERT_EQ(Centre(), 0x0000FF00u);
    ASSERT_TRUE(picture.Destroy());
    // Checking that the centre is not red makes the later red check prove that frame 0 was drawn
    // again, rather than being left over.
    ASSERT_NE(Centre(), 0x00FF0000u);
    picture.Create(hwnd, 40, 40, 60, 60, ThreeFrameGif(), true);
    EXPECT_EQ(Centre(), 0x00FF0000u) << "frame 0 is drawn again";
    EXPECT_EQ(RunningTimerInterval(hwnd, TimerOf(picture)), 100u);
    SendMessageA(hwnd, WM_TIMER, TimerOf(picture), 0);
    EXPECT_EQ(Centre(), 0x0000FF00u);
}

TEST_F(PictureTest, FrameDelaysStayInsideWhatAGifCanHold) {
    struct Case { int read, sane; };
    // Delays above 65535 are capped there. A negative read is taken as a 16-bit value wrapped
    // around: -1 + 65536 = 65535, -2 gives 65534, -65536 gives 0.
    const Case cases[] = {{0, 0}, {10, 10}, {65535, 65535}, {65536, 65535}, {2000000000, 65535},
                          {-1, 65535}, {-2, 65534}, {-65536, 0}};
    for (const Case& c : cases) EXPECT_EQ(SaneFrameDelay(c.read), c.sane) << c.read;
    // The longest delay a GIF holds (Wine reads it back as -1) arms 655.35 s, not billions of ms.
    UiPicture picture;
    picture.Create(hwnd, 40, 40, 60, 60, ThreeFrameGif(65535, 65534, 30), true);
    EXPECT_EQ(picture.FrameDelays(), (std::vector<int>{65535, 65534, 30}));
    // 65535 hundredths times 10 gives 655350 ms; the next frame's 65534 gives 655340.
    EXPECT_EQ(RunningTimerInterval(hwnd, TimerOf(picture)), 655350u);
    SendMessageA(hwnd, WM_TIMER, TimerOf(picture), 0);
    EXPECT_EQ(RunningTimerInterval(hwnd, TimerOf(picture)), 655340u);
}

// Bytes that decode to no image leave the handle null, draw nothing over the background and arm no
// timer, even with animation asked for.
TEST_F(PictureTest, BytesThatAreNoImageDrawNothing) {
    const ArgbColor before = Centre();
    UiPicture picture;
    picture.Create(hwnd, 40, 40, 60, 60, ByteSet{'n', 'o', 't'}, true);
    EXPECT_EQ(picture.Image().Handle(), nullptr);
    EXPECT_EQ(Centre(), before);
    EXPECT_EQ(RunningTimerInterval(hwnd, TimerOf(picture)), 0u);
}

TEST_F(PictureTest, DestroyStopsTheTimerAndReleasesTheImage) {
    UiPicture picture;
    picture.Create(hwnd, 40, 40, 60, 60, ThreeFrameGif(), true);
    const UINT_PTR id = TimerOf(picture);
    EXPECT_TRUE(picture.Destroy());
    EXPECT_EQ(RunningTimerInterval(hwnd, id), 0u);
    EXPECT_EQ(picture.Image().Handle(), nullptr);
}

// Without a source rectangle the whole 20 x 10 image is stretched into 40 x 20, so x = 5 falls in
// the red half and x = 35 in the blue half. The cell {12, 2, 6, 6} lies wholly in the blue half,
// so its 20 x 20 target is blue. A null image returns false.
TEST_F(PictureTest, DrawImagePartWholeOrCell) {
    WindowRecord* record = WindowRecordAt(w);
    // 20 x 10: the left half red, the right half blue.
    std::vector<std::uint32_t> pixels(200);
    for (int i = 0; i < 200; ++i) pixels[i] = (i % 20) < 10 ? 0xFFFF0000u : 0xFF0000FFu;
    UiImage image;
    image.LoadFromBytes(MakePng(20, 10, pixels));
    EXPECT_TRUE(DrawImagePart(record->work.Graphics(), image.Handle(), {0, 100, 40, 20}));
    EXPECT_EQ(WorkPixel(host, 5, 110) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(WorkPixel(host, 35, 110) & 0xFFFFFFu, 0x0000FFu);
    EXPECT_TRUE(DrawImagePart(record->work.Graphics(), image.Handle(), {100, 100, 20, 20}, RectF{12, 2, 6, 6}));
    EXPECT_EQ(WorkPixel(host, 110, 110) & 0xFFFFFFu, 0x0000FFu);
    EXPECT_FALSE(DrawImagePart(record->work.Graphics(), nullptr, {0, 0, 5, 5}));
}

namespace {

// Asks the tooltip window itself how many tools it holds, so the count includes tools added by
// earlier tests; hence the before values below.
int ToolCount() { return static_cast<int>(SendMessageA(SharedToolTip().Handle(), TTM_GETTOOLCOUNT, 0, 0)); }
int DelayTime(WPARAM which) {
    return static_cast<int>(SendMessageA(SharedToolTip().Handle(), TTM_GETDELAYTIME, which, 0));
}

}  // namespace

// Attaching a host adds exactly one tool. Twenty shows alternating between the two hosts add none,
// and destroying each host takes its tool away again.
TEST(ToolTip, OneToolPerHostHoweverOftenItShows) {
    ToolkitStart();
    const int before = ToolCount();
    HWND first = MakeHostWindow(200, 150, WS_POPUP, 40, 40);
    HWND second = MakeHostWindow(200, 150, WS_POPUP, 300, 40);
    UiWindow a, b;
    a.Attach(first);
    b.Attach(second);
    EXPECT_EQ(ToolCount(), before + 2);
    for (int i = 0; i < 20; ++i) {
        SharedToolTip().RefreshRect(i % 2 ? first : second);
        SharedToolTip().Show("", "第 " + std::to_string(i) + " 次");
    }
    EXPECT_EQ(ToolCount(), before + 2);
    DestroyWindow(second);
    EXPECT_EQ(ToolCount(), before + 1);
    DestroyWindow(first);
    EXPECT_EQ(ToolCount(), before);
}

namespace {

// Records the messages that reach the tooltip window while it lives.
class TipMessageLog {
public:
    // Swaps in Proc as the tooltip's window procedure and keeps the old one for forwarding and for
    // restoring in the destructor. Only one log may live at a time, since Proc reaches it through
    // the static instance_.
    TipMessageLog() {
        instance_ = this;
        previous_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(SharedToolTip().Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    }
    ~TipMessageLog() {
        SetWindowLongPtrA(SharedToolTip().Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
        instance_ = nullptr;
    }
    // The toolkit's own requests (WM_USER and up); painting and timers are the window's business.
    std::vector<UINT> requests;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // From WM_USER up to just below 0x8000 are the control's own requests, such as the TTM_
        // messages; system messages and the WM_APP range are left out. Every message is still
        // forwarded.
        if (message >= WM_USER && message < 0x8000) instance_->requests.push_back(message);
        return CallWindowProcA(instance_->previous_, window, message, wParam, lParam);
    }
    static inline TipMessageLog* instance_ = nullptr;
    WNDPROC previous_ = nullptr;
};

// Rests the mouse over the host until the tip comes up; the tip's height, 0 when it never shows.
int ShownTipHeight(HWND host, DWORD patience = 4000) {
    RECT r{};
    GetWindowRect(host, &r);
    const DWORD start = GetTickCount();
    for (int moves = 0; GetTickCount() - start < patience; ++moves) {
        if (moves < 3) SetCursorPos(r.left + 60 + moves, r.top + 50);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (IsWindowVisible(SharedToolTip().Handle())) {
            RECT tip{};
            GetWindowRect(SharedToolTip().Handle(), &tip);
            return tip.bottom - tip.top;
        }
        Sleep(20);
    }
    return 0;
}

}  // namespace

TEST(ToolTip, CreatingTwiceKeepsOneWindowAndEmptyShowsSendNothing) {
    ToolkitStart();
    HWND tip = SharedToolTip().Handle();
    // A second Create must reuse the window that already exists.
    SharedToolTip().Create();
    EXPECT_EQ(SharedToolTip().Handle(), tip);
    // Each delay goes to its own setting, read back from the tip: the
    // pop-down time is the tooltip window's own unless set.
    const int autoPop = DelayTime(TTDT_AUTOPOP);
    EXPECT_GT(autoPop, 500);
    SharedToolTip().SetInitialDelay(1234);
    EXPECT_EQ(DelayTime(TTDT_INITIAL), 1234);
    EXPECT_EQ(DelayTime(TTDT_AUTOPOP), autoPop);
    SharedToolTip().SetAutoPopDelay(7000);
    EXPECT_EQ(DelayTime(TTDT_AUTOPOP), 7000);
    EXPECT_EQ(DelayTime(TTDT_INITIAL), 1234);
    SharedToolTip().SetAutoPopDelay(autoPop);
    HWND host = MakeHostWindow(200, 150, WS_POPUP);
    UiWindow window;
    window.Attach(host);  // attaching sets the initial delay to 500 and nothing else
    EXPECT_EQ(DelayTime(TTDT_INITIAL), 500);
    EXPECT_EQ(DelayTime(TTDT_AUTOPOP), autoPop);
    SharedToolTip().RefreshRect(host);
    // Leaves the tool with no text, so the logged shows below start from an empty tip.
    SharedToolTip().Show("", "");  // clears whatever an earlier test left
    {
        // With no text already in the tool, an empty show, and a title with no text, send no
        // request at all to the tooltip window.
        TipMessageLog log;
        SharedToolTip().Show("", "");
        SharedToolTip().Show("标题", "");  // no text: a title alone never shows either
        EXPECT_TRUE(log.requests.empty()) << log.requests.size() << " messages, the first " << std::hex
                                          << (log.requests.empty() ? 0 : log.requests[0]);
    }
    // With a text in the tool, an empty show hides and clears it.
    SharedToolTip().Show("", "有字");
    {
        // Now that the tool has text, the empty show must send TTM_POP and clear the current text.
        TipMessageLog log;
        SharedToolTip().Show("", "");
        EXPECT_NE(std::find(log.requests.begin(), log.requests.end(), static_cast<UINT>(TTM_POP)), log.requests.end());
    }
    EXPECT_EQ(SharedToolTip().CurrentText(), "");
    DestroyWindow(host);
}

TEST(ToolTip, AnEmptyTitleLeavesNoTitleLineAndAnEmptyTextHidesTheTip) {
    ToolkitStart();
    // A plain window as the tool: a skinned host would clear the tip itself on
    // mouse moves that find no control under the pointer.
    HWND hwnd = MakeHostWindow(200, 150, WS_POPUP, 100, 100);
    // The window must be shown and in the foreground for the tooltip to react to the mouse resting
    // over it.
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    SharedToolTip().Attach(hwnd);
    SharedToolTip().Show("", "一行提示");
    const int plain = ShownTipHeight(hwnd);
    SharedToolTip().Show("标题", "一行提示");
    const int titled = ShownTipHeight(hwnd);
    SharedToolTip().Show("", "一行提示");
    const int again = ShownTipHeight(hwnd);
    // One line of a 12 px font with the bubble's margins: about 20 px.
    EXPECT_GT(plain, 10);
    EXPECT_LT(plain, 40);
    // A title adds its own line, so the titled tip must be more than 10 px taller than the plain
    // one.
    EXPECT_GT(titled, plain + 10);
    EXPECT_EQ(again, plain) << "the title goes with the next show that has none";
    ASSERT_TRUE(IsWindowVisible(SharedToolTip().Handle()));
    SharedToolTip().Show("", "");
    EXPECT_FALSE(IsWindowVisible(SharedToolTip().Handle())) << "hidden at once";
    // A shorter patience is enough here, since the test only checks that the tip does not reappear
    // after the empty show.
    EXPECT_EQ(ShownTipHeight(hwnd, 1500), 0) << "and it does not come back";
    SharedToolTip().Detach(hwnd);
    DestroyWindow(hwnd);
}

TEST(ToolTip, ShowsAfterTheMouseRestsOverAControl) {
    ToolkitStart();
    HWND hwnd = MakeHostWindow(300, 200, WS_POPUP, 100, 100);
    UiWindow host;
    AttachOptions options;
    options.captionFlags = 0;
    host.Attach(hwnd, options);
    ProbeControl control;
    // The host sits at 100, 100, so the screen point 180, 170 is 80, 70 in the window, inside the
    // control's rectangle from 50, 50 to 150, 110.
    control.Create(hwnd, 50, 50, 100, 60);
    control.ToolTipText("模型类型 *.NPKNPK");
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    SetCursorPos(100 + 80, 100 + 70);
    bool shown = false;
    const DWORD start = GetTickCount();
    int moves = 0;
    while (!shown && GetTickCount() - start < 4000) {
        // The first three passes nudge the cursor one pixel each, so the host sees mouse moves
        // over the control; then it rests until the tip shows or 4 s pass.
        if (moves++ < 3) SetCursorPos(100 + 80 + moves, 100 + 70);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        shown = IsWindowVisible(SharedToolTip().Handle()) != 0;
        Sleep(20);
    }
    EXPECT_EQ(SharedToolTip().CurrentText(), "模型类型 *.NPKNPK");
    EXPECT_TRUE(shown);
    DestroyWindow(hwnd);
}
