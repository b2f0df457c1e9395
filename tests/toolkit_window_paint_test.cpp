// Full redraws of host windows: skin, fades, nine-slice, title, caption layout.
#include <gtest/gtest.h>

#include "tests/support/gdi_objects.h"
#include "tests/support/host_window.h"
#include "tests/support/test_images.h"
#include "tests/support/toolkit_suite.h"
#include "ui/caption_button.h"
#include "ui/ui_picture.h"
#include "ui/ui_window.h"
#include "ui/window_paint.h"

using namespace ui;
using namespace testing_support;

namespace {

ByteSet SolidSkin(int width, int height, std::uint32_t argb) {
    return MakePng(width, height, std::vector<std::uint32_t>(static_cast<size_t>(width * height), argb));
}

class WindowPaintTest : public ToolkitSuite {
protected:
    void TearDown() override {
        for (HWND h : windows) if (IsWindow(h)) DestroyWindow(h);
    }
    HWND Make(int width, int height, DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU) {
        windows.push_back(MakeHostWindow(width, height, style));
        return windows.back();
    }
    std::vector<HWND> windows;
};

int Channel(ArgbColor c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

}  // namespace

TEST(WindowPaintRoutines, FadeExtentsAndConversions) {
    EXPECT_EQ(FadeExtent(100), 50);
    EXPECT_EQ(FadeExtent(80), 40);
    EXPECT_EQ(FadeExtent(101), 100);
    EXPECT_EQ(FadeExtent(300), 100);
    EXPECT_EQ(WithAlpha(0x80123456u, 0x20), 0x20123456u);
    const RECT r = RectFToRect({1.9f, -1.5f, 10.2f, 5.9f});
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.top, -1);  // toward zero
    EXPECT_EQ(r.right, 12);
    EXPECT_EQ(r.bottom, 4);
    EXPECT_EQ(RectToRectF(RECT{2, 3, 12, 8}), (RectF{2, 3, 10, 5}));
}

TEST_F(WindowPaintTest, NaturalSizeSkinWithFadedEdgesIntoTheThemeColour) {
    HWND hwnd = Make(300, 200);
    UiWindow host;
    AttachOptions options;
    options.skinBytes = SolidSkin(100, 80, 0xFFFF0000u);
    options.captionFlags = 0;
    host.Attach(hwnd, options);
    host.Redraw(std::nullopt, RGB(0, 0, 255));
    // The skin at (5, 5), fading into blue over its last 50 columns and 40 rows.
    const ArgbColor inside = BackgroundPixel(host, 20, 20);
    EXPECT_GT(Channel(inside, 16), 240);
    const ArgbColor rightEdge = BackgroundPixel(host, 5 + 98, 20);
    EXPECT_GT(Channel(rightEdge, 0), 200);  // mostly the theme colour
    // Beyond the skin: the theme colour at alpha 254 (premultiplied on the surface).
    const ArgbColor theme = BackgroundPixel(host, 200, 150);
    EXPECT_GE(Channel(theme, 0), 253);
    EXPECT_EQ(theme & 0xFFFF00u, 0u);
}

TEST_F(WindowPaintTest, StretchedSkinFillsTheBody) {
    HWND hwnd = Make(300, 200);
    UiWindow host;
    AttachOptions options;
    options.skinBytes = SolidSkin(10, 10, 0xFF00FF00u);
    options.themeColor = RGB(0, 0, 255);
    options.stretch = true;
    options.captionFlags = 0;
    host.Attach(hwnd, options);
    EXPECT_GT(Channel(BackgroundPixel(host, 150, 100), 8), 240);
    EXPECT_TRUE(host.StretchImage());
    // At natural size the rest of the body is the theme colour, which now
    // follows the skin (the pixel at 85 %): the same green, but no skin pixels
    // beyond 10 x 10 means the faded edge runs into it without a seam.
    EXPECT_FALSE(host.StretchImage(false));
    EXPECT_EQ(host.Field(kWfThemeColor), static_cast<FieldValue>(RGB(0, 255, 0)));
}

TEST_F(WindowPaintTest, ThemeColourFromTheSkinUnlessGiven) {
    HWND hwnd = Make(200, 150);
    UiWindow host;
    AttachOptions options;
    options.captionFlags = 0;
    options.themeColor = RGB(9, 9, 9);
    host.Attach(hwnd, options);
    host.Redraw(SolidSkin(20, 20, 0xFF204060u), static_cast<COLORREF>(-1));
    EXPECT_EQ(host.Field(kWfThemeColor), static_cast<FieldValue>(RGB(0x20, 0x40, 0x60)));
    host.Redraw(std::nullopt, RGB(1, 2, 3));
    EXPECT_EQ(host.Field(kWfThemeColor), static_cast<FieldValue>(RGB(1, 2, 3)));
    // No skin: the colour keeps its value.
    HWND bare = Make(200, 150);
    UiWindow plain;
    AttachOptions none;
    none.captionFlags = 0;
    none.themeColor = RGB(7, 8, 9);
    plain.Attach(bare, none);
    plain.Redraw();
    EXPECT_EQ(plain.Field(kWfThemeColor), static_cast<FieldValue>(RGB(7, 8, 9)));
}

TEST_F(WindowPaintTest, MaximisedWindowHasNoMargin) {
    // A window already as large as a maximised one keeps its size when it is
    // maximised: the margin alone changes, and that repaints it all the same.
    RECT work{};
    ASSERT_TRUE(GetWorkArea(work));
    const SIZE maximised{work.right - work.left + 1, work.bottom - work.top};
    for (const SIZE size : {SIZE{300, 200}, maximised}) {
        SCOPED_TRACE(size.cx);
        HWND hwnd = Make(size.cx, size.cy, WS_OVERLAPPEDWINDOW);
        UiWindow host;
        host.Attach(hwnd);
        ShowWindow(hwnd, SW_MAXIMIZE);
        ASSERT_TRUE(IsZoomed(hwnd));
        auto& close = *host.CaptionButtons()[0];
        EXPECT_EQ(close.Top(), 1);
        EXPECT_EQ(close.Left(), host.WindowWidth() - 3 - 11 - 28);
        EXPECT_EQ(host.IconPicture().Left(), 6);
        ShowWindow(hwnd, SW_RESTORE);
        DestroyWindow(hwnd);
    }
}

TEST_F(WindowPaintTest, NineSliceKeepsItsCornersAndStretchesTheMiddle) {
    HWND hwnd = Make(200, 160, WS_POPUP);
    UiWindow host;
    // A 30 x 30 skin: red border band of 10 px, green centre.
    std::vector<std::uint32_t> pixels(900);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            pixels[y * 30 + x] = (x >= 10 && x < 20 && y >= 10 && y < 20) ? 0xFF00FF00u : 0xFFFF0000u;
    AttachOptions options;
    options.skinBytes = MakePng(30, 30, pixels);
    options.frameStyle = 1;
    options.nineSliceMargins = std::array<int, 4>{10, 10, 20, 20};  // the centre as left, top, right, bottom
    options.captionFlags = kCaptionIcon | kCaptionTitle | kCaptionClose;
    host.Attach(hwnd, options);
    EXPECT_GT(Channel(BackgroundPixel(host, 4, 4), 16), 240);       // corner
    EXPECT_GT(Channel(BackgroundPixel(host, 100, 80), 8), 240);     // stretched centre
    EXPECT_GT(Channel(BackgroundPixel(host, 195, 80), 16), 240);    // right edge band
    // No frame, icon or title on a nine-slice window; caption buttons are still placed.
    EXPECT_EQ(host.CaptionButtons()[0]->Left(), 200 - 5 - 3 - 11 - 28);
}

TEST_F(WindowPaintTest, TitleIsDrawnInItsRectangle) {
    HWND hwnd = Make(300, 120);
    UiWindow host;
    AttachOptions options;
    options.themeColor = RGB(255, 255, 255);
    host.Attach(hwnd, options);
    auto inkIn = [&](int left, int right) {
        int ink = 0;
        for (int y = 12; y < 27; ++y)
            for (int x = left; x < right; ++x) ink += Channel(WorkPixel(host, x, y), 8) < 200;
        return ink;
    };
    const int before = inkIn(33, 150);
    SetWindowTextA(hwnd, "Skelvane 模型清理");
    EXPECT_GT(inkIn(33, 150), before + 20);
}

// A new title leaves nothing of the old one, its glow around the rectangle
// included (black on a dark skin): the caption is what a full redraw paints,
// on the work surface and in the picture a layered window shows.
TEST_F(WindowPaintTest, NewTitleLeavesNothingOfTheOld) {
    auto caption = [](FieldValue dib) {
        std::vector<ArgbColor> pixels;
        for (int y = 5; y < 34; ++y)
            for (int x = 27; x < 200; ++x) pixels.push_back(SurfacePixel(dib, x, y));
        return pixels;
    };
    for (const std::optional<int> alpha : {std::optional<int>{}, std::optional<int>{255}}) {
        SCOPED_TRACE(alpha ? "layered" : "plain");
        HWND hwnd = Make(300, 120);
        UiWindow host;
        AttachOptions options;
        options.themeColor = RGB(30, 30, 40);
        options.alpha = alpha;
        host.Attach(hwnd, options);
        SetWindowTextA(hwnd, "Wide title");
        SetWindowTextA(hwnd, " ");
        const auto work = caption(host.Field(kWfWorkDib));
        const auto shown = caption(host.Field(alpha ? kWfLayeredDib : kWfWorkDib));
        host.Redraw();
        EXPECT_EQ(work, caption(host.Field(kWfWorkDib)));
        EXPECT_EQ(shown, caption(host.Field(alpha ? kWfLayeredDib : kWfWorkDib)));
    }
}

// The way the program starts: attached to a hidden window, filled, titled and
// given its icon, then shown. The window is rendered in full once (the frame
// recalculated while attaching and the first show find the picture finished),
// and the icon that came after attaching is in the caption all the same.
TEST_F(WindowPaintTest, RenderedInFullOnceFromAttachToFirstShow) {
    HWND hwnd = Make(300, 200);
    UiWindow host;
    static int renders;
    renders = 0;
    host.SetOnPaintBackground([](HWND, GpGraphics*, HDC, int, int) { ++renders; });  // once per full redraw
    AttachOptions options;
    options.themeColor = RGB(255, 255, 255);
    host.Attach(hwnd, options);
    ProbeControl control;
    control.Create(hwnd, 100, 80, 40, 30);
    control.Redraw();  // as every control of the toolkit paints itself when it is made
    SetWindowTextA(hwnd, "Skelvane");
    HICON red = MakeArgbIcon(16, 16, std::vector<std::uint32_t>(256, 0xFFFF0000u));
    SendMessageA(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(red));
    SendMessageA(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(red));
    ShowWindow(hwnd, SW_SHOW);
    MSG message;
    while (PeekMessageA(&message, hwnd, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    EXPECT_EQ(renders, 1);
    // The icon square (11, 11, 16 x 16) and the control, on the surface the screen is painted from.
    const ArgbColor icon = WorkPixel(host, 18, 18);
    EXPECT_GT(Channel(icon, 16), 240);
    EXPECT_LT(Channel(icon, 8), 15);
    EXPECT_EQ(WorkPixel(host, 120, 95), 0xFF0000FFu);

    // A translucent icon replaces the one drawn into the background: the
    // caption is what a full redraw paints, with nothing of the old icon.
    HICON green = MakeArgbIcon(16, 16, std::vector<std::uint32_t>(256, 0x8000FF00u));
    SendMessageA(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(green));
    auto iconSquare = [&] {
        std::vector<ArgbColor> pixels;
        for (int y = 11; y < 27; ++y)
            for (int x = 11; x < 27; ++x) pixels.push_back(WorkPixel(host, x, y));
        return pixels;
    };
    const auto replaced = iconSquare();
    EXPECT_GT(Channel(replaced[8 * 16 + 8], 8), 200);
    host.Redraw();
    EXPECT_EQ(replaced, iconSquare());
    ShowWindow(hwnd, SW_HIDE);
    DestroyWindow(hwnd);
    DestroyIcon(red);
    DestroyIcon(green);
}

// Every full redraw turns the window icon into a picture for the caption; the
// GDI objects of that conversion all go again, for icons with soft and with
// hard alpha (which take different ways).
TEST_F(WindowPaintTest, FullRedrawsWithACaptionIconKeepGdiObjectsLevel) {
    for (const std::uint32_t pixel : {0x80FF0000u, 0xFFFF0000u}) {
        SCOPED_TRACE(pixel);
        HWND hwnd = Make(200, 120);
        UiWindow host;
        host.Attach(hwnd);
        HICON icon = MakeArgbIcon(16, 16, std::vector<std::uint32_t>(256, pixel));
        SendMessageA(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        host.Redraw();
        ASSERT_GT(Channel(BackgroundPixel(host, 18, 18), 16), 100);  // the icon is drawn
        const int before = LiveGdiObjects();
        for (int i = 0; i < 10; ++i) host.Redraw();
        EXPECT_EQ(LiveGdiObjects(), before);
        DestroyWindow(hwnd);
        DestroyIcon(icon);
    }
}

TEST_F(WindowPaintTest, RedrawControlsByIdOrAll) {
    HWND hwnd = Make(200, 150, WS_POPUP);
    UiWindow host;
    AttachOptions options;
    options.captionFlags = 0;
    host.Attach(hwnd, options);
    ProbeControl a, b;
    a.Create(hwnd, 10, 10, 20, 20);
    b.Create(hwnd, 40, 10, 20, 20, false);
    a.log.clear();
    host.RedrawControls(99);
    host.RedrawControls(b.Id());  // hidden: nothing
    EXPECT_TRUE(a.log.empty());
    EXPECT_TRUE(b.log.empty());
    host.RedrawControls();
    ASSERT_EQ(a.Count(WM_PAINT), 1);
    EXPECT_EQ(a.log[0].paintAlone, 0);
    host.RedrawControls(a.Id(), true);
    EXPECT_EQ(a.log.back().paintAlone, 1);
}

TEST_F(WindowPaintTest, PaintCallbacksSeeTheBackgroundSurface) {
    HWND hwnd = Make(200, 150, WS_POPUP);
    UiWindow host;
    static int calls = 0;
    static int seenWidth = 0;
    host.SetOnPaintBackground([](HWND, GpGraphics* g, HDC, int width, int) {
        ++calls;
        seenWidth = width;
        gp::GdipGraphicsClear(g, 0xFF00FFFFu);
    });
    AttachOptions options;
    options.captionFlags = 0;
    host.Attach(hwnd, options);
    EXPECT_GE(calls, 1);
    EXPECT_EQ(seenWidth, 200);
    EXPECT_EQ(BackgroundPixel(host, 100, 75), 0xFF00FFFFu);
    EXPECT_EQ(WorkPixel(host, 100, 75), 0xFF00FFFFu);
}

TEST_F(WindowPaintTest, BackgroundImageTakesANewHandleWithoutPainting) {
    HWND hwnd = Make(200, 150, WS_POPUP);
    UiWindow host;
    AttachOptions options;
    options.captionFlags = 0;
    host.Attach(hwnd, options);
    UiImage other;
    other.LoadFromBytes(SolidSkin(8, 8, 0xFFFF00FFu));
    GpImage* handle = nullptr;
    gp::GdipCloneImage(other.Handle(), &handle);
    const ArgbColor before = BackgroundPixel(host, 100, 75);
    EXPECT_EQ(host.BackgroundImage(handle), handle);
    EXPECT_EQ(BackgroundPixel(host, 100, 75), before);
    host.StretchImage(true);
    EXPECT_EQ(BackgroundPixel(host, 100, 75) & 0xFFFFFF, 0xFF00FFu);
}

TEST_F(WindowPaintTest, FadeInShowsNothingDuringTheCall) {
    HWND hwnd = Make(200, 150, WS_POPUP);
    UiWindow host;
    AttachOptions options;
    options.captionFlags = 0;
    host.Attach(hwnd, options);
    EXPECT_TRUE(host.Redraw(std::nullopt, std::nullopt, true));
    EXPECT_EQ(host.Painting(), 1);
    EXPECT_EQ(RunningTimerInterval(hwnd, kFadeInTimerId), 80u);
    DestroyWindow(hwnd);  // destroyed mid-fade: nothing is left behind
    EXPECT_EQ(host.FadeAlpha(), 0);
}

namespace {

// One channel of `base` with `over` (straight ARGB) laid on it.
int OverChannel(int base, ArgbColor over, int shift) {
    const int a = static_cast<int>(over >> 24), c = static_cast<int>((over >> shift) & 0xFF);
    return (c * a + base * (255 - a) + 127) / 255;
}

void ExpectBlend(ArgbColor pixel, COLORREF base, ArgbColor over, const char* where) {
    EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), OverChannel(GetRValue(base), over, 16), 3) << where;
    EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xFF), OverChannel(GetGValue(base), over, 8), 3) << where;
    EXPECT_NEAR(static_cast<int>(pixel & 0xFF), OverChannel(GetBValue(base), over, 0), 3) << where;
}

}  // namespace

// The default frame (style 5): a rounded window region with ellipse 5, an outer
// border of black at alpha 120 with corner diameter 6 and an inner one of white
// at alpha 70 with diameter 4, both inside the 5-pixel margin.
TEST_F(WindowPaintTest, RoundedDefaultFrame) {
    constexpr COLORREF kTheme = RGB(40, 120, 200);
    HWND hwnd = Make(300, 200, WS_POPUP);
    UiWindow host;
    AttachOptions options;
    options.captionFlags = 0;
    options.themeColor = kTheme;
    host.Attach(hwnd, options);
    ASSERT_EQ(host.FrameStyle(), 5);

    // The region as the system keeps it (Wine stores a round region in its own
    // form), compared with the same call made on a plain window.
    auto regionWithEllipse = [](int ellipse) {
        HWND plain = MakeHostWindow(300, 200, WS_POPUP);
        SetWindowRgn(plain, CreateRoundRectRgn(5, 5, 296, 196, ellipse, ellipse), TRUE);
        HRGN kept = CreateRectRgn(0, 0, 0, 0);
        GetWindowRgn(plain, kept);
        DestroyWindow(plain);
        return kept;
    };
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(hwnd, region), ERROR);
    for (int ellipse : {5, 0, 9}) {
        HRGN reference = regionWithEllipse(ellipse);
        EXPECT_EQ(EqualRgn(region, reference) != 0, ellipse == 5) << "ellipse " << ellipse;
        DeleteObject(reference);
    }
    DeleteObject(region);

    // Along the straight top edge: the outer line on row 5, the inner one on row 6.
    ExpectBlend(WorkPixel(host, 150, 5), kTheme, 0x78000000u, "outer line");
    ExpectBlend(WorkPixel(host, 150, 6), kTheme, 0x46FFFFFFu, "inner line");
    ExpectBlend(WorkPixel(host, 5, 100), kTheme, 0x78000000u, "outer line, left");
    ExpectBlend(WorkPixel(host, 150, 20), kTheme, 0, "body");
    // The corner is cut: the outer arc of diameter 6 leaves the corner pixel
    // alone and reaches the straight edge three pixels in.
    ExpectBlend(WorkPixel(host, 5, 5), kTheme, 0, "corner");
    ExpectBlend(WorkPixel(host, 9, 5), kTheme, 0x78000000u, "end of the outer arc");
}

// A layered window's rounded body: filled with corner diameter 7, so its
// corner pixel stays transparent while the straight edge is opaque.
TEST_F(WindowPaintTest, RoundedDefaultFrameLayeredBody) {
    HWND hwnd = Make(300, 200, WS_POPUP);
    UiWindow host;
    AttachOptions options;
    options.captionFlags = 0;
    options.alpha = 255;
    options.themeColor = RGB(40, 120, 200);
    host.Attach(hwnd, options);
    EXPECT_EQ(BackgroundPixel(host, 5, 5) >> 24, 0u);
    EXPECT_LT(BackgroundPixel(host, 6, 5) >> 24, 60u);  // a smaller diameter fills it
    EXPECT_GT(BackgroundPixel(host, 150, 5) >> 24, 240u);
    EXPECT_GT(BackgroundPixel(host, 5, 100) >> 24, 240u);
    EXPECT_EQ(BackgroundPixel(host, 150, 3) >> 24, 0u);  // the margin is transparent
}
