// Popup-menu skinning on real popup menus: TrackPopupMenu runs its own loop,
// so each test hands it a list of steps that a thread timer runs one per tick
// while the menu is open; the menu is closed after the last step.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "tests/support/dib_surface.h"
#include "tests/support/gdi_objects.h"
#include "tests/support/host_window.h"
#include "tests/support/menu_labels.h"
#include "tests/support/toolkit_suite.h"
#include "ui/menu_hook.h"
#include "ui/menu_records.h"
#include "ui/menu_render.h"
#include "ui/ui_window.h"

using namespace ui;
using namespace testing_support;

namespace {

// Run state shared between RunMenu and MenuTick: the steps, the index of the next one, and how
// many closing ticks have fired after the last step.
struct MenuSteps {
    std::vector<std::function<void()>> steps;
    std::size_t next = 0;
    int closingTicks = 0;
};
// Global because a thread timer made with a null window gets no user data; it is set only while
// RunMenu is tracking, and null makes MenuTick do nothing.
MenuSteps* g_steps = nullptr;

// Each tick runs at most one step and returns, so keys a step posts are handled by the menu loop
// before the next step looks at the menu. Once the steps are used up, ticks alternate between
// EndMenu on even closingTicks and posting Escape to the active window on odd ones, until
// TrackPopupMenu returns. With one step: tick 1 runs it, tick 2 calls EndMenu, and tick 3 posts
// Escape only if the menu is still open.
void CALLBACK MenuTick(HWND, UINT, UINT_PTR, DWORD) {
    if (!g_steps) return;
    if (g_steps->next < g_steps->steps.size()) {
        // The index is advanced before the call, so a step that stops early on a failed ASSERT
        // still counts as run.
        g_steps->steps[g_steps->next++]();
        return;
    }
    // Closing: first as a program would, then as a user would.
    if (g_steps->closingTicks++ % 2 == 0) EndMenu();
    else if (HWND focus = GetActiveWindow()) PostMessageA(focus, WM_KEYDOWN, VK_ESCAPE, 0);
}

// Opens `menu` for `owner` at `at` and runs `steps` while it is open.
// Returns how many steps ran.
std::size_t RunMenu(HWND owner, HMENU menu, std::vector<std::function<void()>> steps, POINT at = {100, 100}) {
    // The run state lives on this stack frame, so g_steps must be cleared before returning.
    MenuSteps run{std::move(steps)};
    g_steps = &run;
    // Puts the owner in front before tracking; the closing Escape in MenuTick goes to whatever
    // window is active.
    SetForegroundWindow(owner);
    // A 60 ms thread timer with no window; its WM_TIMER messages are dispatched inside
    // TrackPopupMenu's modal loop, which is how steps run while the menu is open.
    const UINT_PTR timer = SetTimer(nullptr, 0, 60, MenuTick);
    // TPM_RETURNCMD makes the chosen command come back as the return value instead of a WM_COMMAND
    // to the owner; the value is ignored, and the call blocks until the menu closes.
    TrackPopupMenu(menu, TPM_RETURNCMD, at.x, at.y, 0, owner, nullptr);
    KillTimer(nullptr, timer);
    g_steps = nullptr;
    // Drains whatever is still queued, such as a posted Escape or key that the menu loop did not
    // consume, so it cannot reach the next RunMenu or test.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    // Tests compare this with the number of steps they passed, which shows the menu stayed open
    // for all of them.
    return run.next;
}

// Lists the visible top-level windows of this thread whose class is "#32768"; the capture-less
// lambda converts to the enumeration callback, and the vector travels through the LPARAM.
std::vector<HWND> OpenMenuWindows() {
    std::vector<HWND> found;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM list) -> BOOL {
            if (IsWindowVisible(window) && WindowClassName(window) == "#32768")
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            // TRUE keeps the enumeration going over every window of the thread.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

ArgbColor Pixel(HBITMAP dib, int x, int y) { return SurfacePixel(reinterpret_cast<FieldValue>(dib), x, y); }

// Needs blue above both 120 and red plus 60: blue 200 with red 100 passes (200 > 160), while blue
// 150 with red 100 fails (150 < 160).
bool IsBlueBar(ArgbColor c) { return BlueOf(c) > RedOf(c) + 60 && BlueOf(c) > 120; }

// MenuItemBox is given the window's screen rectangle; callers use the result's left and top as the
// item's position in the window's pixels and its right and bottom as width and height.
RECT ItemBox(const MenuRecord& record, int position) {
    RECT windowRect{}, box{};
    GetWindowRect(record.window, &windowRect);
    MenuItemBox(record.window, record.menu, position, windowRect, box);
    return box;
}

// The frame is the plain half of the sheet with only `hot`'s rectangle taken
// from the highlighted half; returns the number of differing pixels.
int FrameMismatches(const MenuRecord& record, int hot) {
    // Returns -1 unless the frame holds w × h four-byte pixels and the sheet twice that. Each of a
    // pixel's four bytes is compared on its own, so one pixel can add up to 4, and the tests only
    // check for 0. A hot value of -1 means no item is hot, so the whole frame must match the plain
    // half.
    const std::vector<unsigned char> frame = SurfaceBytes(reinterpret_cast<FieldValue>(record.frame.Dib()));
    const std::vector<unsigned char> sheet = SurfaceBytes(reinterpret_cast<FieldValue>(record.sheet.Dib()));
    const int w = record.width, h = record.height;
    if (frame.size() != static_cast<std::size_t>(w) * h * 4 || sheet.size() != frame.size() * 2) return -1;
    RECT box{0, 0, 0, 0};
    if (hot != -1) box = ItemBox(record, hot);
    int mismatches = 0;
    for (int y = 0; y < h; ++y) {
        // Example with h = 60: picture row y = 0 is stored row 59.
        const int row = h - 1 - y;  // bottom-up
        for (int x = 0; x < w; ++x) {
            const bool inHot = hot != -1 && x >= box.left && x < box.left + box.right && y >= box.top &&
                               y < box.top + box.bottom;
            const std::size_t f = (static_cast<std::size_t>(row) * w + x) * 4;
            // Sheet rows are 2w pixels wide, and pixels inside the hot box are taken w further
            // right. Example with w = 100, row 5, x = 10, inside the box: (5·200 + 10 + 100)·4 =
            // 4440.
            const std::size_t s = (static_cast<std::size_t>(row) * 2 * w + x + (inHot ? w : 0)) * 4;
            for (int b = 0; b < 4; ++b) mismatches += frame[f + b] != sheet[s + b] ? 1 : 0;
        }
    }
    return mismatches;
}

// Pixels of `read` inside item `position` that show the blue bar.
template <class Read>
int BluePixelsIn(const MenuRecord& record, int position, Read read) {
    // `read` maps window coordinates to a colour, so the same item box can be counted on the frame
    // in memory or on a picture recorded by LayeredPresentations.
    const RECT box = ItemBox(record, position);
    int n = 0;
    for (int y = box.top; y < box.top + box.bottom; ++y)
        for (int x = box.left; x < box.left + box.right; ++x) n += IsBlueBar(read(x, y));
    return n;
}
// ... of the frame.
int BluePixelsIn(const MenuRecord& record, int position) {
    return BluePixelsIn(record, position, [&](int x, int y) { return Pixel(record.frame.Dib(), x, y); });
}

}  // namespace

// The import slot through which the program calls UpdateLayeredWindow.
extern "C" void* __imp_UpdateLayeredWindow;

namespace {

// What reaches a layered window: its pixels can't be read back under Wine,
// so while this object lives the program's import of UpdateLayeredWindow is
// redirected through a recorder that keeps, per window, a copy of the source
// picture it was handed, then lets the call go on.
class LayeredPresentations {
public:
    // A copied picture stored as width × height colours, row by row from the top.
    struct Picture {
        int width = 0, height = 0;
        std::vector<ArgbColor> pixels;  // top-down rows
        // Coordinates outside the picture return a fixed value instead of indexing past the
        // vector.
        ArgbColor At(int x, int y) const {
            return x >= 0 && y >= 0 && x < width && y < height ? pixels[static_cast<std::size_t>(y) * width + x]
                                                               : 0xDEADBEEFu;
        }
    };

    // The slot's current value is saved before redirecting so the destructor can put it back.
    // Copying is deleted because the members are static, and a second instance would restore the
    // slot out of order.
    LayeredPresentations() {
        original_ = reinterpret_cast<UpdateLayered>(__imp_UpdateLayeredWindow);
        Redirect(reinterpret_cast<void*>(&Record));
    }
    // The slot is restored first, then the static pictures are cleared so nothing carries over to
    // another test.
    ~LayeredPresentations() {
        Redirect(reinterpret_cast<void*>(original_));
        pictures_.clear();
    }
    LayeredPresentations(const LayeredPresentations&) = delete;
    LayeredPresentations& operator=(const LayeredPresentations&) = delete;

    // The picture last presented to `window`; null when none was.
    const Picture* LastFor(HWND window) const {
        const auto found = pictures_.find(window);
        return found == pictures_.end() ? nullptr : &found->second;
    }

private:
    using UpdateLayered = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD);

    // The slot is made writable, written, and then given back its previous protection, which the
    // first call reported.
    static void Redirect(void* target) {
        DWORD protection = 0;
        VirtualProtect(&__imp_UpdateLayeredWindow, sizeof(void*), PAGE_READWRITE, &protection);
        __imp_UpdateLayeredWindow = target;
        VirtualProtect(&__imp_UpdateLayeredWindow, sizeof(void*), protection, &protection);
    }

    // Static so it can sit in the import slot as a plain function, with its state in static
    // members. It records only when a size is given and the source DC holds a DIB section with
    // bits. GdiFlush makes pending drawing reach the bits before size->cx × size->cy pixels are
    // copied from `from` (or 0,0), row by row from the top. The call is always forwarded, and its
    // result returned, whether or not a copy was taken.
    static BOOL WINAPI Record(HWND window, HDC target, POINT* to, SIZE* size, HDC source, POINT* from, COLORREF key,
                              BLENDFUNCTION* blend, DWORD flags) {
        DIBSECTION dib{};
        HGDIOBJ bitmap = source ? GetCurrentObject(source, OBJ_BITMAP) : nullptr;
        // GetObjectA fills a whole DIBSECTION only for a DIB section, so a device-dependent bitmap
        // is skipped here.
        if (size && bitmap && GetObjectA(bitmap, sizeof dib, &dib) == sizeof dib && dib.dsBm.bmBits) {
            GdiFlush();
            const int x0 = from ? from->x : 0, y0 = from ? from->y : 0;
            Picture picture;
            picture.width = size->cx;
            picture.height = size->cy;
            for (int y = 0; y < size->cy; ++y)
                for (int x = 0; x < size->cx; ++x)
                    picture.pixels.push_back(SurfacePixel(reinterpret_cast<FieldValue>(bitmap), x0 + x, y0 + y));
            // Keeps only the latest picture per window.
            pictures_[window] = std::move(picture);
        }
        return original_(window, target, to, size, source, from, key, blend, flags);
    }

    static inline UpdateLayered original_ = nullptr;
    static inline std::map<HWND, Picture> pictures_;
};

// Each test gets an owner window attached to `host` and a popup whose positions are 0 and 1
// (strings), 2 (separator) and 3 (string); the tests refer to items by these positions.
class MenuTest : public ToolkitSuite {
protected:
    void SetUp() override {
        owner = MakeHostWindow(300, 200, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU);
        ASSERT_NE(owner, nullptr);
        host.Attach(owner);
        menu = CreatePopupMenu();
        AppendMenuA(menu, MF_STRING, 101, "打开(&O)");
        // The text after the tab is the item's shortcut, drawn at the right end of the item.
        AppendMenuA(menu, MF_STRING, 102, "复制\tCtrl+C");
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_STRING, 103, "退出");
    }
    void TearDown() override {
        if (menu) DestroyMenu(menu);
        if (IsWindow(owner)) DestroyWindow(owner);
        // Every record must be released once menu windows are gone; any left over fails the test
        // that leaked it.
        EXPECT_EQ(MenuRecordList().Count(), 0);
    }

    MenuRecord* OnlyRecord() {
        // EXPECT lets the step go on after a wrong count; returning null lets the caller's
        // ASSERT_NE stop the step. Records are numbered from 1.
        EXPECT_EQ(MenuRecordList().Count(), 1);
        return MenuRecordList().Count() == 1 ? MenuRecordAt(1) : nullptr;
    }

    HWND owner = nullptr;
    UiWindow host;
    HMENU menu = nullptr;
};

TEST(MenuLook, ColoursAreTheLooksOwn) {
    const struct {
        MenuColour colour;
        ArgbColor argb;
    } cases[] = {
        {kMenuSheetClear, 0x00FFFFFFu},       {kMenuPanelFill, 0xF0FFFFFFu},
        {kMenuPanelOutline, 0x7D000000u},     {kMenuIconStrip, 0x46606060u},
        {kMenuSeparator, 0x96C0C0C0u},        {kMenuText, 0xBE000000u},
        {kMenuGrayed, 0x5A000000u},           {kMenuArrow, 0x8C000000u},
        {kMenuHighlightFill, 0xD20060C0u},    {kMenuHighlightOutline, 0xAA0060C0u},
        {kMenuHighlightText, 0xFAFFFFFFu},    {kMenuCheck, 0x6E000000u},
        {kMenuCheckHighlighted, 0xE6FFFFFFu},
    };
    // On failure the expected value is streamed in hex.
    for (const auto& c : cases) EXPECT_EQ(Argb(c.colour), c.argb) << std::hex << c.argb;
}

// A single step inspects the record while the popup is open.
TEST_F(MenuTest, HostPopupBecomesLayeredAndShowsTheToolkitsLook) {
    HWND seen = nullptr;
    const std::size_t ran = RunMenu(owner, menu, {[&] {
        MenuRecord* record = OnlyRecord();
        ASSERT_NE(record, nullptr);
        seen = record->window;
        EXPECT_EQ(WindowClassName(seen), "#32768");
        EXPECT_EQ(record->menu, menu);
        // Hooked windows are layered, keep their previous procedure in kMenuProcProperty, and run
        // MenuWindowProc.
        EXPECT_TRUE(GetWindowLongA(seen, GWL_EXSTYLE) & WS_EX_LAYERED);
        EXPECT_NE(GetPropA(seen, kMenuProcProperty), nullptr);
        EXPECT_EQ(GetWindowLongPtrA(seen, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&MenuWindowProc));
        // Sized from the window's real size, not the empty first one.
        RECT rect{};
        GetWindowRect(seen, &rect);
        EXPECT_EQ(record->width, rect.right - rect.left);
        EXPECT_EQ(record->height, rect.bottom - rect.top);
        // A height above 40 shows the record was not built from a collapsed size.
        EXPECT_GT(record->height, 40);
        EXPECT_EQ(record->hotItem, -1);
        // Plain half: the panel; highlighted half: a blue bar on every enabled item.
        EXPECT_EQ(BluePixelsIn(*record, 0), 0);
        EXPECT_EQ(FrameMismatches(*record, -1), 0);
        const RECT box = ItemBox(*record, 0);
        // Reads the highlighted half four pixels in from the right end of item 0 and two rows
        // below its top, a point inside the bar.
        EXPECT_TRUE(IsBlueBar(Pixel(record->sheet.Dib(), record->width + box.left + box.right - 4, box.top + 2)));
        // The separator's grey line starts at x = 28 in both halves.
        const RECT line = ItemBox(*record, 2);
        // Three rows below the separator item's top, x = 40 must be grey and x = 20 different from
        // it, in both halves (shift 0 and w).
        const int y = line.top + 3;
        for (int shift : {0, record->width}) {
            const ArgbColor at = Pixel(record->sheet.Dib(), shift + 40, y);
            EXPECT_TRUE(RedOf(at) > 150 && RedOf(at) < 245) << std::hex << at;
            const ArgbColor before = Pixel(record->sheet.Dib(), shift + 20, y);
            EXPECT_NE(before, at);
        }
    }});
    EXPECT_EQ(ran, 1u);
    // After RunMenu the popup window is destroyed or hidden.
    EXPECT_FALSE(IsWindow(seen) && IsWindowVisible(seen));
}

TEST_F(MenuTest, IconSystemMenuStaysNative) {
    // The window's system menu is tracked like the other menus, but no hook may touch its window.
    HMENU system = host.SystemMenu();
    ASSERT_NE(system, nullptr);
    const std::size_t ran = RunMenu(owner, system, {[&] {
        const std::vector<HWND> open = OpenMenuWindows();
        // Exactly one menu window must be open; none of the hook's marks may be on it, and no
        // record is made.
        ASSERT_EQ(open.size(), 1u);
        EXPECT_FALSE(GetWindowLongA(open[0], GWL_EXSTYLE) & WS_EX_LAYERED);
        EXPECT_EQ(GetPropA(open[0], kMenuProcProperty), nullptr);
        EXPECT_NE(GetWindowLongPtrA(open[0], GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&MenuWindowProc));
        EXPECT_EQ(MenuRecordList().Count(), 0);
    }});
    EXPECT_EQ(ran, 1u);
}

TEST_F(MenuTest, AfterAKeyDownOnlyTheHotItemShowsTheHighlight) {
    // The import redirect lasts for the whole test, so every presentation made while the menu is
    // open is recorded.
    const LayeredPresentations presented;
    // Keys go to the owner, and the modal menu loop picks them up on the next tick.
    auto down = [&] { PostMessageA(owner, WM_KEYDOWN, VK_DOWN, 0); };
    auto expectHot = [&](int hot) {
        // Captures `hot` by value because the step runs later inside RunMenu, after the factory
        // has returned.
        return [this, hot, &presented] {
            MenuRecord* record = OnlyRecord();
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->hotItem, hot);
            EXPECT_EQ(FrameMismatches(*record, hot), 0) << "hot " << hot;
            // What the window was last handed, not only the frame in memory.
            const LayeredPresentations::Picture* shown = presented.LastFor(record->window);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->width, record->width);
            EXPECT_EQ(shown->height, record->height);
            auto onWindow = [shown](int x, int y) { return shown->At(x, y); };
            // Position 2 is the separator, which is never hot, so only 0, 1 and 3 are checked; the
            // hot one needs more than 100 blue pixels and the others none, both in the frame and
            // on the window.
            for (int k : {0, 1, 3}) {
                if (k == hot) {
                    EXPECT_GT(BluePixelsIn(*record, k), 100) << "item " << k;
                    EXPECT_GT(BluePixelsIn(*record, k, onWindow), 100) << "item " << k << " on the window";
                } else {
                    EXPECT_EQ(BluePixelsIn(*record, k), 0) << "item " << k;
                    EXPECT_EQ(BluePixelsIn(*record, k, onWindow), 0) << "item " << k << " on the window";
                }
            }
        };
    };
    // Sends kMenuHighlightChanged straight to the menu window with the item position as wParam; -1
    // clears the highlight.
    auto highlightMessage = [&](WPARAM item) {
        return [this, item] {
            if (MenuRecord* record = OnlyRecord()) SendMessageA(record->window, kMenuHighlightChanged, item, 0);
        };
    };
    const std::size_t ran = RunMenu(owner, menu,
                                    {expectHot(-1), down, expectHot(0), down, expectHot(1),
                                     // The message some systems send the menu window itself.
                                     highlightMessage(3), expectHot(3), highlightMessage(static_cast<WPARAM>(-1)),
                                     expectHot(-1)});
    // Nine steps: none hot, two Down keys giving 0 then 1, then the message setting 3 and clearing
    // to -1.
    EXPECT_EQ(ran, 9u);
}

TEST_F(MenuTest, LabelsThatNeedMoreRoomWidenTheWindowWhichStaysOnTheWorkArea) {
    // Wine's menu font is narrower than the toolkit's: the system's items are
    // too narrow for these labels (the case under test), so the window grows.
    HMENU sub = CreatePopupMenu();
    AppendMenuA(sub, MF_STRING, 801, "子项");
    HMENU labels = CreatePopupMenu();
    AppendMenuA(labels, MF_STRING, 802, "窗口最前窗口最前窗口最前");
    AppendMenuA(labels, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(labels, MF_STRING, 803, "拉伸");
    AppendMenuA(labels, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "底图方式");
    // Cases open the menu at (100, 100) and two pixels inside the work area's right edge, where
    // widening must not push the window off the area.
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    const struct {
        const char* where;
        POINT at;
    } cases[] = {{"inside the work area", {100, 100}}, {"at its right edge", {work.right - 2, 100}}};
    // The key is captured by value because the returned step runs after this call.
    auto key = [&](WPARAM k) { return [this, k] { PostMessageA(owner, WM_KEYDOWN, k, 0); }; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const std::size_t ran = RunMenu(owner, labels, {[&] {
            MenuRecord* record = OnlyRecord();
            ASSERT_NE(record, nullptr);
            // Positions 0 and 2 are labelled items, 1 is a separator and 3 opens `sub`; LabelFits
            // must report three labels, each fitting and drawn whole.
            EXPECT_GT(record->widened, 0);
            RECT rect{};
            GetWindowRect(record->window, &rect);
            EXPECT_EQ(rect.right - rect.left, record->width);
            EXPECT_GE(rect.left, work.left);
            EXPECT_LE(rect.right, work.right);
            const std::vector<LabelFit> fits = LabelFits(*record);
            EXPECT_EQ(fits.size(), 3u);
            for (const LabelFit& fit : fits) EXPECT_TRUE(FitsAndDrawnWhole(fit)) << fit;
        }, key(VK_UP), key(VK_RIGHT), [&] {
            // The submenu opens beside the widened item: on its right clear of
            // the arrow, or on its left clear of the label.
            ASSERT_EQ(MenuRecordList().Count(), 2);
            const MenuRecord& parent = *MenuRecordAt(1);
            RECT inner{};
            GetWindowRect(MenuRecordAt(2)->window, &inner);
            RECT outer{};
            GetWindowRect(parent.window, &outer);
            const RECT item = ItemBox(parent, 3);
            // Converts the parent's item box to screen x: itemLeft = outer.left + item.left and
            // itemRight = itemLeft + width. The submenu may overlap the item's right end by one
            // pixel.
            const int itemLeft = outer.left + item.left, itemRight = itemLeft + item.right;
            EXPECT_TRUE(inner.left >= itemRight - 1 || inner.right <= itemLeft + kMenuTextLeft)
                << "submenu " << inner.left << ".." << inner.right << ", item " << itemLeft << ".." << itemRight;
            EXPECT_LE(inner.right, work.right);
        }}, c.at);
        // Four steps: the check, Up, Right and the submenu check.
        EXPECT_EQ(ran, 4u);
    }
    DestroyMenu(labels);
}

TEST_F(MenuTest, MenuFadeAndAnimationSettingsComeBack) {
    BOOL savedFade = FALSE, savedAnimation = FALSE;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETMENUFADE, 0, &savedFade, 0));
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETMENUANIMATION, 0, &savedAnimation, 0));
    // The new BOOL is passed in the pointer argument itself, as these SPI_SET actions take it.
    auto set = [](UINT action, BOOL value) {
        SystemParametersInfoA(action, 0, reinterpret_cast<void*>(static_cast<INT_PTR>(value)), 0);
    };
    const struct {
        BOOL fade, animation;
    } cases[] = {{TRUE, TRUE}, {TRUE, FALSE}, {FALSE, TRUE}};
    for (const auto& c : cases) {
        set(SPI_SETMENUFADE, c.fade);
        set(SPI_SETMENUANIMATION, c.animation);
        auto expectSettings = [&] {
            // Starting at -1 makes a failed read show up as a mismatch.
            BOOL fade = -1, animation = -1;
            SystemParametersInfoA(SPI_GETMENUFADE, 0, &fade, 0);
            SystemParametersInfoA(SPI_GETMENUANIMATION, 0, &animation, 0);
            EXPECT_EQ(fade, c.fade) << "fade " << c.fade << " animation " << c.animation;
            EXPECT_EQ(animation, c.animation) << "fade " << c.fade << " animation " << c.animation;
        };
        const std::size_t ran = RunMenu(owner, menu, {[&] {
            // A count of 1 shows the hook really ran for this open.
            EXPECT_EQ(MenuRecordList().Count(), 1);  // the menu did turn layered
            expectSettings();
        }});
        EXPECT_EQ(ran, 1u);
        expectSettings();
    }
    set(SPI_SETMENUFADE, savedFade);
    set(SPI_SETMENUANIMATION, savedAnimation);
}

TEST_F(MenuTest, GdiObjectsStayStableOverRepeatedOpens) {
    // Every kind of item the renderer draws: a default item (its own bold
    // font), a check mark, check bitmaps (temporary images), a submenu arrow.
    HBITMAP mark = CreateBitmap(13, 13, 1, 32, nullptr);
    // Adds positions 4 (checked), 5 (check bitmaps, checked) and 6 (check bitmaps, unchecked),
    // then the submenu at 7; `mark` serves both states of both items.
    AppendMenuA(menu, MF_STRING | MF_CHECKED, 104, "选中");
    AppendMenuA(menu, MF_STRING, 105, "图片");
    SetMenuItemBitmaps(menu, 105, MF_BYCOMMAND, mark, mark);
    CheckMenuItem(menu, 105, MF_BYCOMMAND | MF_CHECKED);
    AppendMenuA(menu, MF_STRING, 106, "未选");
    SetMenuItemBitmaps(menu, 106, MF_BYCOMMAND, mark, mark);
    HMENU sub = CreatePopupMenu();
    AppendMenuA(sub, MF_STRING, 201, "子项");
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "更多");
    // FALSE makes 101 a command ID, so the first item becomes the default.
    SetMenuDefaultItem(menu, 101, FALSE);

    // An empty step keeps the menu open for one tick, so each open draws it and then closes it.
    auto open = [&] { return RunMenu(owner, menu, {[] {}}); };
    ASSERT_EQ(open(), 1u);  // the first open lets the system make what it keeps
    ASSERT_EQ(open(), 1u);
    // The baseline is taken after two opens, so objects the system keeps from the first open are
    // not counted as leaks.
    const int before = LiveGdiObjects();
    for (int i = 0; i < 6; ++i) ASSERT_EQ(open(), 1u);
    EXPECT_EQ(LiveGdiObjects(), before);
    // `sub` is freed with `menu` by the fixture's DestroyMenu.
    DeleteObject(mark);
}

// A window that stands in for a menu window: it answers MN_GETHMENU with its
// menu and logs what reaches it as the "previous procedure".
struct FakeMenuWindow {
    // Static so the plain procedure can reach the menu to report and the log of messages.
    static inline HMENU menu = nullptr;
    static inline std::vector<UINT> received;
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        received.push_back(message);
        if (message == MN_GETHMENU) return reinterpret_cast<LRESULT>(menu);
        return DefWindowProcA(window, message, wParam, lParam);
    }
    // Builds the arrangement seen on hooked windows: Procedure is installed, then stored under
    // kMenuProcProperty, then replaced by MenuWindowProc. The property is set before
    // MenuWindowProc takes over, so MenuWindowProc has a previous procedure for the first message
    // it handles. The window starts at 0 × 0.
    static HWND Make(HMENU shown) {
        menu = shown;
        received.clear();
        HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 10, 10, 0, 0, nullptr, nullptr, nullptr, nullptr);
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
        SetPropA(window, kMenuProcProperty, reinterpret_cast<HANDLE>(&Procedure));
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MenuWindowProc));
        return window;
    }
    // Counts how many times `message` reached Procedure.
    static int Count(UINT message) {
        int n = 0;
        for (UINT m : received) n += m == message;
        return n;
    }
};

TEST_F(MenuTest, EmptyFirstSizeIsSkippedAndANewSizeRebuildsTheRecord) {
    HWND window = FakeMenuWindow::Make(menu);
    // A 0 × 0 WM_SIZE must leave the window unlayered and make no record.
    SendMessageA(window, WM_SIZE, 0, 0);  // the size inside CreateWindowEx: 0 x 0
    EXPECT_EQ(MenuRecordList().Count(), 0);
    EXPECT_FALSE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_LAYERED);

    const struct {
        int width, height;
    } sizes[] = {{120, 80}, {150, 96}};
    // The second size must rebuild the single record rather than add one: the frame is width ×
    // height and the sheet twice as wide.
    for (const auto& size : sizes) {
        SetWindowPos(window, nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageA(window, WM_SIZE, 0, MAKELPARAM(size.width, size.height));
        ASSERT_EQ(MenuRecordList().Count(), 1);
        MenuRecord* record = MenuRecordAt(1);
        EXPECT_EQ(record->width, size.width);
        EXPECT_EQ(record->height, size.height);
        BITMAP frame{}, sheet{};
        GetObjectA(record->frame.Dib(), sizeof frame, &frame);
        GetObjectA(record->sheet.Dib(), sizeof sheet, &sheet);
        EXPECT_EQ(frame.bmWidth, size.width);
        EXPECT_EQ(frame.bmHeight, size.height);
        EXPECT_EQ(sheet.bmWidth, 2 * size.width);
        EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_LAYERED);
    }
    // Destroying the window releases its record, which TearDown checks.
    DestroyWindow(window);
}

TEST_F(MenuTest, DestroyReleasesTheRecordAndReachesThePreviousProcedure) {
    HWND window = FakeMenuWindow::Make(menu);
    SetWindowPos(window, nullptr, 0, 0, 100, 60, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageA(window, WM_SIZE, 0, MAKELPARAM(100, 60));
    ASSERT_EQ(MenuRecordList().Count(), 1);
    DestroyWindow(window);
    EXPECT_EQ(MenuRecordList().Count(), 0);
    EXPECT_EQ(FakeMenuWindow::Count(WM_DESTROY), 1);
    // One WM_DESTROY and one WM_NCDESTROY must reach the previous procedure.
    EXPECT_EQ(FakeMenuWindow::Count(WM_NCDESTROY), 1);  // the procedure was put back
}

TEST_F(MenuTest, SubmenuItemWithSixteenEntriesIsNotDrawnBold) {
    // GetMenuState reports a submenu's item count in its high byte, where the
    // default-item flag would sit: 16 entries must not read as "default".
    HMENU small = CreatePopupMenu(), large = CreatePopupMenu();
    AppendMenuA(small, MF_STRING, 301, "一");
    for (int i = 0; i < 16; ++i) AppendMenuA(large, MF_STRING, 400 + i, "项");
    HMENU popup = CreatePopupMenu();
    // All three labels are the same, so their ink counts differ only by weight; position 0 has a
    // one-item submenu and position 1 a sixteen-item submenu.
    AppendMenuA(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(small), "更多");
    AppendMenuA(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(large), "更多");
    AppendMenuA(popup, MF_STRING, 302, "更多");
    SetMenuDefaultItem(popup, 302, FALSE);
    std::vector<int> ink;
    const std::size_t ran = RunMenu(owner, popup, {[&] {
        MenuRecord* record = OnlyRecord();
        ASSERT_NE(record, nullptr);
        for (int k = 0; k < 3; ++k) {
            const RECT box = ItemBox(*record, k);
            int dark = 0;
            // Counts dark pixels (red below 160) from the text start to 12 pixels short of the
            // item's right end, which leaves out the arrow.
            for (int y = box.top; y < box.top + box.bottom; ++y)
                for (int x = box.left + kMenuTextLeft; x < box.left + box.right - 12; ++x)
                    dark += RedOf(Pixel(record->frame.Dib(), x, y)) < 160;
            ink.push_back(dark);
        }
    }});
    ASSERT_EQ(ran, 1u);
    ASSERT_EQ(ink.size(), 3u);
    EXPECT_GT(ink[0], 0);
    EXPECT_EQ(ink[1], ink[0]);
    EXPECT_GT(ink[2], ink[0]);  // the real default item is bold
    DestroyMenu(popup);
}

// Counts the sheet pixels of a rectangle that pass `test`.
template <class Test>
int CountIn(const MenuRecord& record, int left, int top, int width, int height, Test test) {
    // Reads the sheet, so callers add w to `left` to count on the highlighted half.
    int n = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) n += test(Pixel(record.sheet.Dib(), x, y)) ? 1 : 0;
    return n;
}
// Dark and mostly opaque, as text and ticks are on the plain half.
bool IsInk(ArgbColor c) { return RedOf(c) < 140 && AlphaOf(c) > 100; }
bool IsWhite(ArgbColor c) { return RedOf(c) > 200 && GreenOf(c) > 200 && BlueOf(c) > 200; }
bool IsRed(ArgbColor c) { return RedOf(c) > 200 && GreenOf(c) < 60 && BlueOf(c) < 60; }

TEST_F(MenuTest, ItemsShowTheirStatesInBothLooks) {
    HMENU look = CreatePopupMenu();
    // Position 0 is grayed, the default item and has a shortcut; position 1 is checked; position 2
    // has a shortcut; position 3 opens `sub`; position 4 shows the 13 × 13 picture from `red` as
    // its unchecked bitmap.
    AppendMenuA(look, MF_STRING | MF_GRAYED, 501, "默认\tCtrl+D");
    SetMenuDefaultItem(look, 501, FALSE);
    AppendMenuA(look, MF_STRING | MF_CHECKED, 502, "选中");
    AppendMenuA(look, MF_STRING, 503, "复制\tCtrl+C");
    HMENU sub = CreatePopupMenu();
    AppendMenuA(sub, MF_STRING, 601, "子项");
    AppendMenuA(look, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "更多");
    std::vector<DWORD> red(13 * 13, 0x00FF0000u);
    HBITMAP picture = CreateBitmap(13, 13, 1, 32, red.data());
    AppendMenuA(look, MF_STRING, 504, "图片");
    SetMenuItemBitmaps(look, 504, MF_BYCOMMAND, picture, nullptr);

    const std::size_t ran = RunMenu(owner, look, {[&] {
        MenuRecord* record = OnlyRecord();
        ASSERT_NE(record, nullptr);
        const int w = record->width;
        for (int shift : {0, w}) {
            SCOPED_TRACE(shift == 0 ? "plain half" : "highlighted half");
            // A grayed item gets no bar, even when it is the default item.
            const RECT grayed = ItemBox(*record, 0);
            EXPECT_EQ(CountIn(*record, shift + grayed.left, grayed.top, grayed.right, grayed.bottom, IsBlueBar), 0);
            // The tick: dark on the plain look, white on the bar.
            const RECT checked = ItemBox(*record, 1);
            // Centres a 10-row tick: an item 24 high gives top + 7. The counted box starts one row
            // above that and spans 11 rows and 12 columns from four pixels inside the item.
            const int tickTop = checked.top + (checked.bottom - 10) / 2;
            EXPECT_GT(CountIn(*record, shift + checked.left + 4, tickTop - 1, 12, 11, shift ? IsWhite : IsInk), 5);
            // The shortcut sits at the right end of the text box; an item
            // without one leaves that end empty.
            const RECT copy = ItemBox(*record, 2);
            // Example: the 20 columns ending at the text box's right end, text left + width −
            // inset, must have text for the item with a shortcut and none for the checked item,
            // which has none.
            const int textRight = copy.left + kMenuTextLeft + copy.right - kMenuTextBoxInset;
            auto text = shift ? IsWhite : IsInk;
            EXPECT_GT(CountIn(*record, shift + textRight - 20, copy.top, 20, copy.bottom, text), 5);
            EXPECT_EQ(CountIn(*record, shift + textRight - 20, checked.top, 20, checked.bottom, text), 0);
            // The submenu arrow 3 to 7 pixels from the item's right end.
            const RECT more = ItemBox(*record, 3);
            // One row above the item's middle, the arrow is looked for in nine rows around that
            // row and six columns starting eight pixels before x = item width.
            const int m = more.top + more.bottom / 2 - 1;
            EXPECT_GT(CountIn(*record, shift + more.right - 8, m - 4, 6, 9, shift ? IsWhite : IsInk), 3);
            // The item's own picture at its size in the icon strip.
            const RECT image = ItemBox(*record, 4);
            // A 16 × 16 box two pixels into the item, centred with (height − 17) / 2, must hold
            // more than 100 red pixels in both halves.
            EXPECT_GT(CountIn(*record, shift + image.left + 2, image.top + (image.bottom - 17) / 2, 16, 16, IsRed), 100);
        }
        // Only enabled items have the bar on the highlighted half.
        const RECT copy = ItemBox(*record, 2);
        // The enabled item 2 has the bar on the highlighted half, while the grayed default item
        // above got none.
        EXPECT_GT(CountIn(*record, w + copy.left, copy.top, copy.right, copy.bottom, IsBlueBar), 100);
    }});
    EXPECT_EQ(ran, 1u);
    DestroyMenu(look);
    DeleteObject(picture);
}

TEST_F(MenuTest, SubmenuGetsItsOwnRecordAndHighlight) {
    HMENU sub = CreatePopupMenu();
    AppendMenuA(sub, MF_STRING, 701, "子项一");
    AppendMenuA(sub, MF_STRING, 702, "子项二");
    // The submenu becomes position 4, after the fixture's four items.
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "更多");
    auto key = [&](WPARAM k) { return [this, k] { PostMessageA(owner, WM_KEYDOWN, k, 0); }; };
    // Up selects the last item and Right opens the submenu with its first item hot; the third step
    // checks both records and their frames.
    const std::size_t ran = RunMenu(owner, menu, {key(VK_UP), key(VK_RIGHT), [&] {
        ASSERT_EQ(MenuRecordList().Count(), 2);
        MenuRecord* top = MenuRecordAt(1);
        MenuRecord* inner = MenuRecordAt(2);
        EXPECT_EQ(top->menu, menu);
        EXPECT_EQ(inner->menu, sub);
        EXPECT_EQ(top->hotItem, 4);
        EXPECT_EQ(FrameMismatches(*top, 4), 0);
        EXPECT_EQ(inner->hotItem, 0);
        EXPECT_EQ(FrameMismatches(*inner, 0), 0);
        EXPECT_GT(BluePixelsIn(*inner, 0), 100);
    }, key(VK_LEFT), [&] {
        // The submenu's window and record are gone; the parent keeps its item.
        ASSERT_EQ(MenuRecordList().Count(), 1);
        EXPECT_EQ(MenuRecordAt(1)->hotItem, 4);
    }});
    // Five steps: Up, Right, the two-record check, Left, and the check after the submenu closes.
    EXPECT_EQ(ran, 5u);
}

}  // namespace
