/*
 * Checks what UiWindow::Attach does to a host window and what it keeps while the window lives. It
 * covers caption buttons and style bits taken from the window style, layered surfaces created by
 * an alpha, and the theme colour taken from a skin. It also covers surface sizes across WM_SIZE,
 * removal of the native frame, renumbering when a window is destroyed, re-attaching, and numeric
 * field access. Every test makes its windows through WindowTest::Make and only then attaches,
 * optionally with AttachOptions. SolidPng supplies encoded one-colour skin bytes, and TearDown
 * destroys whatever windows a test left alive.
 */
#include <gtest/gtest.h>

#include "tests/support/host_window.h"
#include "tests/support/toolkit_suite.h"
#include "ui/caption_button.h"
#include "ui/ui_picture.h"
#include "ui/menu_hook.h"
#include "ui/ui_window.h"

using namespace ui;
using namespace testing_support;

namespace {

// Records every window made by Make, so TearDown can destroy the ones that are still alive after a
// test ends.
class WindowTest : public ToolkitSuite {
protected:
    void TearDown() override {
        // The IsWindow check skips handles a test already destroyed itself, so no window is
        // destroyed twice.
        for (HWND h : windows) if (IsWindow(h)) DestroyWindow(h);
    }
    // The default style has a caption and a system menu; the style given here decides the default
    // caption flags that Attach derives.
    HWND Make(int width = 300, int height = 200, DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU) {
        windows.push_back(MakeHostWindow(width, height, style));
        return windows.back();
    }
    std::vector<HWND> windows;
};

// A 4x4 PNG: one colour for the whole picture.
ByteSet SolidPng(ArgbColor color) {
    // Builds a 10 x 10 32bpp ARGB bitmap cleared to one colour, encodes it through GDI+ into an
    // HGLOBAL-backed stream with the encoder named by the CLSID string, and copies the encoded
    // bytes out. The call results are not checked.
    GpBitmap* bitmap = nullptr;
    gp::GdipCreateBitmapFromScan0(10, 10, 0, PixelFormat32bppARGB, nullptr, &bitmap);
    GpGraphics* g = nullptr;
    gp::GdipGetImageGraphicsContext(bitmap, &g);
    gp::GdipGraphicsClear(g, color);
    gp::GdipDeleteGraphics(g);
    IStream* stream = nullptr;
    // TRUE makes the stream free its HGLOBAL on Release, so the bytes must be copied out before
    // the stream is released.
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    CLSID png;
    CLSIDFromString(L"{557CF406-1A04-11D3-9A73-0000F81EF32E}", &png);
    gp::GdipSaveImageToStream(bitmap, stream, &png, nullptr);
    gp::GdipDisposeImage(bitmap);
    HGLOBAL memory = nullptr;
    GetHGlobalFromStream(stream, &memory);
    // The size comes from Stat rather than GlobalSize, because the memory block can be larger than
    // what was written into it.
    STATSTG stat{};
    stream->Stat(&stat, STATFLAG_NONAME);
    const auto* data = static_cast<const unsigned char*>(GlobalLock(memory));
    ByteSet bytes(data, data + stat.cbSize.QuadPart);
    GlobalUnlock(memory);
    stream->Release();
    return bytes;
}

}  // namespace

TEST_F(WindowTest, DefaultCaptionFromTheWindowStyle) {
    HWND hwnd = Make(300, 200, WS_OVERLAPPED | WS_CAPTION | WS_MINIMIZEBOX);
    UiWindow host;
    host.Attach(hwnd);
    // The window has WS_CAPTION and WS_MINIMIZEBOX but no maximise box, and Attach derives these
    // flags and two buttons from that; it also adds WS_SYSMENU and WS_THICKFRAME.
    EXPECT_EQ(host.CaptionFlags(), 1 | 2 | 4 | 16);
    const LONG style = GetWindowLongA(hwnd, GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_THICKFRAME);
    ASSERT_EQ(host.CaptionButtons().size(), 2u);
    // The margin is 5 pixels. The close button is 39 wide and sits 42 in from the margin, so its
    // left is 300 - 5 - 42 = 253, and the minimise button is one 28-pixel step further left, at
    // 225.
    const int m = 5;
    EXPECT_EQ(host.CaptionButtons()[0]->Kind(), kButtonClose);
    EXPECT_EQ(host.CaptionButtons()[0]->Left(), 300 - m - 42);
    EXPECT_EQ(host.CaptionButtons()[0]->Top(), m + 1);
    EXPECT_EQ(host.CaptionButtons()[0]->Width(), 39);
    EXPECT_EQ(host.CaptionButtons()[1]->Kind(), kButtonMinimize);
    EXPECT_EQ(host.CaptionButtons()[1]->Left(), 300 - m - 42 - 28);
    EXPECT_NE(host.SystemMenu(), nullptr);
    EXPECT_TRUE(host.IconPicture().IsCreated());
    EXPECT_EQ(host.IconPicture().Bounds(), (RectF{11, 11, 16, 16}));
    EXPECT_EQ(host.FrameStyle(), 5);
    // An alpha of -1 in the window record goes with a window that is not layered.
    EXPECT_EQ(WindowRecordAt(host.Index())->alpha, -1);
    EXPECT_FALSE(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);
}

TEST_F(WindowTest, CaptionFlagsGivenAsZeroOrCustom) {
    HWND bare = Make(200, 150, WS_POPUP);
    UiWindow none;
    AttachOptions zero;
    zero.captionFlags = 0;
    // With zero caption flags and fixedSize set, Attach adds neither WS_SYSMENU nor WS_THICKFRAME,
    // and it creates no icon picture or system menu.
    zero.fixedSize = 1;
    none.Attach(bare, zero);
    EXPECT_TRUE(none.CaptionButtons().empty());
    EXPECT_FALSE(none.IconPicture().IsCreated());
    EXPECT_EQ(none.SystemMenu(), nullptr);
    EXPECT_FALSE(GetWindowLongA(bare, GWL_STYLE) & WS_SYSMENU);
    EXPECT_FALSE(GetWindowLongA(bare, GWL_STYLE) & WS_THICKFRAME);

    HWND boxes = Make(300, 200, WS_OVERLAPPEDWINDOW);
    UiWindow custom;
    AttachOptions options;
    // These custom flags give two buttons, the second a custom kind, again spaced 28 pixels apart.
    options.captionFlags = 0x24;
    custom.Attach(boxes, options);
    ASSERT_EQ(custom.CaptionButtons().size(), 2u);
    EXPECT_EQ(custom.CaptionButtons()[1]->Kind(), kButtonCustom1);
    EXPECT_EQ(custom.CaptionButtons()[1]->Left(), custom.CaptionButtons()[0]->Left() - 28);
}

TEST_F(WindowTest, LayeredOnlyWithAnAlpha) {
    // An opaque 255 and a translucent 170 both make the window layered: an alpha being given at
    // all decides it.
    for (int alpha : {255, 170}) {
        HWND hwnd = Make();
        UiWindow host;
        AttachOptions options;
        options.alpha = alpha;
        host.Attach(hwnd, options);
        EXPECT_TRUE(GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);
        EXPECT_NE(host.LayeredDib(), nullptr);
        const BufferSurface& layered = WindowRecordAt(host.Index())->layered;
        EXPECT_NE(layered.Dc(), nullptr);
        // The numeric fields expose the record's layered surface, which is its DIB and the bitmap
        // that DIB displaced from the memory DC.
        EXPECT_EQ(host.Field(kWfLayeredDib), reinterpret_cast<FieldValue>(layered.Dib()));
        EXPECT_EQ(host.Field(kWfLayeredOldBitmap), reinterpret_cast<FieldValue>(layered.Displaced()));
        EXPECT_NE(host.Field(kWfLayeredOldBitmap), 0);
        DestroyWindow(hwnd);
    }
}

TEST_F(WindowTest, ThemeColourFromTheSkin) {
    HWND hwnd = Make();
    UiWindow host;
    AttachOptions options;
    // A skin of solid 0xFF102030 gives the theme colour RGB(0x10, 0x20, 0x30); with no skin and no
    // theme colour the field reads 0.
    options.skinBytes = SolidPng(0xFF102030u);
    host.Attach(hwnd, options);
    EXPECT_EQ(host.Field(kWfThemeColor), static_cast<FieldValue>(RGB(0x10, 0x20, 0x30)));
    HWND other = Make();
    UiWindow empty;
    empty.Attach(other);
    EXPECT_EQ(empty.Field(kWfThemeColor), 0);
}

TEST_F(WindowTest, SurfacesAndTheirSizes) {
    HWND hwnd = Make(260, 180);
    UiWindow host;
    // The array is static because the callback lambda captures nothing; it is reset by hand before
    // each check.
    static int resized[3];
    resized[0] = 0;
    host.SetOnResized([](HWND, int width, int height) {
        ++resized[0];
        resized[1] = width;
        resized[2] = height;
    });
    host.Attach(hwnd);
    resized[0] = 0;  // attaching recalculates the frame, which resizes the client area
    DIBSECTION dib{};
    GetObjectA(host.BackgroundDib(), sizeof dib, &dib);
    EXPECT_EQ(dib.dsBm.bmWidth, 260);
    EXPECT_EQ(dib.dsBm.bmHeight, 180);
    EXPECT_EQ(dib.dsBm.bmBitsPixel, 32);
    // A positive biHeight marks a bottom-up DIB.
    EXPECT_GT(dib.dsBmih.biHeight, 0);  // bottom-up
    GetObjectA(host.WorkDib(), sizeof dib, &dib);
    // The work surface is as wide as the system's maximum tracking width, whatever the window's
    // own size of 260.
    EXPECT_EQ(dib.dsBm.bmWidth, GetSystemMetrics(SM_CXMAXTRACK));

    const HBITMAP before = host.BackgroundDib();
    // A minimise carries no size: the surfaces are not rebuilt and the resize callback is not
    // called.
    SendMessageA(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_EQ(host.BackgroundDib(), before);
    EXPECT_EQ(resized[0], 0);
    // The same size again (a restore): the callback hears of it, the surfaces stay.
    SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(260, 180));
    EXPECT_EQ(resized[0], 1);
    EXPECT_EQ(host.BackgroundDib(), before);
    resized[0] = 0;
    // The resize reaches WM_SIZE. With the native frame gone the client area is 320 x 210, and the
    // close button moves to 320 - 5 - 42 = 273.
    SetWindowPos(hwnd, nullptr, 0, 0, 320, 210, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(resized[0], 1);
    EXPECT_EQ(resized[1], 320);
    EXPECT_EQ(resized[2], 210);
    EXPECT_EQ(host.WindowWidth(), 320);
    GetObjectA(host.BackgroundDib(), sizeof dib, &dib);
    EXPECT_EQ(dib.dsBm.bmWidth, 320);
    // The close button follows the right edge.
    EXPECT_EQ(host.CaptionButtons()[0]->Left(), 320 - 5 - 42);
}

TEST_F(WindowTest, NativeFrameIsGoneAfterAttach) {
    HWND hwnd = Make(300, 200, WS_OVERLAPPEDWINDOW);
    UiWindow host;
    host.Attach(hwnd);
    RECT client{}, window{};
    GetClientRect(hwnd, &client);
    GetWindowRect(hwnd, &window);
    // After Attach the client rectangle covers the whole window rectangle, so no non-client border
    // remains.
    EXPECT_EQ(client.right, window.right - window.left);
    EXPECT_EQ(client.bottom, window.bottom - window.top);
}

TEST_F(WindowTest, DestroyingTheMiddleWindowRenumbersAndRestores) {
    HWND h[3];
    UiWindow hosts[3];
    ProbeControl controls[3];
    // Window indices are 1-based positions in WindowList, so the first new host takes the count
    // plus one.
    const int first = WindowList().Count() + 1;
    for (int i = 0; i < 3; ++i) {
        h[i] = Make();
        AttachOptions options;
        options.captionFlags = 0;
        hosts[i].Attach(h[i], options);
        controls[i].Create(h[i], 20, 20, 30, 30);
    }
    ASSERT_EQ(hosts[2].Index(), first + 2);
    const WNDPROC original = hosts[1].OldProcedure();
    // The timer id combines a window index with a control number. After renumbering the timer runs
    // under the new index, which is why stopping it with first + 1 succeeds.
    StartTimer(h[2], ControlTimerId(first + 2, 1));
    // Destroying the middle window moves the third one down an index and detaches the middle
    // window's control, which then reports index 0 and one destruction.
    DestroyWindow(h[1]);
    EXPECT_EQ(hosts[2].Index(), first + 1);
    EXPECT_EQ(WindowIndexOf(h[2]), first + 1);
    EXPECT_EQ(controls[2].WindowIndex(), first + 1);
    EXPECT_EQ(controls[1].WindowIndex(), 0);
    EXPECT_EQ(controls[1].destroyed, 1);
    // The third window's control timer now carries its new window index.
    EXPECT_TRUE(StopTimer(h[2], ControlTimerId(first + 1, 1)));
    EXPECT_NE(original, nullptr);

    // Teardown of a still-existing window: property and procedure go back.
    HWND again = Make();
    UiWindow reattached;
    reattached.Attach(again);
    const FieldValue saved = reattached.Field(kWfOldProcedure);
    // Attach replaces the window procedure with UiWindow::WindowProc and sets the "addr_wnd"
    // property; OnDestroy undoes both and removes the index.
    EXPECT_EQ(GetWindowLongPtrA(again, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&UiWindow::WindowProc));
    EXPECT_NE(GetPropA(again, "addr_wnd"), nullptr);
    reattached.OnDestroy(again);
    EXPECT_EQ(GetPropA(again, "addr_wnd"), nullptr);
    // Wine hands out its own handles for window procedures: compare with the saved one.
    EXPECT_EQ(GetWindowLongPtrA(again, GWLP_WNDPROC), saved);
    EXPECT_NE(GetWindowLongPtrA(again, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&UiWindow::WindowProc));
    EXPECT_EQ(WindowIndexOf(again), 0);
}

TEST_F(WindowTest, ReattachingTheSameObjectWorks) {
    UiWindow host;
    for (int round = 0; round < 3; ++round) {
        HWND hwnd = Make();
        AttachOptions options;
        options.skinBytes = SolidPng(0xFF00FF00u);
        host.Attach(hwnd, options);
        EXPECT_EQ(WindowIndexOf(hwnd), host.Index());
        EXPECT_EQ(host.CaptionButtons().size(), 1u);
        EXPECT_NE(host.Skin().Handle(), nullptr);
        DestroyWindow(hwnd);
        EXPECT_EQ(host.Skin().Handle(), nullptr);
        EXPECT_EQ(WindowIndexOf(hwnd), 0);
    }
}

// Code that goes by number reaches the same typed state as the accessors.
TEST(WindowFields, NumbersReachTheTypedState) {
    UiWindow host;
    // These lambdas capture nothing, so they convert to the callback types; AddressOf gives the
    // numeric value that the fields store.
    const ControlCallback click = [](HWND, int, UiControl*, int) {};
    const KeyCallback key = [](HWND, int, FieldValue, LPARAM) -> FieldValue { return 0; };
    const FieldValue clickAddress = AddressOf(click), keyAddress = AddressOf(key);
    // Every writable number gets its own value, so a field mapped to another's state shows.
    const int writable[] = {1, 2, 3, 4, 5, 6, 7, 9, 18, 21, 26, 28, 29};
    for (int k : writable) host.SetField(k, 0x1000 + k);
    for (int k : writable) EXPECT_EQ(host.Field(k), 0x1000 + k) << "field " << k;
    EXPECT_EQ(host.FocusedIndex(), 0x1003);
    EXPECT_EQ(host.HoveredIndex(), 0x1004);
    EXPECT_EQ(host.PressedIndex(), 0x1005);
    EXPECT_EQ(host.Painting(), 0x1006);
    EXPECT_EQ(host.ThemeColor(), 0x1007u);
    EXPECT_EQ(host.FrameStyle(), 0x1009);
    EXPECT_EQ(host.CaptionFlags(), 0x1012);
    EXPECT_EQ(host.CloseAnimation(), 0x101A);
    EXPECT_EQ(host.FixedSizeFlags(), 0x101C);
    EXPECT_EQ(host.NotDraggableFlags(), 0x101D);
    // The surfaces belong to the window record: by number they only read.
    for (int k = kWfWorkDib; k <= kWfLayeredOldBitmap; ++k) {
        host.SetField(k, 0x1000 + k);
        EXPECT_EQ(host.Field(k), 0) << "field " << k;
    }
    // Flags read back as 0 or 1.
    host.SetField(kWfCapture, 7);
    host.SetField(kWfFocusRect, 7);
    host.SetField(kWfFadeImageEdges, 7);
    EXPECT_TRUE(host.Capturing());
    EXPECT_TRUE(host.FocusRectShown());
    EXPECT_TRUE(host.FadeImageEdges());
    EXPECT_EQ(host.Field(kWfCapture) + host.Field(kWfFocusRect) + host.Field(kWfFadeImageEdges), 3);
    // Callbacks, each under its own number only.
    const int controlCallbacks[] = {31, 32, 33, 34, 35, 36, 37, 38, 43, 44};
    for (int k : controlCallbacks) {
        host.SetField(k, clickAddress);
        for (int other : controlCallbacks) EXPECT_EQ(host.Field(other), other == k ? clickAddress : 0) << k << " " << other;
        EXPECT_EQ(host.ControlCallbackAt(k), click);
        host.SetField(k, 0);
    }
    host.SetOnClick(click);
    EXPECT_EQ(host.Field(kWfOnClick), clickAddress);
    for (int k : {40, 45, 46}) {
        host.SetField(k, keyAddress);
        EXPECT_EQ(host.Field(k), keyAddress);
    }
    EXPECT_EQ(host.OnKeyDownCallback(), key);
    EXPECT_EQ(host.OnKeyUpCallback(), key);
    EXPECT_EQ(host.OnCharCallback(), key);
    // Object fields read as the objects; writes leave them; unused numbers read 0.
    EXPECT_EQ(host.Field(kWfSkin), reinterpret_cast<FieldValue>(&host.Skin()));
    EXPECT_EQ(host.Field(kWfIcon), reinterpret_cast<FieldValue>(&host.IconPicture()));
    EXPECT_EQ(host.Field(kWfMnemonics), reinterpret_cast<FieldValue>(&host.Mnemonics()));
    host.SetField(kWfSkin, 5);
    EXPECT_EQ(host.Field(kWfSkin), reinterpret_cast<FieldValue>(&host.Skin()));
    // Numbers that map to no state ignore writes and read 0.
    for (int k : {0, 10, 27, 48}) {
        host.SetField(k, 9);
        EXPECT_EQ(host.Field(k), 0) << k;
    }
}

TEST_F(WindowTest, AttachingToASecondWindowLeavesTheFirst) {
    const int before = WindowList().Count();
    HWND first = Make();
    HWND second = Make();
    {
        UiWindow host;
        host.Attach(first);
        ProbeControl control;
        control.Create(first, 20, 20, 30, 30);
        ASSERT_EQ(WindowList().Count(), before + 1);
        const LONG_PTR firstProcedure = reinterpret_cast<LONG_PTR>(host.OldProcedure());

        // Attaching to a second window detaches the first one: its property goes, its procedure
        // returns, and its control loses its index. The record count stays the same.
        host.Attach(second);
        // One record, the second window's: the first is no host any more.
        EXPECT_EQ(WindowList().Count(), before + 1);
        EXPECT_EQ(WindowIndexOf(first), 0);
        EXPECT_EQ(WindowIndexOf(second), host.Index());
        EXPECT_EQ(HostAt(host.Index()), &host);
        EXPECT_EQ(host.Handle(), second);
        EXPECT_EQ(GetPropA(first, "addr_wnd"), nullptr);
        EXPECT_EQ(GetWindowLongPtrA(first, GWLP_WNDPROC), firstProcedure);
        EXPECT_EQ(control.WindowIndex(), 0);
        EXPECT_EQ(control.destroyed, 1);
        // The first window still works as a plain window.
        SendMessageA(first, WM_PAINT, 0, 0);
        EXPECT_TRUE(IsWindow(first));
    }
    // Released with the second window: nothing is left of either.
    EXPECT_EQ(WindowList().Count(), before);
    EXPECT_EQ(WindowIndexOf(second), 0);
    DestroyWindow(first);
    DestroyWindow(second);
}

TEST_F(WindowTest, MenuHookLivesWhileAnyHostDoes) {
    const int before = WindowList().Count();
    // The test needs an empty window list, so the hook's presence depends only on this test's
    // hosts: it is installed with the first host and removed with the last.
    ASSERT_EQ(before, 0) << "earlier tests left windows registered";
    HWND a = Make();
    UiWindow host;
    host.Attach(a);
    EXPECT_NE(MenuHook(), nullptr);
    DestroyWindow(a);
    EXPECT_EQ(MenuHook(), nullptr);
    HWND b = Make();
    UiWindow next;
    next.Attach(b);
    EXPECT_NE(MenuHook(), nullptr);
    DestroyWindow(b);
}

TEST_F(WindowTest, PrivateMessages) {
    HWND hwnd = Make();
    UiWindow host;
    AttachOptions options;
    options.themeColor = RGB(1, 2, 3);
    host.Attach(hwnd, options);
    EXPECT_EQ(SendMessageA(hwnd, UIM_GETTHEMECOLOR, 0, 0), static_cast<LRESULT>(RGB(1, 2, 3)));
    // With a skin the theme colour follows the skin at every full redraw.
    host.Redraw(SolidPng(0xFF808080u));
    EXPECT_EQ(SendMessageA(hwnd, UIM_GETTHEMECOLOR, 0, 0), static_cast<LRESULT>(RGB(0x80, 0x80, 0x80)));
    EXPECT_EQ(SendMessageA(hwnd, UIM_GETSKINIMAGE, 0, 0), reinterpret_cast<LRESULT>(host.Skin().Handle()));
    // WM_NCCALCSIZE with wParam 1 returns 1. WM_NCACTIVATE returns 1 for deactivation and 0 for
    // activation.
    EXPECT_EQ(SendMessageA(hwnd, WM_NCCALCSIZE, 1, 0), 1);
    EXPECT_EQ(SendMessageA(hwnd, WM_NCACTIVATE, 0, 0), 1);
    EXPECT_EQ(SendMessageA(hwnd, WM_NCACTIVATE, 1, 0), 0);
}

TEST_F(WindowTest, NineSliceWithoutMarginsDrawsTheSkinOnce) {
    HWND hwnd = Make(120, 90);
    UiWindow host;
    AttachOptions options;
    // Nine-slice style without nineSliceMargins draws the 10 x 10 skin once at the origin, and
    // leaves the rest of the background transparent.
    options.frameStyle = 1;
    options.skinBytes = SolidPng(0xFFFF0000u);
    host.Attach(hwnd, options);
    // The 10x10 skin at (0, 0), transparent beyond it.
    EXPECT_EQ(BackgroundPixel(host, 4, 4) & 0x00FFFFFFu, 0x00FF0000u);
    EXPECT_EQ(BackgroundPixel(host, 60, 60) >> 24, 0u);
}
