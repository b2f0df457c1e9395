// Labels, push buttons and icon buttons on real host windows: creation,
// mnemonics, clicks through the host, looks and their colours, layout and fades.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/fade_steps.h"
#include "tests/support/host_window.h"
#include "tests/support/pointer.h"
#include "tests/support/test_images.h"
#include "tests/support/toolkit_suite.h"
#include "ui/draw.h"
#include "ui/skin_text.h"
#include "ui/ui_button.h"
#include "ui/ui_icon_button.h"
#include "ui/ui_label.h"
#include "ui/ui_window.h"

using namespace ui;
using namespace testing_support;

namespace {

// ---- Callbacks ---------------------------------------------------------------------

struct Event {
    // "click" or "down", after the host callback that recorded the event.
    std::string kind;
    int id;
    // The control type code the host passes with the event, such as kTypePushButton.
    int type;
    // Defaulted comparison lets tests compare whole event lists with EXPECT_EQ.
    bool operator==(const Event&) const = default;
};
// Shared by every test and cleared in SetUp, so each test sees only the events it caused.
std::vector<Event> g_events;
// Gives gtest a readable form such as "click:3:2" in failure messages.
void PrintTo(const Event& e, std::ostream* out) { *out << e.kind << ":" << e.id << ":" << e.type; }

// Both callbacks are installed on every TestHost, so clicks and presses of all its controls land
// here in order.
void OnClick(HWND, int id, UiControl*, int type) { g_events.push_back({"click", id, type}); }
void OnDown(HWND, int id, UiControl*, int type) { g_events.push_back({"down", id, type}); }

int Count(const std::string& kind) {
    return static_cast<int>(std::count_if(g_events.begin(), g_events.end(),
                                          [&](const Event& e) { return e.kind == kind; }));
}

// Counts WM_PAINT callbacks of controls bound to CountPaint; reset in SetUp.
int g_paints = 0;
void CountPaint(int, int, WPARAM, LPARAM, int) { ++g_paints; }

// ---- Colours -----------------------------------------------------------------------

// A premultiplied colour with channels in 0..255.
struct Premul {
    // Colour channels are already multiplied by alpha, so each lies between 0 and a.
    double a, r, g, b;
};

// Premultiplies a straight colour: 0x80FF0000 has alpha 128/255, giving (a 128, r 128, g 0, b 0).
Premul FromStraight(ArgbColor c) {
    const double a = ((c >> 24) & 0xFF) / 255.0;
    return {a * 255.0, ((c >> 16) & 0xFF) * a, ((c >> 8) & 0xFF) * a, (c & 0xFF) * a};
}

// Takes a surface pixel's channels as they are, treating them as already premultiplied.
Premul FromSurface(ArgbColor p) {
    return {static_cast<double>((p >> 24) & 0xFF), static_cast<double>((p >> 16) & 0xFF),
            static_cast<double>((p >> 8) & 0xFF), static_cast<double>(p & 0xFF)};
}

// `top` laid over `under` (source over).
Premul Over(const Premul& under, const Premul& top) {
    // k is the share of `under` that still shows: opaque white under 0x80000000 gives k ≈ 0.498,
    // so a ≈ 128 + 255 × 0.498 = 255 and r ≈ 127.
    const double k = 1.0 - top.a / 255.0;
    return {top.a + under.a * k, top.r + under.r * k, top.g + under.g * k, top.b + under.b * k};
}

// A vertical gradient's colour at row `row` of a rectangle starting at `y0`,
// `height` high; colours blend weighted by their alpha.
Premul GradientAt(ArgbColor top, ArgbColor bottom, float y0, float height, int row) {
    // Samples at the pixel centre and clamps outside the rectangle: y0 40, height 30, row 55 give
    // t = 15.5 / 30 ≈ 0.517.
    const double t = std::clamp((row + 0.5 - y0) / height, 0.0, 1.0);
    const Premul a = FromStraight(top), b = FromStraight(bottom);
    // Interpolating premultiplied values weights each end by its alpha: 0xB4FFFFFF to 0x3C000000
    // at t 0.5 gives a 120 but r only 90.
    return {a.a + (b.a - a.a) * t, a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Rounds channels to whole numbers for failure messages.
std::string Describe(const Premul& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(a %.0f, r %.0f, g %.0f, b %.0f)", p.a, p.r, p.g, p.b);
    return text;
}

::testing::AssertionResult Near(ArgbColor actual, const Premul& expected, double tolerance = 6) {
    // Passes when the largest channel difference is within `tolerance`; the default 6 absorbs
    // rounding and antialiasing.
    const Premul got = FromSurface(actual);
    const double d = std::max({std::abs(got.a - expected.a), std::abs(got.r - expected.r),
                               std::abs(got.g - expected.g), std::abs(got.b - expected.b)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << Describe(got) << " expected " << Describe(expected);
}

// The box of the pixels in `area` that `is` picks; empty when none.
struct Box {
    // Starts inverted so the first hit sets all four sides; right below left means nothing was
    // found.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool Empty() const { return right < left; }
    // Sides are inclusive, hence the +1: left 10 and right 19 give a centre of 15.0, the middle of
    // ten pixels.
    float CentreX() const { return (left + right + 1) / 2.0f; }
    float CentreY() const { return (top + bottom + 1) / 2.0f; }
};

// Reads the host's work surface; the area's corners are truncated to whole pixels.
Box FindPixels(UiWindow& host, const RectF& area, const std::function<bool(ArgbColor)>& is) {
    Box box;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
            if (!is(WorkPixel(host, x, y))) continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

// Dark text on the light faces and skins of these tests.
bool IsInk(ArgbColor p) {
    // Looks only at the colour channels, never alpha: every one must be below 90.
    return std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF}) < 90;
}
// Strong red with little green or blue, as the solid red test images draw.
bool IsRed(ArgbColor p) { return ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 60 && (p & 0xFF) < 60; }

// Shrinks every side by `by`: {40, 40, 100, 30} inset by 3 is {43, 43, 94, 24}.
RectF InsetBy(const RectF& r, float by) { return RectF{r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by}; }

// Row by row, so snapshots of equal areas compare pixel for pixel and index i lies at row i /
// width.
std::vector<ArgbColor> Snapshot(UiWindow& host, const RectF& area) {
    std::vector<ArgbColor> pixels;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x)
            pixels.push_back(WorkPixel(host, x, y));
    return pixels;
}

// A single-colour PNG, converted to the ByteSet type that image options and SetImage take.
ByteSet SolidPng(int width, int height, ArgbColor color) {
    const Bytes png = MakePng(width, height, std::vector<std::uint32_t>(static_cast<size_t>(width * height), color));
    return ByteSet(png.begin(), png.end());
}

// ---- Hosts -------------------------------------------------------------------------

constexpr COLORREF kGrey = RGB(128, 128, 128);
// Theme for the dark-skin auto-contrast tests; kGrey is the default host theme.
constexpr COLORREF kDark = RGB(30, 30, 40);

struct TestHost {
    HWND hwnd{};
    UiWindow host;
    int w = 0;

    // Makes a 420 x 320 window, attaches the toolkit to it with the given fades, theme and frame
    // style, and wires both callbacks to the event log.
    TestHost(bool fades, COLORREF theme, int frameStyle) {
        hwnd = MakeHostWindow(420, 320);
        AttachOptions options;
        options.captionFlags = 0;  // no caption buttons: only the controls under test
        options.controlFades = fades;
        options.themeColor = theme;
        options.frameStyle = frameStyle;
        host.Attach(hwnd, options);
        host.SetOnClick(OnClick);
        host.SetOnMouseDown(OnDown);
        // The host's window index; IndexOf, Record and TimerOf look controls up through it.
        w = host.Index();
    }
    ~TestHost() {
        // A Press without a Release leaves the capture set, so it is released before the next
        // test; the window goes only if a test has not destroyed it.
        ReleaseCapture();
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
    }

    // Translates a control id into its index within this host's window.
    int IndexOf(const UiControl& control) const { return ControlIndexOf(w, control.Id()); }
    // Dereferenced without a check: the control must be created on this host.
    const ControlRecord& Record(const UiControl& control) const { return *ControlRecordAt(w, IndexOf(control)); }
    UINT_PTR TimerOf(const UiControl& control) const { return ControlTimerId(w, IndexOf(control)); }
    void Move(float x, float y) { MouseMove(hwnd, x, y); }
    void Press(float x, float y) { LeftPress(hwnd, x, y); }
    void Release(float x, float y) { LeftRelease(hwnd, x, y); }
    void Click(float x, float y) { LeftClick(hwnd, x, y); }
    void Key(WPARAM key) {
        SendMessageA(hwnd, WM_KEYDOWN, key, 0);
        SendMessageA(hwnd, WM_KEYUP, key, 0);
    }
    // Only a key-up is sent; in these tests that alone moves the focus.
    void Tab() { SendMessageA(hwnd, WM_KEYUP, VK_TAB, 0); }
    // Bit 29 of lParam is the context code that marks Alt as held; the letter goes as the key
    // code.
    void Alt(char letter) { SendMessageA(hwnd, WM_SYSKEYDOWN, static_cast<WPARAM>(letter), 1 << 29); }
    int Focused() const { return host.FocusedIndex(); }
    // Linear search of the host's list; null when the id has no mnemonic.
    const MnemonicEntry* MnemonicOf(int id) {
        for (const MnemonicEntry& entry : host.Mnemonics())
            if (entry.controlId == id) return &entry;
        return nullptr;
    }
};

// Shares one toolkit start with the executable's other once-started suites.
class ButtonsTest : public ToolkitOnceSuite {
protected:
    // The event log and paint count are globals, so each test starts them afresh.
    void SetUp() override {
        g_events.clear();
        g_paints = 0;
    }
    // Defaults to no fades, the grey theme and frame style 5, which gives rounded buttons unless a
    // drawing style is given.
    TestHost& MakeHost(bool fades = false, COLORREF theme = kGrey, int frameStyle = 5) {
        // Tests may make several hosts, one per loop case; all live until TearDown.
        hosts_.push_back(std::make_unique<TestHost>(fades, theme, frameStyle));
        return *hosts_.back();
    }
    // Hosts outlive the controls declared in a test body.
    void TearDown() override { hosts_.clear(); }

    std::vector<std::unique_ptr<TestHost>> hosts_;
};

// One state change of a fade test, named for SCOPED_TRACE.
struct FadeCase {
    const char* name;
    std::function<void()> act;
    std::vector<int> alphas;  // after the state change, then after each tick
};

// Each case's state change, then the fade it starts, step by step; at its end
// the fade has stopped its timer.
void ExpectFadeSteps(TestHost& t, const UiButtonBase& button, const std::vector<FadeCase>& cases) {
    // Cases run in order on the same button, so each starts from the state the one before left.
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        // The first alpha is read right after the change, so {153, 204, 255, 0} means three ticks.
        const int ticks = static_cast<int>(c.alphas.size()) - 1;
        EXPECT_EQ(FadeSteps(t.hwnd, t.TimerOf(button), button, ticks), c.alphas);
        // False means no timer was left to stop: the fade's last tick ended it.
        EXPECT_FALSE(StopTimer(t.hwnd, t.TimerOf(button)));
    }
}

}  // namespace

// ======================================================================================
// Label
// ======================================================================================

TEST_F(ButtonsTest, LabelDefaults) {
    // Checks what Create sets up when no options are given.
    TestHost& t = MakeHost();
    UiLabel label;
    const int id = label.Create(t.hwnd, "状态", 20, 20, 120, 24);
    ASSERT_GT(id, 0);
    const ControlRecord& record = t.Record(label);
    EXPECT_EQ(record.typeCode, kTypeLabel);
    EXPECT_EQ(record.extra, 0);
    EXPECT_EQ(record.styleFlags, kStyleVisible);
    EXPECT_EQ(label.Font(), DefaultFont);
    // Black at alpha 230.
    EXPECT_EQ(label.ForeColor(), 0xE6000000u);
    EXPECT_EQ(label.Field(kLfAlignment), kTextMiddleLeft);
    EXPECT_EQ(label.Field(kLfFormatFlags), kFormatNoWrap);
    EXPECT_EQ(label.Field(kLfTrimming), kTrimmingNone);
    EXPECT_EQ(label.Field(kLfHotkeyPrefix), kHotkeyNone);
    // Default -1, unlike the modes 0 and 1 used in LabelBorderAndBackground.
    EXPECT_EQ(label.Field(kLfBackgroundMode), -1);
    EXPECT_EQ(label.Field(kLfBorder), 0);
    // The caption field holds a pointer to the caption's text.
    EXPECT_STREQ(reinterpret_cast<const char*>(label.Field(kLfCaption)), "状态");
    EXPECT_EQ(label.Text(), "状态");
}

TEST_F(ButtonsTest, LabelWithOnlyAFontSizeOwnsItsFontUntilDestroyed) {
    TestHost& t = MakeHost();
    UiLabel label;
    // Only a size given: the label makes its own font with the default face, size 16 and style 0.
    label.Create(t.hwnd, "abc", 20, 20, 120, 24, {.fontSize = 16.0f});
    GpFont* font = label.Font();
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font, DefaultFont);
    EXPECT_EQ(FontFaceName(font), FontFaceName(DefaultFont));
    Gdiplus::REAL size = 0;
    ASSERT_EQ(gp::GdipGetFontSize(font, &size), kGpOk);
    EXPECT_FLOAT_EQ(size, 16.0f);
    INT style = -1;
    ASSERT_EQ(gp::GdipGetFontStyle(font, &style), kGpOk);
    EXPECT_EQ(style, 0);

    // Destroy releases the label's own font and clears the pointer.
    EXPECT_TRUE(label.Destroy());
    EXPECT_EQ(label.Font(), nullptr);
    // The shared font is untouched.
    EXPECT_FALSE(FontFaceName(DefaultFont).empty());

    // Destroying a label on DefaultFont leaves DefaultFont alone.
    UiLabel plain;
    // A label on DefaultFont is destroyed; the query below shows DefaultFont still works.
    plain.Create(t.hwnd, "abc", 20, 60, 120, 24);
    plain.Destroy();
    Gdiplus::REAL defaultSize = 0;
    EXPECT_EQ(gp::GdipGetFontSize(DefaultFont, &defaultSize), kGpOk);
}

TEST_F(ButtonsTest, LabelNeverTakesTheFocus) {
    TestHost& t = MakeHost();
    UiButton first, second;
    UiLabel label;
    first.Create(t.hwnd, "一", 20, 20, 60, 24);
    label.Create(t.hwnd, "标签", 100, 20, 80, 24);
    second.Create(t.hwnd, "二", 200, 20, 60, 24);

    std::vector<int> visited;
    // Four Tabs visit only the two buttons, wrapping from the second back to the first; the label
    // never gets the focus.
    for (int i = 0; i < 4; ++i) {
        t.Tab();
        visited.push_back(t.Focused());
    }
    const int a = t.IndexOf(first), b = t.IndexOf(second);
    EXPECT_EQ(visited, (std::vector<int>{a, b, a, b}));

    // A press on the label reaches the host's callbacks but moves no focus and takes no capture.
    t.Press(120, 30);
    // The focus stays where the last Tab left it.
    EXPECT_EQ(t.Focused(), b);
    EXPECT_FALSE(t.host.Capturing());
    // Zero: no control is recorded as pressed.
    EXPECT_EQ(t.host.PressedIndex(), 0);
    t.Release(120, 30);
    // Only the press arrives; a release over the label gives no click.
    EXPECT_EQ(g_events, (std::vector<Event>{{"down", label.Id(), kTypeLabel}}));
}

TEST_F(ButtonsTest, LabelTextRepaintsEvenWhenUnchanged) {
    TestHost& t = MakeHost();
    UiLabel label;
    label.Create(t.hwnd, "same", 20, 20, 120, 24);
    // Every repaint of the label now adds one to g_paints.
    label.BindEvent(WM_PAINT, CountPaint);
    // Setting the same text still repaints.
    EXPECT_EQ(label.Text("same"), "same");
    EXPECT_EQ(g_paints, 1);
    label.SetForeColor(0xFF0000FFu);
    EXPECT_EQ(g_paints, 2);
    EXPECT_EQ(label.ForeColor(), 0xFF0000FFu);
    EXPECT_TRUE(label.AutoContrast(true));
    EXPECT_EQ(g_paints, 2);  // auto contrast waits for the next paint
    EXPECT_EQ(label.Text(), "same");
    EXPECT_EQ(g_paints, 2);  // reading does not repaint
}

TEST_F(ButtonsTest, LabelBeforeCreateKeepsTextWithoutPainting) {
    UiLabel label;
    // Before Create the label keeps the values, with no host to paint on.
    EXPECT_EQ(label.Text("早"), "早");
    label.SetForeColor(0x80112233u);
    EXPECT_EQ(label.ForeColor(), 0x80112233u);
    EXPECT_FALSE(label.IsCreated());
}

TEST_F(ButtonsTest, LabelOnAnUnskinnedWindowIsNotCreated) {
    // A window never attached to the toolkit: Create returns 0 and the label stays uncreated.
    HWND plain = MakeHostWindow();
    UiLabel label;
    EXPECT_EQ(label.Create(plain, "x", 1, 1, 10, 10), 0);
    EXPECT_FALSE(label.IsCreated());
    DestroyWindow(plain);
}

TEST_F(ButtonsTest, LabelTextPositionFollowsTheAlignment) {
    TestHost& t = MakeHost();
    struct Case {
        int alignment;
        const char* name;
    };
    // The text is drawn in the bounds less 2 pixels each side, {42, 42, 196, 36}.
    const RectF bounds{40, 40, 200, 40};
    const RectF textRect = InsetBy(bounds, 2);
    for (const Case& c : {Case{kTextMiddleLeft, "left"}, Case{kTextMiddleCentre, "centre"},
                          Case{kTextMiddleRight, "right"}, Case{kTextTopLeft, "top left"}}) {
        SCOPED_TRACE(c.name);
        UiLabel label;
        label.Create(t.hwnd, "HHHH", 40, 40, 200, 40, {.textColor = 0xFF000000u, .alignment = c.alignment});
        const Box ink = FindPixels(t.host, bounds, IsInk);
        ASSERT_FALSE(ink.Empty());
        Gdiplus::REAL lineHeight = 0;
        ASSERT_EQ(gp::GdipGetFontHeight(label.Font(), WindowRecordAt(t.w)->work.Graphics(), &lineHeight), kGpOk);
        // The test reads the alignment as a grid of three columns: alignment % 3 picks left,
        // centre or right, values above 2 are checked as vertically centred and the rest as top
        // aligned.
        const int horizontal = c.alignment % 3;
        if (horizontal == 0) {
            // A tolerance of 3 pixels covers the glyphs' side bearings.
            EXPECT_NEAR(ink.left, textRect.x, 3);
        } else if (horizontal == 1) {
            EXPECT_NEAR(ink.CentreX(), textRect.x + textRect.width / 2, 2);
        } else {
            EXPECT_NEAR(ink.right + 1, textRect.x + textRect.width, 3);
        }
        if (c.alignment > 2) {
            EXPECT_NEAR(ink.CentreY(), textRect.y + textRect.height / 2, 3);
        } else {
            EXPECT_GE(ink.top, textRect.y);
            // Top aligned: the ink lies within the first line's height from the text rectangle's
            // top.
            EXPECT_LE(ink.bottom, textRect.y + lineHeight);
        }
        // Exactly: the text primitive itself, asked for the same caption in the
        // bounds inset by 2 pixels, puts it on the same pixels.
        const auto painted = Snapshot(t.host, bounds);
        WindowRecord& record = *WindowRecordAt(t.w);
        // Restores these pixels from the background copy, so only the reference drawing lands on
        // them.
        BitBlt(record.work.Dc(), 40, 40, 200, 40, record.background.Dc(), 40, 40, SRCCOPY);
        DrawSkinText(textRect, record.work.Graphics(), "HHHH", label.Font(), 0xFF000000u,
                     static_cast<TextAlign>(c.alignment), kTrimmingNone, kHotkeyNone, 4096);
        const auto reference = Snapshot(t.host, bounds);
        int differing = 0;
        // Counts the pixels where the label and the reference differ; every one must match.
        for (size_t i = 0; i < painted.size(); ++i) differing += painted[i] != reference[i];
        EXPECT_EQ(differing, 0);
        // Each case gets a fresh label on the same place.
        label.Destroy();
    }
}

TEST_F(ButtonsTest, LabelBorderAndBackground) {
    TestHost& t = MakeHost();
    // The skin behind the label's inside, read before anything is drawn there.
    const Premul skin = FromSurface(BackgroundPixel(t.host, 60, 55));

    // A border value that is a colour draws a solid rectangle in it.
    UiLabel bordered;
    bordered.Create(t.hwnd, "", 40, 40, 120, 30, {.border = 0xFF0000FFu});
    // Left edge and top edge show the border colour; the inside keeps the skin, as the caption is
    // empty.
    EXPECT_TRUE(Near(WorkPixel(t.host, 40, 55), FromStraight(0xFF0000FFu), 1));
    EXPECT_TRUE(Near(WorkPixel(t.host, 100, 40), FromStraight(0xFF0000FFu), 1));
    EXPECT_TRUE(Near(WorkPixel(t.host, 60, 55), skin, 1));
    bordered.Destroy();

    // A background mode without colours is transparent black: the skin shows.
    UiLabel clear;
    clear.Create(t.hwnd, "", 40, 40, 120, 30, {.backgroundMode = 1});
    for (int y : {42, 55, 67}) EXPECT_TRUE(Near(WorkPixel(t.host, 60, y), skin, 1)) << y;
    clear.Destroy();

    // A horizontal gradient runs from the first colour at the left to the second at the right.
    UiLabel gradient;
    gradient.Create(t.hwnd, "", 40, 40, 120, 30,
                    {.backgroundMode = 0, .backgroundColor1 = 0xFFFF0000u, .backgroundColor2 = 0xFF0000FFu});
    // Two pixels in from each side, 42 and 157 of 40..159, to stay off the edges.
    const ArgbColor left = WorkPixel(t.host, 42, 55), right = WorkPixel(t.host, 157, 55);
    // Mostly red at the left, mostly blue at the right.
    EXPECT_GT((left >> 16) & 0xFF, 230u);
    EXPECT_LT(left & 0xFF, 25u);
    EXPECT_GT(right & 0xFF, 230u);
    EXPECT_LT((right >> 16) & 0xFF, 25u);
}

TEST_F(ButtonsTest, LabelAutoContrastTurnsWhiteOnADarkSkinKeepingAlpha) {
    TestHost& t = MakeHost(false, kDark);
    UiLabel label;
    label.Create(t.hwnd, "HHHH", 40, 40, 120, 30);
    EXPECT_EQ(label.ForeColor(), 0xE6000000u);
    label.AutoContrast(true);
    EXPECT_EQ(label.ForeColor(), 0xE6000000u);  // not applied before a paint
    label.Redraw();
    // Auto contrast keeps alpha 0xE6 and turns the colour white on the dark skin.
    EXPECT_EQ(label.ForeColor(), 0xE6FFFFFFu);
    const Box light = FindPixels(t.host, RectF{40, 40, 120, 30},
                                 [](ArgbColor p) { return ((p >> 16) & 0xFF) > 180 && (p & 0xFF) > 180; });
    EXPECT_FALSE(light.Empty());

    label.AutoContrast(false);
    label.Redraw();
    EXPECT_EQ(label.ForeColor(), 0xE6FFFFFFu);  // stays white until a colour is set
    label.SetForeColor(0x80000000u);
    EXPECT_EQ(label.ForeColor(), 0x80000000u);

    // On a light skin the contrast colour is black, alpha again kept.
    TestHost& light2 = MakeHost(false, RGB(230, 230, 230));
    UiLabel other;
    // White at alpha 64 becomes black at alpha 64 on a light skin.
    other.Create(light2.hwnd, "HHHH", 40, 40, 120, 30, {.textColor = 0x40FFFFFFu});
    other.AutoContrast(true);
    other.Redraw();
    EXPECT_EQ(other.ForeColor(), 0x40000000u);
}

TEST_F(ButtonsTest, InvisibleLabelPaintsOnlyWhenShown) {
    TestHost& t = MakeHost();
    const Premul skin = FromSurface(BackgroundPixel(t.host, 50, 50));
    UiLabel label;
    // Hidden from the start: created, yet the record has no kStyleVisible flag and nothing is
    // drawn.
    label.Create(t.hwnd, "", 40, 40, 60, 30, {.border = 0xFF00FF00u, .visible = false});
    EXPECT_TRUE(label.IsCreated());
    EXPECT_EQ(t.Record(label).styleFlags, 0);
    EXPECT_TRUE(Near(WorkPixel(t.host, 40, 50), skin, 1));
    // Showing paints at once: the green border appears at the left edge.
    label.Visible(true);
    EXPECT_TRUE(Near(WorkPixel(t.host, 40, 50), FromStraight(0xFF00FF00u), 1));
}

// ======================================================================================
// Push button
// ======================================================================================

TEST_F(ButtonsTest, ButtonDefaults) {
    TestHost& t = MakeHost();
    UiButton button;
    const int id = button.Create(t.hwnd, "确定", 40, 40, 80, 24);
    ASSERT_GT(id, 0);
    const ControlRecord& record = t.Record(button);
    EXPECT_EQ(record.typeCode, kTypePushButton);
    EXPECT_EQ(record.extra, 1);
    EXPECT_EQ(record.styleFlags, kStyleVisible);
    EXPECT_TRUE(button.Rounded());
    EXPECT_EQ(button.Font(), DefaultFont);
    EXPECT_EQ(button.TextColor(), 0xD2000000u);
    EXPECT_EQ(button.TextEffect(), 0);
    EXPECT_EQ(button.Caption(), "确定");
    EXPECT_EQ(button.Field(kBfRounded), 1);
    // The first paint is the last message the button has handled after Create.
    EXPECT_EQ(button.LastMessage(), static_cast<UINT>(WM_PAINT));
    EXPECT_EQ(t.MnemonicOf(id), nullptr);  // no "&", nothing registered
}

TEST_F(ButtonsTest, ButtonDrawingStyleDecidesTheCorners) {
    struct Case {
        const char* name;
        int hostFrameStyle;
        std::optional<int> drawingStyle;
        bool rounded;
    };
    // Frame style 5 gives rounded corners and 0 square ones, unless a drawing style is given: 0
    // squares them, 2 rounds them even on a square host.
    for (const Case& c : {Case{"host default", 5, std::nullopt, true}, Case{"square host", 0, std::nullopt, false},
                          Case{"given 0", 5, 0, false}, Case{"given 2 on a square host", 0, 2, true}}) {
        SCOPED_TRACE(c.name);
        TestHost& t = MakeHost(false, kGrey, c.hostFrameStyle);
        const Premul skin = FromSurface(BackgroundPixel(t.host, 40, 40));
        UiButton button;
        button.Create(t.hwnd, "", 40, 40, 100, 30, {.drawingStyle = c.drawingStyle});
        EXPECT_EQ(button.Rounded(), c.rounded);
        // Normal look; outer border 0x50000000 over the base fill and gradient (square), or
        // over the bare skin outside the rounded fill.
        const Premul face = Over(Over(skin, FromStraight(0xAAFFFFFFu)), GradientAt(0xB4FFFFFFu, 0x3C000000u, 40, 30, 55));
        if (c.rounded) {
            // The rounded corner leaves the skin exactly as it was.
            EXPECT_TRUE(Near(WorkPixel(t.host, 40, 40), skin, 1)) << "corner";
            EXPECT_TRUE(Near(WorkPixel(t.host, 40, 55), Over(skin, FromStraight(0x50000000u)))) << "left edge";
        } else {
            // At row 40 the gradient is almost at its top colour (t = 0.5 / 30 ≈ 0.017), with the
            // outer border over it.
            const Premul corner = Over(Over(Over(skin, FromStraight(0xAAFFFFFFu)),
                                            GradientAt(0xB4FFFFFFu, 0x3C000000u, 40, 30, 40)),
                                       FromStraight(0x50000000u));
            EXPECT_TRUE(Near(WorkPixel(t.host, 40, 40), corner)) << "corner";
            EXPECT_TRUE(Near(WorkPixel(t.host, 40, 55), Over(face, FromStraight(0x50000000u)))) << "left edge";
        }
    }
}

// The documented colours of each look, read at two rows of the face.
TEST_F(ButtonsTest, ButtonLooksPaintTheirColours) {
    struct Case {
        const char* name;
        std::function<void(TestHost&, UiButton&)> act;
        ArgbColor fill, top, bottom;
    };
    // Each look's base fill and gradient ends; the disabled look's gradient ends are fully
    // transparent.
    const std::vector<Case> cases = {
        {"normal", [](TestHost&, UiButton&) {}, 0xAAFFFFFFu, 0xB4FFFFFFu, 0x3C000000u},
        {"hover", [](TestHost& t, UiButton&) { t.Move(60, 50); }, 0xAAFFFFFFu, 0xB4FFFFFFu, 0x6E0088FFu},
        {"pressed", [](TestHost& t, UiButton&) { t.Press(60, 50); }, 0xAAFFFFFFu, 0x3C000000u, 0x00FFFFFFu},
        {"focused", [](TestHost& t, UiButton&) { t.Tab(); }, 0xAAFFFFFFu, 0xB4FFFFFFu, 0x5A0088FFu},
        // Tab on to the next button: this one repaints as no longer focused.
        {"focus moved on by Tab", [](TestHost& t, UiButton&) { t.Tab(); t.Tab(); }, 0xAAFFFFFFu, 0xB4FFFFFFu,
         0x3C000000u},
        {"disabled", [](TestHost&, UiButton& b) { b.Disabled(true); }, 0x3C606060u, 0x00000000u, 0x00000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost& t = MakeHost();
        const Premul skin = FromSurface(BackgroundPixel(t.host, 50, 45));
        UiButton button, next;
        button.Create(t.hwnd, "OK", 40, 40, 100, 30);
        next.Create(t.hwnd, "Next", 200, 40, 100, 30);
        c.act(t, button);
        // Near the top and bottom inside the borders, where the gradient differs most: t ≈ 0.117
        // and 0.883.
        for (int row : {43, 66}) {
            const Premul expected = Over(Over(skin, FromStraight(c.fill)), GradientAt(c.top, c.bottom, 40, 30, row));
            EXPECT_TRUE(Near(WorkPixel(t.host, 50, row), expected)) << "row " << row;
        }
    }
}

TEST_F(ButtonsTest, ButtonBordersOfEachLook) {
    struct Case {
        const char* name;
        std::function<void(TestHost&, UiButton&)> act;
        ArgbColor fill, top, bottom, outer, inner;
    };
    const std::vector<Case> cases = {
        {"normal", [](TestHost&, UiButton&) {}, 0xAAFFFFFFu, 0xB4FFFFFFu, 0x3C000000u, 0x50000000u, 0x3CFFFFFFu},
        {"hover", [](TestHost& t, UiButton&) { t.Move(60, 50); }, 0xAAFFFFFFu, 0xB4FFFFFFu, 0x6E0088FFu,
         0x6E0060C0u, 0x1EFFFFFFu},
        {"disabled", [](TestHost&, UiButton& b) { b.Disabled(true); }, 0x3C606060u, 0, 0, 0x32000000u, 0x28FFFFFFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHost& t = MakeHost();
        const Premul skin = FromSurface(BackgroundPixel(t.host, 50, 45));
        UiButton button;
        // Square corners, so column 40 at row 55 is the outer border and column 41 the inner one.
        button.Create(t.hwnd, "", 40, 40, 100, 30, {.drawingStyle = 0});
        c.act(t, button);
        const int row = 55;
        const Premul face = Over(Over(skin, FromStraight(c.fill)), GradientAt(c.top, c.bottom, 40, 30, row));
        EXPECT_TRUE(Near(WorkPixel(t.host, 40, row), Over(face, FromStraight(c.outer)))) << "outer";
        EXPECT_TRUE(Near(WorkPixel(t.host, 41, row), Over(face, FromStraight(c.inner)))) << "inner";
    }
}

TEST_F(ButtonsTest, ButtonCaptionIsCentredAndMovesWhenPressed) {
    TestHost& t = MakeHost();
    UiButton button;
    button.Create(t.hwnd, "HH", 40, 40, 100, 30);
    // Inset by 3, so the borders never count as ink.
    const RectF inside = InsetBy(RectF{40, 40, 100, 30}, 3);
    const Box normal = FindPixels(t.host, inside, IsInk);
    ASSERT_FALSE(normal.Empty());
    // Centred in the face (the bounds less one pixel each side).
    EXPECT_NEAR(normal.CentreX(), 90.0f, 1.5f);
    EXPECT_NEAR(normal.CentreY(), 55.0f, 2.5f);

    t.Press(60, 50);
    const Box pressed = FindPixels(t.host, inside, IsInk);
    // A press moves the whole caption one pixel right and down.
    EXPECT_EQ(pressed.left, normal.left + 1);
    EXPECT_EQ(pressed.top, normal.top + 1);
    EXPECT_EQ(pressed.right, normal.right + 1);
    EXPECT_EQ(pressed.bottom, normal.bottom + 1);
}

TEST_F(ButtonsTest, DisabledCaptionIsFaint) {
    TestHost& t = MakeHost();
    UiButton enabled, disabled;
    enabled.Create(t.hwnd, "HH", 40, 40, 100, 30, {.textColor = 0xFE000000u});
    disabled.Create(t.hwnd, "HH", 40, 100, 100, 30, {.textColor = 0xFE000000u});
    disabled.Disabled(true);
    // The darkest green channel inside the borders: rows y+3..y+26, columns 43..136.
    auto darkest = [&](float y) {
        unsigned best = 255;
        for (int yy = static_cast<int>(y) + 3; yy < static_cast<int>(y) + 27; ++yy)
            for (int x = 43; x < 137; ++x) best = std::min(best, (WorkPixel(t.host, x, yy) >> 8) & 0xFF);
        return best;
    };
    EXPECT_LT(darkest(40), 20u);  // nearly opaque black
    // Black at alpha 90 over the grey disabled face.
    const Premul skin = FromSurface(BackgroundPixel(t.host, 50, 110));
    const Premul face = Over(skin, FromStraight(0x3C606060u));
    // The disabled caption is black at alpha 90 whatever text colour was given.
    const Premul text = Over(face, FromStraight(0x5A000000u));
    // No darker than full cover by black at alpha 90, yet clearly drawn.
    EXPECT_GE(darkest(100) + 3.0, text.g);
    // At least 15 levels darker than the bare face, so the caption was drawn.
    EXPECT_LT(darkest(100) + 15.0, face.g);
}

TEST_F(ButtonsTest, EmptyCaptionPaintsOnlyTheFace) {
    TestHost& t = MakeHost();
    UiButton button;
    button.Create(t.hwnd, "", 40, 40, 100, 30);
    // No ink anywhere inside the borders.
    EXPECT_TRUE(FindPixels(t.host, InsetBy(RectF{40, 40, 100, 30}, 3), IsInk).Empty());
    const Premul skin = FromSurface(BackgroundPixel(t.host, 90, 55));
    const Premul face = Over(Over(skin, FromStraight(0xAAFFFFFFu)), GradientAt(0xB4FFFFFFu, 0x3C000000u, 40, 30, 55));
    EXPECT_TRUE(Near(WorkPixel(t.host, 90, 55), face));
}

TEST_F(ButtonsTest, MnemonicHidesTheAmpersandAndUnderlines) {
    TestHost& t = MakeHost();
    UiButton marked, plain;
    // Side by side: the vertical gradient is the same in both.
    marked.Create(t.hwnd, "&O", 40, 40, 100, 30);
    plain.Create(t.hwnd, "O", 200, 40, 100, 30);
    const std::vector<ArgbColor> a = Snapshot(t.host, RectF{43, 43, 94, 24});
    const std::vector<ArgbColor> b = Snapshot(t.host, RectF{203, 43, 94, 24});
    ASSERT_EQ(a.size(), b.size());
    // The same glyph at the same place; only the underline rows differ.
    const Box glyph = FindPixels(t.host, RectF{203, 43, 94, 24}, IsInk);
    ASSERT_FALSE(glyph.Empty());
    int differing = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        ++differing;
        // The snapshot is 94 pixels wide, so i / 94 is its row.
        const int y = 43 + static_cast<int>(i / 94);
        // Every difference lies below the glyph's middle, where the underline is.
        EXPECT_GT(y, (glyph.top + glyph.bottom) / 2) << "difference above the underline";
    }
    EXPECT_GT(differing, 0);  // the underline
}

TEST_F(ButtonsTest, AltMnemonicClicksTheButton) {
    TestHost& t = MakeHost();
    UiButton button;
    const int id = button.Create(t.hwnd, "&Open", 40, 40, 100, 30);
    ASSERT_NE(t.MnemonicOf(id), nullptr);
    // The key is the byte after "&".
    EXPECT_EQ(t.MnemonicOf(id)->key, 'O');
    t.Alt('O');
    EXPECT_EQ(g_events, (std::vector<Event>{{"click", id, kTypePushButton}}));
    EXPECT_EQ(t.Focused(), 0);  // a mnemonic does not move the focus
    // A letter without a registration clicks nothing.
    t.Alt('X');
    EXPECT_EQ(Count("click"), 1);
}

TEST_F(ButtonsTest, CaptionChangesTheMnemonic) {
    TestHost& t = MakeHost();
    UiButton button;
    const int id = button.Create(t.hwnd, "&Open", 40, 40, 100, 30);

    EXPECT_EQ(button.Caption("&Save"), "&Save");
    ASSERT_NE(t.MnemonicOf(id), nullptr);
    EXPECT_EQ(t.MnemonicOf(id)->key, 'S');
    EXPECT_EQ(t.host.Mnemonics().size(), 1u);

    // A caption without "&" leaves the registration in place.
    button.Caption("Plain");
    ASSERT_NE(t.MnemonicOf(id), nullptr);
    EXPECT_EQ(t.MnemonicOf(id)->key, 'S');

    // A trailing "&" removes the entry instead of recording a NUL key.
    button.Caption("Fix&");
    EXPECT_EQ(t.MnemonicOf(id), nullptr);
    EXPECT_EQ(SendMessageA(t.hwnd, UIM_SETMNEMONIC, static_cast<WPARAM>(id), 0), 0);
    // The old key no longer clicks anything.
    t.Alt('S');
    EXPECT_EQ(Count("click"), 0);
}

TEST_F(ButtonsTest, RegisterMnemonicResults) {
    TestHost& t = MakeHost();
    // A null window, id 0 or a caption without "&" all fail and register nothing.
    EXPECT_FALSE(RegisterMnemonic(nullptr, 3, "&A"));
    EXPECT_FALSE(RegisterMnemonic(t.hwnd, 0, "&A"));
    EXPECT_FALSE(RegisterMnemonic(t.hwnd, 3, "A"));
    EXPECT_TRUE(t.host.Mnemonics().empty());
    EXPECT_FALSE(RegisterMnemonic(t.hwnd, 3, "A&"));  // nothing to remove
    EXPECT_TRUE(RegisterMnemonic(t.hwnd, 3, "a&b&c"));
    ASSERT_NE(t.MnemonicOf(3), nullptr);
    EXPECT_EQ(t.MnemonicOf(3)->key, 'b');  // the first "&" counts
    // A lone "&" has nothing after it, so it removes id 3's entry and counts as done.
    EXPECT_TRUE(RegisterMnemonic(t.hwnd, 3, "&"));
    EXPECT_EQ(t.MnemonicOf(3), nullptr);

    // The byte after "&" goes as a signed 8-bit value: a double-byte character's lead byte is negative.
    const AnsiText wide = "&确定";
    EXPECT_TRUE(RegisterMnemonic(t.hwnd, 4, wide));
    ASSERT_NE(t.MnemonicOf(4), nullptr);
    EXPECT_EQ(t.MnemonicOf(4)->key, static_cast<signed char>(wide[1]));
    EXPECT_LT(t.MnemonicOf(4)->key, 0);
}

TEST_F(ButtonsTest, MouseClickAndKeysReachTheHostsClickCallback) {
    TestHost& t = MakeHost();
    UiButton button;
    const int id = button.Create(t.hwnd, "OK", 40, 40, 100, 30);
    // The click also gives the button the focus.
    t.Click(60, 50);
    EXPECT_EQ(Count("click"), 1);
    EXPECT_EQ(t.Focused(), t.IndexOf(button));
    // Space and Return on the focused button click it once each, three clicks in all.
    t.Key(VK_SPACE);
    t.Key(VK_RETURN);
    EXPECT_EQ(Count("click"), 3);
    for (const Event& e : g_events) {
        if (e.kind == "click") {
            EXPECT_EQ(e, (Event{"click", id, kTypePushButton}));
        }
    }
}

TEST_F(ButtonsTest, PressInsideReleaseOutsideIsNoClick) {
    TestHost& t = MakeHost();
    UiButton button;
    button.Create(t.hwnd, "OK", 40, 40, 100, 30);
    // Press inside, leave and release outside.
    t.Move(60, 50);
    t.Press(60, 50);
    t.Move(300, 200);
    t.Release(300, 200);
    EXPECT_EQ(Count("click"), 0);
    // The release clears the pressed control and the capture though it gave no click.
    EXPECT_EQ(t.host.PressedIndex(), 0);
    EXPECT_FALSE(t.host.Capturing());
    // Released over the button, the next press counts.
    t.Click(60, 50);
    EXPECT_EQ(Count("click"), 1);
}

TEST_F(ButtonsTest, DisabledButtonIgnoresMouseSpaceAndMnemonic) {
    TestHost& t = MakeHost();
    UiButton button;
    button.Create(t.hwnd, "&Go", 40, 40, 100, 30);
    t.Click(60, 50);  // focus it
    ASSERT_EQ(Count("click"), 1);
    g_events.clear();
    button.Disabled(true);
    const std::vector<ArgbColor> look = Snapshot(t.host, RectF{40, 40, 100, 30});

    // The mouse is moved away first, so no hover look follows.
    t.Move(200, 200);
    t.Click(60, 50);
    EXPECT_FALSE(t.host.Capturing());
    t.Key(VK_SPACE);
    t.Key(VK_RETURN);
    t.Alt('G');
    EXPECT_EQ(Count("click"), 0);
    EXPECT_EQ(Snapshot(t.host, RectF{40, 40, 100, 30}), look);  // still the disabled look

    // Enabled again, the same mnemonic clicks.
    button.Disabled(false);
    t.Alt('G');
    EXPECT_EQ(Count("click"), 1);
}

// With fades on, every repaint restarts the control timer: a disabled button
// and icon button start none for the mouse.
TEST_F(ButtonsTest, DisabledButtonsDoNotRepaintForTheMouse) {
    TestHost& t = MakeHost(true);
    UiButton button;
    UiIconButton icon;
    button.Create(t.hwnd, "OK", 40, 40, 100, 30);
    icon.Create(t.hwnd, "OK", 40, 100, 100, 30);
    for (UiControl* control : std::initializer_list<UiControl*>{&button, &icon}) {
        SCOPED_TRACE(control == &button ? "button" : "icon button");
        control->Disabled(true);
        // Disabling repaints and starts a fade; stopping it here clears the way for the checks
        // below.
        EXPECT_TRUE(StopTimer(t.hwnd, t.TimerOf(*control)));  // the disabled look itself fades in
        const float x = control->Left() + 20.0f, y = control->Top() + 10.0f;
        t.Move(x, y);
        t.Press(x, y);
        t.Release(x, y);
        // No timer: the move, press and release repainted nothing.
        EXPECT_FALSE(StopTimer(t.hwnd, t.TimerOf(*control)));
        t.Move(300, 250);  // leaving repaints, in the disabled look
        EXPECT_TRUE(StopTimer(t.hwnd, t.TimerOf(*control)));
    }
}

TEST_F(ButtonsTest, HeldMouseKeepsThePressedLookAndLeavingShowsFocus) {
    TestHost& t = MakeHost();
    UiButton button;
    button.Create(t.hwnd, "OK", 40, 40, 100, 30);
    const RectF area{40, 40, 100, 30};
    const std::vector<ArgbColor> normal = Snapshot(t.host, area);
    t.Move(60, 50);
    const std::vector<ArgbColor> hover = Snapshot(t.host, area);
    EXPECT_NE(hover, normal);
    t.Press(60, 50);
    const std::vector<ArgbColor> pressed = Snapshot(t.host, area);
    EXPECT_NE(pressed, hover);
    // Moving while the button is still held keeps the pressed look.
    t.Move(70, 55);
    EXPECT_EQ(Snapshot(t.host, area), pressed);
    t.Release(70, 55);
    EXPECT_EQ(Snapshot(t.host, area), pressed);  // still pressed until the mouse moves
    t.Move(72, 55);
    // The first move after the release brings back the hover look.
    EXPECT_EQ(Snapshot(t.host, area), hover);
    // Leaving repaints the focused look: the press gave the button the focus.
    t.Move(300, 200);
    const Premul skin = FromSurface(BackgroundPixel(t.host, 50, 66));
    // The focused look's gradient bottom is 0x5A0088FF, read at row 66.
    const Premul focused = Over(Over(skin, FromStraight(0xAAFFFFFFu)), GradientAt(0xB4FFFFFFu, 0x5A0088FFu, 40, 30, 66));
    EXPECT_TRUE(Near(WorkPixel(t.host, 50, 66), focused));
    EXPECT_EQ(t.Focused(), t.IndexOf(button));
}

TEST_F(ButtonsTest, LookStateFollowsTheHostsMessagesForBothButtonKinds) {
    TestHost& t = MakeHost();
    UiButton push;
    push.Create(t.hwnd, "OK", 40, 40, 100, 30);
    UiIconButton icon;
    icon.Create(t.hwnd, "scan", 40, 120, 100, 30);
    struct Step {
        const char* name;
        std::function<void()> act;
        ButtonLook push, icon;
    };
    // Steps run in order, each starting from the state the last one left: the push button stays
    // pressed after its release, shows focus once the mouse goes to the icon, and goes normal when
    // the icon's press takes the focus.
    const std::vector<Step> steps = {
        {"created", [] {}, kLookNormal, kLookNormal},
        {"hover push", [&] { t.Move(60, 50); }, kLookHover, kLookNormal},
        {"press push", [&] { t.Press(60, 50); }, kLookPressed, kLookNormal},
        {"release push", [&] { t.Release(60, 50); }, kLookPressed, kLookNormal},
        {"push leaves for icon", [&] { t.Move(60, 130); }, kLookFocused, kLookHover},
        {"press icon", [&] { t.Press(60, 130); }, kLookNormal, kLookPressed},
        {"icon checked", [&] { icon.Checked(true); }, kLookNormal, kLookChecked},
        {"both disabled", [&] { push.Disabled(true); icon.Disabled(true); }, kLookDisabled, kLookDisabled},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(push.Look(), step.push) << step.name;
        EXPECT_EQ(icon.Look(), step.icon) << step.name;
    }
}

TEST_F(ButtonsTest, ButtonFadesWithControlFades) {
    TestHost& t = MakeHost(true);
    UiButton button;
    button.Create(t.hwnd, "OK", 40, 40, 100, 30);
    // The first paint fades in from 204.
    EXPECT_EQ(FadeSteps(t.hwnd, t.TimerOf(button), button, 2), (std::vector<int>{204, 255, 0}));
    EXPECT_FALSE(StopTimer(t.hwnd, t.TimerOf(button)));  // the timer stopped itself

    // Alphas rise by 51 a tick: hover starts from 153, the other changes from 204.
    ExpectFadeSteps(t, button, {
        {"hover", [&] { t.Move(60, 50); }, {153, 204, 255, 0}},
        {"pressed", [&] { t.Press(60, 50); }, {204, 255, 0}},
        {"released", [&] { t.Release(60, 50); }, {204, 255, 0}},
        {"focus by Tab", [&] { t.Tab(); }, {204, 255, 0}},
    });
}

TEST_F(ButtonsTest, RepeatedMouseMoveRepaintsOnce) {
    TestHost& t = MakeHost(true);
    UiButton button;
    button.Create(t.hwnd, "OK", 40, 40, 100, 30);
    // Stops the creation fade, so only timers the mouse starts are counted.
    StopTimer(t.hwnd, t.TimerOf(button));
    t.Move(60, 50);
    EXPECT_TRUE(StopTimer(t.hwnd, t.TimerOf(button)));  // the hover look started a fade
    // A second move inside the button keeps the same look and starts no repaint.
    t.Move(61, 51);
    EXPECT_FALSE(StopTimer(t.hwnd, t.TimerOf(button)));  // nothing repainted
}

TEST_F(ButtonsTest, NoTimerWithoutControlFades) {
    TestHost& t = MakeHost(false);
    UiButton button;
    button.Create(t.hwnd, "OK", 40, 40, 100, 30);
    t.Move(60, 50);
    t.Press(60, 50);
    EXPECT_FALSE(StopTimer(t.hwnd, t.TimerOf(button)));
}

TEST_F(ButtonsTest, DestroyStopsTheFadeAndDeletesTheOwnFont) {
    TestHost& t = MakeHost(true);
    UiButton button;
    // Face and style given: the button makes its own font, style 1 being bold in GDI+.
    button.Create(t.hwnd, "OK", 40, 40, 100, 30, {.fontFace = FontFaceName(DefaultFont), .fontStyle = 1});
    GpFont* font = button.Font();
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font, DefaultFont);
    INT style = 0;
    EXPECT_EQ(gp::GdipGetFontStyle(font, &style), kGpOk);
    EXPECT_EQ(style, 1);
    // The timer id is read before Destroy so that the same timer can be checked after it.
    const UINT_PTR timer = t.TimerOf(button);
    EXPECT_TRUE(button.Destroy());
    EXPECT_EQ(button.Font(), nullptr);
    EXPECT_EQ(button.FadeAlpha(), 0);
    EXPECT_FALSE(StopTimer(t.hwnd, timer));
}

TEST_F(ButtonsTest, ButtonCreatedHiddenPaintsNothing) {
    TestHost& t = MakeHost();
    // The pixels before creation, to show that a hidden button leaves them unchanged.
    const std::vector<ArgbColor> before = Snapshot(t.host, RectF{40, 40, 100, 30});
    UiButton button;
    const int id = button.Create(t.hwnd, "&Out", 40, 40, 100, 30, {.visible = false});
    EXPECT_GT(id, 0);
    EXPECT_EQ(Snapshot(t.host, RectF{40, 40, 100, 30}), before);
    // Hidden controls are not usable: its mnemonic clicks nothing.
    t.Alt('O');
    EXPECT_EQ(Count("click"), 0);
}

// ======================================================================================
// Icon button
// ======================================================================================

TEST_F(ButtonsTest, IconButtonDefaults) {
    TestHost& t = MakeHost();
    UiIconButton side, stacked;
    const int id = side.Create(t.hwnd, "模型", 40, 40, 72, 22);
    // The stacked layout defaults to centred text, the side-by-side one to middle left.
    stacked.Create(t.hwnd, "模型", 140, 40, 72, 60, {.vertical = true});
    const ControlRecord& record = t.Record(side);
    EXPECT_EQ(record.typeCode, kTypeIconButton);
    EXPECT_EQ(record.extra, 1);
    EXPECT_EQ(side.Font(), DefaultFont);
    EXPECT_EQ(side.ForeColor(), 0xD2000000u);
    EXPECT_EQ(side.Field(kIfAlignment), kTextMiddleLeft);
    EXPECT_EQ(stacked.Field(kIfAlignment), kTextMiddleCentre);
    EXPECT_EQ(side.Field(kIfFormatFlags), kFormatNoWrap);
    EXPECT_EQ(side.Field(kIfTrimming), kTrimmingNone);
    // Icon buttons show the hotkey prefix by default, where labels use kHotkeyNone.
    EXPECT_EQ(side.Field(kIfHotkeyPrefix), kHotkeyShow);
    EXPECT_FALSE(side.Checked());
    EXPECT_EQ(side.Image().Handle(), nullptr);
    EXPECT_EQ(side.ImageWidth(), 0);
    // The image field points at the button's own image member.
    EXPECT_EQ(side.Field(kIfImage), reinterpret_cast<FieldValue>(&side.Image()));
    EXPECT_GT(id, 0);
}

TEST_F(ButtonsTest, IconButtonPlainShowsOnlyTheCaptionAndHoverShowsTheFace) {
    TestHost& t = MakeHost();
    const RectF area{40, 40, 100, 30};
    const Premul skin = FromSurface(BackgroundPixel(t.host, 50, 45));
    UiIconButton button;
    // A centred caption keeps column 48 clear of text.
    button.Create(t.hwnd, "HH", 40, 40, 100, 30, {.alignment = kTextMiddleCentre});
    // Away from the caption, the skin is untouched everywhere, edges included.
    for (int y : {40, 43, 55, 66, 69}) EXPECT_TRUE(Near(WorkPixel(t.host, 48, y), skin, 1)) << y;
    EXPECT_FALSE(FindPixels(t.host, area, IsInk).Empty());

    struct Case {
        const char* name;
        std::function<void()> act;
        ArgbColor outer, inner, top, bottom;
    };
    // Each look's outer and inner outlines and gradient ends; cases build on each other, and the
    // plain look after leaving is fully transparent.
    const std::vector<Case> cases = {
        {"hover", [&] { t.Move(50, 50); }, 0x50000000u, 0x78FFFFFFu, 0x64FFFFFFu, 0x0AFFFFFFu},
        {"pressed", [&] { t.Press(50, 50); }, 0x50000000u, 0x50FFFFFFu, 0x0AFFFFFFu, 0x78FFFFFFu},
        {"released, mouse away", [&] { t.Release(50, 50); t.Move(300, 200); }, 0, 0x00FFFFFFu, 0x00FFFFFFu,
         0x00FFFFFFu},
        {"checked", [&] { button.Checked(true); }, 0x50000000u, 0x78FFFFFFu, 0x50FFFFFFu, 0x14FFFFFFu},
        {"disabled", [&] { button.Disabled(true); }, 0x14000000u, 0x32FFFFFFu, 0x64ECECECu, 0x64ECECECu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        // The gradient spans the inner rectangle {41, 41, 98, 28}: row 44 gives t = 3.5 / 28 =
        // 0.125.
        const RectF inner = InsetBy(area, 1);
        for (int row : {44, 65}) {
            const Premul face = Over(skin, GradientAt(c.top, c.bottom, inner.y, inner.height, row));
            EXPECT_TRUE(Near(WorkPixel(t.host, 48, row), face)) << "row " << row;
        }
        // The face is filled after the outlines, over the inner one.
        const Premul gradient = GradientAt(c.top, c.bottom, inner.y, inner.height, 55);
        EXPECT_TRUE(Near(WorkPixel(t.host, 40, 55), Over(skin, FromStraight(c.outer)))) << "outer";
        // At column 41 the inner outline lies under the gradient, as the existing note says.
        EXPECT_TRUE(Near(WorkPixel(t.host, 41, 55), Over(Over(skin, FromStraight(c.inner)), gradient))) << "inner";
    }
}

TEST_F(ButtonsTest, IconButtonDisabledIgnoresTheMouse) {
    TestHost& t = MakeHost();
    UiIconButton button;
    button.Create(t.hwnd, "&Scan", 40, 40, 100, 30);
    button.Disabled(true);
    const std::vector<ArgbColor> look = Snapshot(t.host, RectF{40, 40, 100, 30});
    t.Click(50, 50);
    t.Alt('S');
    EXPECT_EQ(Count("click"), 0);
    EXPECT_EQ(Snapshot(t.host, RectF{40, 40, 100, 30}), look);
    button.Disabled(false);
    t.Alt('S');
    ASSERT_EQ(Count("click"), 1);
    // The click carries the icon button's type code.
    EXPECT_EQ(g_events.back(), (Event{"click", button.Id(), kTypeIconButton}));
}

TEST_F(ButtonsTest, StackedLayoutCentresImageAndCaption) {
    TestHost& t = MakeHost();
    UiIconButton button;
    button.Create(t.hwnd, "HH", 40, 40, 72, 60, {.image = SolidPng(32, 32, 0xFFFF0000u), .vertical = true});
    EXPECT_EQ(button.ImageWidth(), 32);
    EXPECT_EQ(button.ImageHeight(), 32);
    // The content area is the bounds inset by 4, {44, 44, 64, 52}: the image row takes the 32 rows
    // of the image across the full width, the text starts 2 below (78) and takes the remaining 18.
    const UiIconButton::Layout layout = button.ComputeLayout();
    ASSERT_TRUE(layout.image.has_value());
    EXPECT_EQ(*layout.image, (RectF{44, 44, 64, 32}));
    EXPECT_EQ(layout.text, (RectF{44, 78, 64, 18}));

    const RectF area{40, 40, 72, 60};
    const Box image = FindPixels(t.host, area, IsRed);
    // Centred in the image row: 44 + (64 - 32) / 2 = 60, through 91.
    EXPECT_EQ(image.left, 60);
    EXPECT_EQ(image.top, 44);
    EXPECT_EQ(image.right, 91);
    EXPECT_EQ(image.bottom, 75);
    const Box caption = FindPixels(t.host, layout.text, IsInk);
    ASSERT_FALSE(caption.Empty());
    // 76 = 44 + 64 / 2 and 87 = 78 + 18 / 2, the text rectangle's centre.
    EXPECT_NEAR(caption.CentreX(), 76.0f, 1.5f);
    EXPECT_NEAR(caption.CentreY(), 87.0f, 2.5f);
}

TEST_F(ButtonsTest, SideBySideLayoutAndPressShift) {
    TestHost& t = MakeHost();
    UiIconButton button;
    button.Create(t.hwnd, "HH", 40, 40, 120, 30, {.image = SolidPng(16, 16, 0xFFFF0000u)});
    const UiIconButton::Layout layout = button.ComputeLayout();
    ASSERT_TRUE(layout.image.has_value());
    // Side by side: the image column is the image's 16 pixels wide and the full 22 rows high; text
    // starts 2 after it (62) and ends at 156, 94 wide.
    EXPECT_EQ(*layout.image, (RectF{44, 44, 16, 22}));
    EXPECT_EQ(layout.text, (RectF{62, 44, 94, 22}));

    const RectF area{40, 40, 120, 30};
    const Box image = FindPixels(t.host, area, IsRed);
    EXPECT_EQ(image.left, 44);
    // 44 + (22 - 16) / 2 = 47.
    EXPECT_EQ(image.top, 47);  // centred in 22 rows
    EXPECT_EQ(image.right, 59);
    const Box caption = FindPixels(t.host, RectF{60, 42, 98, 26}, IsInk);
    ASSERT_FALSE(caption.Empty());
    EXPECT_NEAR(caption.left, 62, 2);  // left aligned in the text rectangle
    EXPECT_NEAR(caption.CentreY(), 55.0f, 2.5f);

    // The press shifts image and caption one pixel right and down.
    t.Press(100, 50);
    const Box pressedImage = FindPixels(t.host, area, IsRed);
    const Box pressedCaption = FindPixels(t.host, RectF{60, 42, 98, 26}, IsInk);
    EXPECT_EQ(pressedImage.left, image.left + 1);
    EXPECT_EQ(pressedImage.top, image.top + 1);
    EXPECT_EQ(pressedCaption.left, caption.left + 1);
    EXPECT_EQ(pressedCaption.top, caption.top + 1);
}

TEST_F(ButtonsTest, NotAnImageLeavesTheLayoutWithoutImage) {
    TestHost& t = MakeHost();
    UiIconButton button;
    // Four bytes that decode as no image: no handle, and the text takes the whole content, 100 - 8
    // = 92.
    button.Create(t.hwnd, "x", 40, 40, 100, 30, {.image = ByteSet{1, 2, 3, 4}});
    EXPECT_EQ(button.Image().Handle(), nullptr);
    const UiIconButton::Layout layout = button.ComputeLayout();
    EXPECT_FALSE(layout.image.has_value());
    EXPECT_EQ(layout.text, (RectF{44, 44, 92, 22}));
}

TEST_F(ButtonsTest, SetImageRepaintsAndTheLayoutFollowsItsSize) {
    TestHost& t = MakeHost();
    UiIconButton button;
    button.Create(t.hwnd, "", 40, 40, 120, 30, {.image = SolidPng(16, 16, 0xFFFF0000u)});
    // Replacing the image repaints at once; the 8-pixel image is centred at 44 + (22 - 8) / 2 =
    // 51.
    button.SetImage(SolidPng(8, 8, 0xFFFF0000u));
    EXPECT_EQ(button.ImageWidth(), 8);
    EXPECT_EQ(button.ImageHeight(), 8);
    const Box image = FindPixels(t.host, RectF{40, 40, 120, 30}, IsRed);
    EXPECT_EQ(image.left, 44);
    EXPECT_EQ(image.right, 51);
    EXPECT_EQ(image.top, 51);  // centred in (44, 22)
}

TEST_F(ButtonsTest, CheckedRepaintsOnlyOnAChange) {
    TestHost& t = MakeHost(true);
    UiIconButton button;
    button.Create(t.hwnd, "x", 40, 40, 100, 30);
    StopTimer(t.hwnd, t.TimerOf(button));
    // Unchecked already: false, and no repaint.
    EXPECT_FALSE(button.Checked(false));
    EXPECT_FALSE(StopTimer(t.hwnd, t.TimerOf(button)));  // same value: no paint
    EXPECT_TRUE(button.Checked(true));
    EXPECT_TRUE(StopTimer(t.hwnd, t.TimerOf(button)));
    // The repaint's fade starts at 51, as the icon button's creation fade does.
    EXPECT_EQ(button.FadeAlpha(), 51);
    EXPECT_TRUE(button.Checked());
    EXPECT_EQ(button.Field(kIfChecked), 1);
}

TEST_F(ButtonsTest, IconButtonFadeSteps) {
    TestHost& t = MakeHost(true);
    UiIconButton button;
    button.Create(t.hwnd, "x", 40, 40, 100, 30);
    // Icon button fades start lower than the push button's: 51 at creation (five ticks), 153 on
    // hover and press, 204 when disabled.
    ExpectFadeSteps(t, button, {
        {"created", [] {}, {51, 102, 153, 204, 255, 0}},
        {"hover", [&] { t.Move(50, 50); }, {153, 204, 255, 0}},
        {"pressed", [&] { t.Press(50, 50); }, {153, 204, 255, 0}},
        {"disabled", [&] { t.Release(50, 50); button.Disabled(true); }, {204, 255, 0}},
    });
}

TEST_F(ButtonsTest, IconButtonAutoContrast) {
    TestHost& t = MakeHost(false, kDark);
    UiIconButton button;
    button.Create(t.hwnd, "HH", 40, 40, 100, 30);
    EXPECT_TRUE(button.AutoContrast(true));
    EXPECT_EQ(button.ForeColor(), 0xD2000000u);
    button.Redraw();
    EXPECT_EQ(button.ForeColor(), 0xD2FFFFFFu);
    button.SetForeColor(0xFF0000FFu);
    // The repaint turns the given colour white, keeping its alpha 0xFF.
    EXPECT_EQ(button.ForeColor(), 0xFFFFFFFFu);  // the repaint applied the contrast again
}

TEST_F(ButtonsTest, IconButtonCaptionAndMnemonic) {
    TestHost& t = MakeHost();
    UiIconButton button;
    // No "&", no mnemonic; the new caption below registers 'T'.
    const int id = button.Create(t.hwnd, "模型类型", 40, 40, 100, 30);
    EXPECT_EQ(t.MnemonicOf(id), nullptr);
    EXPECT_EQ(button.Caption("&Type"), "&Type");
    t.Alt('T');
    EXPECT_EQ(g_events, (std::vector<Event>{{"click", id, kTypeIconButton}}));
    // A trailing "&" removes the entry.
    button.Caption("Type&");
    EXPECT_EQ(t.MnemonicOf(id), nullptr);
}

TEST_F(ButtonsTest, IconButtonDestroyReleasesImageAndFont) {
    TestHost& t = MakeHost();
    UiIconButton button;
    button.Create(t.hwnd, "x", 40, 40, 100, 30, {.image = SolidPng(8, 8, 0xFFFF0000u), .fontSize = 14.0f});
    ASSERT_NE(button.Image().Handle(), nullptr);
    ASSERT_NE(button.Font(), DefaultFont);
    button.Destroy();
    EXPECT_EQ(button.Image().Handle(), nullptr);
    EXPECT_EQ(button.Font(), nullptr);
}

// ======================================================================================
// DrawImageInRect
// ======================================================================================

TEST_F(ButtonsTest, DrawImageInRectCentresOrStretches) {
    UiImage image;
    ASSERT_NE(image.LoadFromBytes(SolidPng(10, 10, 0xFFFF0000u)), nullptr);
    struct Case {
        const char* name;
        std::optional<float> width, height;
        bool centred;
        RectF covered;  // where the red lands
    };
    // Each draw goes to (5, 5) on a transparent 50 x 50 bitmap: centred in 20 x 20 gives 5 + (20 -
    // 10) / 2 = 10; in a 30 x 10 strip x is 15 and y stays 5; stretched fills the given size; a
    // missing size falls back to the image's own.
    const std::vector<Case> cases = {
        {"centred", 20.0f, 20.0f, true, RectF{10, 10, 10, 10}},
        {"centred in a wide strip", 30.0f, 10.0f, true, RectF{15, 5, 10, 10}},
        {"stretched", 20.0f, 30.0f, false, RectF{5, 5, 20, 30}},
        {"natural size", std::nullopt, std::nullopt, false, RectF{5, 5, 10, 10}},
        {"natural width", std::nullopt, 20.0f, false, RectF{5, 5, 10, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GpBitmap* bitmap = nullptr;
        ASSERT_EQ(gp::GdipCreateBitmapFromScan0(50, 50, 0, PixelFormat32bppARGB, nullptr, &bitmap), kGpOk);
        GpGraphics* graphics = nullptr;
        ASSERT_EQ(gp::GdipGetImageGraphicsContext(bitmap, &graphics), kGpOk);
        EXPECT_TRUE(DrawImageInRect(graphics, image.Handle(), 5, 5, c.width, c.height, c.centred));
        gp::GdipDeleteGraphics(graphics);
        auto pixel = [&](float x, float y) {
            Gdiplus::ARGB value = 0;
            gp::GdipBitmapGetPixel(bitmap, static_cast<INT>(x), static_cast<INT>(y), &value);
            return static_cast<ArgbColor>(value);
        };
        const RectF& r = c.covered;
        // Inside the expected rectangle both corners are red; just outside it the pixels keep
        // alpha 0.
        EXPECT_TRUE(IsRed(pixel(r.x + 1, r.y + 1)));
        EXPECT_TRUE(IsRed(pixel(r.x + r.width - 2, r.y + r.height - 2)));
        EXPECT_EQ(pixel(r.x - 2, r.y + 1) >> 24, 0u);
        EXPECT_EQ(pixel(r.x + r.width + 1, r.y + r.height - 2) >> 24, 0u);
        EXPECT_EQ(pixel(r.x + 1, r.y + r.height + 1) >> 24, 0u);
        gp::GdipDisposeImage(bitmap);
    }
    // No graphics to draw on: false.
    EXPECT_FALSE(DrawImageInRect(nullptr, image.Handle(), 0, 0));
}
