#include <gtest/gtest.h>

#include "tests/support/host_window.h"
#include "tests/support/toolkit_suite.h"
#include "ui/draw.h"
#include "ui/paint.h"
#include "ui/ui_window.h"

using namespace ui;
using namespace testing_support;

TEST(Geometry, RectsIntersectAndPointInRect) {
    EXPECT_FALSE(RectsIntersect({0, 0, 10, 10}, {10, 0, 5, 5}));  // touching only
    EXPECT_TRUE(RectsIntersect({0, 0, 10, 10}, {9, 9, 5, 5}));
    EXPECT_FALSE(RectsIntersect({0, 0, 10, 10}, {0, 10, 5, 5}));
    EXPECT_TRUE(PointInRect({10, 10, 20, 20}, 10, 10));
    EXPECT_FALSE(PointInRect({10, 10, 20, 20}, 30, 10));
    EXPECT_EQ(SignedHiWord(static_cast<FieldValue>(0xFFF00000u)), -16);
    EXPECT_EQ(SignedHiWord(0x00050000), 5);
    RectF r{1, 2, 3, 4};
    OffsetRectF(-1, -1, 2, 2, r);
    EXPECT_EQ(r, (RectF{0, 1, 5, 6}));
}

TEST(Colours, IsDarkColor) {
    struct Case { int r, g, b; bool dark; };
    const Case cases[] = {
        {255, 200, 0, false}, {255, 0, 0, true}, {126, 126, 0, false}, {125, 255, 125, true},
        {0, 0, 0, true}, {255, 255, 255, false}, {125, 125, 125, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsDarkColor(0x10000000u | (c.r << 16) | (c.g << 8) | c.b), c.dark) << c.r << "," << c.g << "," << c.b;
}

namespace {

class PaintTest : public ToolkitSuite {
protected:
    void Attach(std::optional<int> alpha, bool fades, int style = 5, int width = 300, int height = 200) {
        hwnd = MakeHostWindow(width, height, WS_POPUP);
        AttachOptions options;
        options.captionFlags = 0;
        options.alpha = alpha;
        options.controlFades = fades;
        options.frameStyle = style;
        options.themeColor = RGB(40, 120, 200);
        host.Attach(hwnd, options);
        w = host.Index();
    }
    void TearDown() override { if (hwnd) DestroyWindow(hwnd); }
    WindowRecord& Record() { return *WindowRecordAt(w); }

    HWND hwnd{};
    UiWindow host;
    int w = 0;
};

}  // namespace

TEST_F(PaintTest, BorderOnTheWorkSurfaceAfterTheFirstPaint) {
    Attach(std::nullopt, false, 0);
    // Square frame: the outer line at the 5-pixel margin is darker than the body.
    const ArgbColor body = WorkPixel(host, 150, 100);
    const ArgbColor edge = WorkPixel(host, 150, 5);
    // Alpha 254, premultiplied on the surface.
    EXPECT_NEAR(static_cast<int>(body & 0xFF), 200, 1);
    EXPECT_NEAR(static_cast<int>((body >> 8) & 0xFF), 120, 1);
    EXPECT_LT((edge >> 8) & 0xFF, (body >> 8) & 0xFF);
}

TEST_F(PaintTest, LayeredShadowRingsOutsideTheBody) {
    Attach(255, false, 0);
    // Rings 1 to 4 pixels outside the body (body starts at x = 5): alphas 75, 55, 25, 15.
    const int expected[] = {75, 55, 25, 15};
    for (int ring = 1; ring <= 4; ++ring) {
        const ArgbColor pixel = WorkPixel(host, 150, 5 - ring);
        EXPECT_NEAR(static_cast<int>(pixel >> 24), expected[ring - 1], 6) << "ring " << ring;
        EXPECT_EQ(pixel & 0xFFFFFF, 0u) << "ring " << ring;  // black shadow
    }
    EXPECT_EQ(WorkPixel(host, 150, 0) >> 24, 0u);
}

TEST_F(PaintTest, RepaintWhileBusyPaintingChangesNothing) {
    Attach(std::nullopt, false);
    ProbeControl control(0xFFFF0000u);
    control.Create(hwnd, 100, 80, 40, 30);
    const auto work = SurfaceBytes(host.Field(kWfWorkDib));
    host.SetPainting(1);
    FillRectSolid(Record().background.Graphics(), {0, 0, 300, 200}, 0xFF00FF00u);
    control.log.clear();
    RepaintRegion(w, {90, 70, 60, 50}, true);
    EXPECT_TRUE(control.log.empty());
    EXPECT_EQ(SurfaceBytes(host.Field(kWfWorkDib)), work);
    host.SetPainting(0);
}

TEST(RegionRepaint, RestoresBackgroundAndPaintsOnlyInside) {
    ToolkitStart();
    // On a layered window, a control reaching into the frame band clears the
    // band as it paints; the controls painted after it in the same region must
    // still be clipped to the region.
    for (std::optional<int> alpha : {std::optional<int>{}, std::optional<int>{255}}) {
        SCOPED_TRACE(alpha ? "layered" : "plain");
        HWND hwnd = MakeHostWindow(300, 200, WS_POPUP);
        UiWindow host;
        AttachOptions options;
        options.captionFlags = 0;
        options.alpha = alpha;
        options.controlFades = false;
        options.themeColor = RGB(40, 120, 200);
        host.Attach(hwnd, options);
        const int w = host.Index();
        ProbeControl edge(0xFF00FF00u);
        edge.Create(hwnd, 3, 60, 20, 80);  // reaches into the band (x < 8)
        ProbeControl translucent(0x80FF0000u);
        translucent.Create(hwnd, 15, 80, 145, 40);
        edge.Redraw();
        translucent.Redraw();
        const ArgbColor outside = WorkPixel(host, 150, 110);
        const ArgbColor band = WorkPixel(host, 1, 100);
        edge.log.clear();
        translucent.log.clear();
        RepaintRegion(w, {10, 70, 30, 40}, true);
        ASSERT_EQ(edge.Count(WM_PAINT), 1);
        ASSERT_EQ(translucent.Count(WM_PAINT), 1);
        EXPECT_EQ(translucent.log[0].paintAlone, 0);
        // Inside the region the control was blended once on the restored background...
        EXPECT_EQ(WorkPixel(host, 30, 100), outside);
        // ...and outside it nothing was blended again.
        EXPECT_EQ(WorkPixel(host, 150, 110), outside);
        EXPECT_EQ(WorkPixel(host, 1, 100), band);
        DestroyWindow(hwnd);
    }
}

TEST_F(PaintTest, MiddleRepaintDrawsNoFrame) {
    Attach(255, false, 0);
    const auto before = SurfaceBytes(host.Field(kWfWorkDib));
    gp::GdipGraphicsClear(Record().work.Graphics(), 0xFF123456u);  // spoil the shadow band
    // Give the background back to the middle, then repaint there only.
    RepaintRegion(w, {100, 80, 50, 40}, false);
    EXPECT_EQ(WorkPixel(host, 150, 2), 0xFF123456u);  // the band was not touched
}

TEST_F(PaintTest, ControlFadeStartsItsTimerInsteadOfPresenting) {
    Attach(std::nullopt, true);
    ProbeControl control;
    control.Create(hwnd, 10, 10, 20, 20);
    // The bracket's default presents at once: it never restarts the control's timer.
    control.Redraw();
    EXPECT_FALSE(StopTimer(hwnd, ControlTimerId(w, 1)));
    control.presentation = Presentation::kNone;
    control.Redraw();
    EXPECT_FALSE(StopTimer(hwnd, ControlTimerId(w, 1)));
    control.presentation = Presentation::kFade;
    control.Redraw();
    EXPECT_TRUE(StopTimer(hwnd, ControlTimerId(w, 1)));
    // With control fades off the bracket presents at once and starts no timer.
    WindowRecordAt(w)->controlFades = false;
    control.Redraw();
    EXPECT_FALSE(StopTimer(hwnd, ControlTimerId(w, 1)));
}

TEST_F(PaintTest, TimerTicksReachTheirControlOrAreKilled) {
    Attach(std::nullopt, false);
    ProbeControl a, b;
    a.Create(hwnd, 10, 10, 20, 20);
    b.Create(hwnd, 40, 10, 20, 20);
    b.log.clear();
    SendMessageA(hwnd, WM_TIMER, ControlTimerId(w, 2), 0);
    ASSERT_EQ(b.Count(WM_TIMER), 1);
    host.SetPainting(1);  // dropped while the window repaints
    SendMessageA(hwnd, WM_TIMER, ControlTimerId(w, 2), 0);
    EXPECT_EQ(b.Count(WM_TIMER), 1);
    host.SetPainting(0);
    // A stale id names no control: it is killed.
    StartTimer(hwnd, ControlTimerId(w, 9));
    SendMessageA(hwnd, WM_TIMER, ControlTimerId(w, 9), 0);
    EXPECT_FALSE(StopTimer(hwnd, ControlTimerId(w, 9)));
}

TEST_F(PaintTest, FocusRectangleOnlyForKeyboardFocus) {
    Attach(std::nullopt, false);
    ProbeControl control(0xFFFFFFFFu);
    control.Create(hwnd, 50, 50, 40, 30);
    host.SetFocusedIndex(1);
    host.SetFocusRectShown(false);
    control.Redraw();
    EXPECT_EQ(WorkPixel(host, 52, 50), 0xFFFFFFFFu);
    host.SetFocusRectShown(true);
    control.Redraw();
    // The dashed rectangle darkens the edge somewhere along the top.
    int darker = 0;
    for (int x = 51; x < 88; ++x) darker += WorkPixel(host, x, 50) != 0xFFFFFFFFu;
    EXPECT_GT(darker, 5);
}

TEST(Primitives, RectBorderStylesAndColours) {
    ToolkitStart();
    BufferSurface surface(40, 40);
    GpGraphics* g = surface.Graphics();
    const FieldValue dib = reinterpret_cast<FieldValue>(surface.Dib());
    gp::GdipSetSmoothingMode(g, Gdiplus::SmoothingModeNone);
    gp::GdipGraphicsClear(g, 0xFFFFFFFFu);
    DrawRectBorder(g, {5, 5, 20, 20}, 0xFF0000FFu);  // a colour, not a style
    EXPECT_EQ(SurfacePixel(dib, 10, 5), 0xFF0000FFu);
    EXPECT_EQ(SurfacePixel(dib, 15, 15), 0xFFFFFFFFu);
    gp::GdipGraphicsClear(g, 0xFFFFFFFFu);
    DrawRectBorder(g, {5, 5, 20, 20}, 0);  // style 0: fully transparent
    EXPECT_EQ(SurfacePixel(dib, 10, 5), 0xFFFFFFFFu);
    gp::GdipGraphicsClear(g, 0xFFFFFFFFu);
    FillRectSolid(g, {0, 0, 10, 10}, 0xFF000000u);  // fills w - 1 by h - 1
    EXPECT_EQ(SurfacePixel(dib, 8, 8), 0xFF000000u);
    EXPECT_EQ(SurfacePixel(dib, 10, 10), 0xFFFFFFFFu);
}
