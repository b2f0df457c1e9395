/*
 * Tests DrawSkinText and UiTextFormat by drawing onto transparent DIB surfaces and comparing where
 * ink lands. Most checks draw the same sample twice, once plainly as a reference and once with the
 * setting under test, and compare the two ink boxes or individual pixels. Colour checks go through
 * Premultiplied and Near, because the surfaces hold premultiplied ARGB. Format checks read a GDI+
 * string format back with ReadSettings. The suites bring GDI+ and DefaultFont up once for the
 * executable, and SkinTextTest stops a test before it draws if the default font is missing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>

#include "tests/support/dib_surface.h"
#include "tests/support/toolkit_suite.h"
#include "ui/skin_text.h"
#include "ui/toolkit_start.h"

using namespace ui;
using testing_support::AlphaOf;
using testing_support::BlueOf;
using testing_support::DibSurface;
using testing_support::GreenOf;
using testing_support::PixelBox;
using testing_support::RedOf;

namespace {

// Both surface sides leave a margin of a few pixels around the test rectangles, which the pixel
// loops below skip at the edges.
constexpr int kWidth = 320, kHeight = 140;
constexpr ArgbColor kBlack = 0xFF000000u;
// Mixes Latin and CJK glyphs, so the default font has to cover both for the ink checks to hold.
const AnsiText kSample = "Skelvane 模型";

// What GDI+ stores on the DIB for `argb` drawn opaque-over-nothing.
std::uint32_t Premultiplied(ArgbColor argb) {
    // Each colour channel is scaled by alpha and rounded to nearest. For example, 0x80FF0000 has a
    // = 128 and red (255 * 128 + 127) / 255 = 128, giving 0x80800000.
    const std::uint32_t a = AlphaOf(argb);
    auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (scale(RedOf(argb)) << 16) | (scale(GreenOf(argb)) << 8) | scale(BlueOf(argb));
}

// Compares all four bytes separately, so 0x80810000 against 0x80800000 passes with the default
// tolerance of 2, while a single byte off by 3 fails.
bool Near(std::uint32_t stored, std::uint32_t expected, int tolerance = 2) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = (stored >> shift) & 0xFF, b = (expected >> shift) & 0xFF;
        if (std::abs(a - b) > tolerance) return false;
    }
    return true;
}

// A string format's settings as GDI+ reports them; -1 where it can't tell.
struct FormatSettings {
    // The -1 defaults show which values GDI+ did not report, so a failed read can't pass as a real
    // setting.
    int align = -1, trimming = -1, hotkey = -1, flags = -1;
    bool operator==(const FormatSettings&) const = default;
};

// Lets gtest print a FormatSettings when an EXPECT_EQ on two of them fails, with the flags in hex
// to match the 0x constants in the tests.
std::ostream& operator<<(std::ostream& out, const FormatSettings& s) {
    return out << "align " << s.align << " trimming " << s.trimming << " hotkey " << s.hotkey << " flags 0x"
               << std::hex << s.flags << std::dec;
}

FormatSettings ReadSettings(GpStringFormat* format) {
    FormatSettings s;
    Gdiplus::StringAlignment align{};
    Gdiplus::StringTrimming trimming{};
    // Align and trimming are copied only when GDI+ returns kGpOk. Hotkey and flags are written
    // straight into the fields without checking the status.
    if (gp::GdipGetStringFormatAlign(format, &align) == kGpOk) s.align = align;
    if (gp::GdipGetStringFormatTrimming(format, &trimming) == kGpOk) s.trimming = trimming;
    gp::GdipGetStringFormatHotkeyPrefix(format, &s.hotkey);
    gp::GdipGetStringFormatFlags(format, &s.flags);
    return s;
}

GpStringFormat* GenericTypographic() {
    GpStringFormat* generic = nullptr;
    // Records a failure but still returns whatever GDI+ gave back. EachHolderHasItsOwnFormat
    // expects the same pointer from every call.
    EXPECT_EQ(gp::GdipStringFormatGetGenericTypographic(&generic), kGpOk);
    return generic;
}

// GDI+ and the default font, brought up once for the whole executable.
class SkinTextTest : public testing_support::ToolkitOnceSuite {
protected:
    // Fails in SetUp, so a test never draws with a null font and misreads an empty ink box.
    void SetUp() override { ASSERT_NE(DefaultFont, nullptr) << "no font: the prefix lacks the 宋体 replacement"; }

    // The text's bounding box as GDI+ lays it out with the typographic format,
    // one line, no width limit.
    static RectF Measure(GpGraphics* graphics, const AnsiText& text) {
        RectF box;
        // An empty layout rectangle gives GDI+ no bounds to fit, so the box is the natural size of
        // the text.
        EXPECT_TRUE(MeasureText(graphics, text, DefaultFont, GenericTypographic(), RectF{}, box));
        return box;
    }
    static float FontHeight(GpGraphics* graphics) {
        float height = 0;
        gp::GdipGetFontHeight(DefaultFont, graphics, &height);
        return height;
    }
    // Ink of one DrawSkinText call alone on a fresh transparent surface.
    template <class... Optional>
    static PixelBox InkOf(const RectF& rect, const AnsiText& text, Optional... optional) {
        // Each call uses a fresh surface, so ink from one call can't mix with another's.
        DibSurface surface(kWidth, kHeight);
        EXPECT_TRUE(surface.Ok());
        // Forwards any trailing arguments unchanged, so a test names only the settings it varies
        // and DrawSkinText's defaults fill the rest.
        DrawSkinText(rect, surface.Graphics(), text, DefaultFont, optional...);
        return surface.InkBox();
    }
};

// ---- Placement ---------------------------------------------------------------------

TEST_F(SkinTextTest, AlignmentPlacesTheTextBlockInTheRectangle) {
    // The alignment value packs two choices: align % 3 picks left, centre or right, and align > 2
    // centres the block vertically. No bottom-aligned cases are listed.
    struct Case { int align; RectF rect; };
    const Case cases[] = {
        {0, {20, 16, 260, 60}}, {1, {20, 16, 260, 60}}, {2, {20, 16, 260, 60}},
        {3, {20, 16, 260, 60}}, {4, {20, 16, 260, 60}}, {5, {20, 16, 260, 60}},
        // Shorter than the text: the block still centres on the middle and is not cut.
        {3, {20, 60, 260, 4}}, {4, {20, 60, 260, 4}}, {5, {20, 60, 260, 4}},
    };
    // Both row orders of the DIB are tried, so a placement that only works when rows run top-down
    // fails here.
    for (bool topDown : {true, false}) {
        DibSurface probe(kWidth, kHeight, topDown);
        ASSERT_TRUE(probe.Ok());
        const RectF text = Measure(probe.Graphics(), kSample);
        const float line = FontHeight(probe.Graphics());
        ASSERT_GT(text.width, 40.0f);
        // Checks that the measured block is about one line, which the reference rectangle of two
        // line heights relies on.
        ASSERT_NEAR(text.height, line, line * 0.35f);

        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "align " << c.align << " rect height " << c.rect.height
                                            << (topDown ? " top-down" : " bottom-up"));
            // Reference: left and top in a rectangle tall enough for the whole line.
            const RectF tall{c.rect.x, c.rect.y, c.rect.width, 2 * line};
            // The reference and the drawn text share an orientation, so their ink boxes are
            // directly comparable.
            DibSurface reference(kWidth, kHeight, topDown), drawn(kWidth, kHeight, topDown);
            DrawSkinText(tall, reference.Graphics(), kSample, DefaultFont, kBlack);
            DrawSkinText(c.rect, drawn.Graphics(), kSample, DefaultFont, kBlack, static_cast<TextAlign>(c.align));
            const PixelBox ref = reference.InkBox(), box = drawn.InkBox();
            ASSERT_FALSE(ref.Empty());
            ASSERT_FALSE(box.Empty());

            // The reference ink starts at the rectangle's top left.
            EXPECT_NEAR(ref.left, c.rect.x, 3) << ref;
            // The one-pixel slack allows for antialiased ink reaching just outside the layout box.
            EXPECT_GE(ref.top, c.rect.y - 1) << ref;
            EXPECT_LE(ref.bottom, c.rect.y + text.height + 1) << ref;

            // Whatever width the text leaves spare is split: none goes before the text for left,
            // half for centre and all of it for right.
            const float spare = c.rect.width - text.width;
            const float dx[] = {0, spare / 2, spare};
            // The text height is truncated before halving. If the text were 17.6 high, a 60-high
            // rectangle gives (60 - 17) / 2 = 21.5, and a 4-high one gives -6.5, so the block
            // rises above the rectangle's top rather than being cut.
            const float dy = c.align > 2 ? (c.rect.height - static_cast<int>(text.height)) / 2 : 0;
            EXPECT_NEAR(box.left, ref.left + dx[c.align % 3], 2) << box;
            EXPECT_NEAR(box.right, ref.right + dx[c.align % 3], 2) << box;
            EXPECT_NEAR(box.top, ref.top + dy, 2) << box;
            EXPECT_NEAR(box.bottom, ref.bottom + dy, 2) << box;
        }
    }
}

// Wrapping and hotkey handling can only be seen in the ink, so each setting is judged by the size
// of the box it leaves.
TEST_F(SkinTextTest, FlagsAndHotkeyPrefixReachTheFormat) {
    DibSurface probe(kWidth, kHeight);
    const float line = FontHeight(probe.Graphics());
    const AnsiText longText = "Skelvane 模型 Skelvane 模型 Skelvane";
    const RectF narrow{20, 10, 90, 120};

    const PixelBox wrapped = InkOf(narrow, longText, kBlack);
    // The same narrow rectangle with kFormatNoWrap must keep the whole string on one line.
    const PixelBox oneLine = InkOf(narrow, longText, kBlack, kTextTopLeft, kTrimmingNone, kHotkeyNone, kFormatNoWrap);
    // More than 1.6 line heights of ink can only come from the text wrapping onto at least a
    // second line.
    EXPECT_GT(wrapped.Height(), 1.6f * line) << wrapped;
    EXPECT_LT(oneLine.Height(), 1.3f * line) << oneLine;

    const RectF wide{20, 10, 200, 40};
    const PixelBox plain = InkOf(wide, "W", kBlack);
    const PixelBox ampersand = InkOf(wide, "&W", kBlack);
    // With the prefix hidden, "&W" must leave the same ink as a plain "W", within a pixel either
    // way.
    const PixelBox hidden = InkOf(wide, "&W", kBlack, kTextTopLeft, kTrimmingNone, kHotkeyHide);
    const PixelBox shown = InkOf(wide, "&W", kBlack, kTextTopLeft, kTrimmingNone, kHotkeyShow);
    EXPECT_GT(ampersand.Width(), plain.Width() + 3) << "without a prefix the & is drawn";
    EXPECT_NEAR(hidden.left, plain.left, 1);
    EXPECT_NEAR(hidden.right, plain.right, 1);
    // Only the shown prefix's width is compared, so whatever it adds under the letter stays
    // narrower than a drawn ampersand.
    EXPECT_LT(shown.Width(), ampersand.Width()) << "a shown prefix takes the & away too";
}

// DrawSkinText's per-call settings never stick to later calls.
TEST_F(SkinTextTest, SettingsOfOneCallDoNotCarryOver) {
    const RectF rect{20, 10, 200, 40};
    const PixelBox before = InkOf(rect, "&W", kBlack);
    // Sets every per-call option at once; any that stuck would move the ink of the next plain
    // call.
    InkOf(rect, "&W", kBlack, kTextTopRight, kTrimmingEllipsisWord, kHotkeyHide, kFormatNoWrap);
    const PixelBox after = InkOf(rect, "&W", kBlack);
    EXPECT_EQ(before.left, after.left);
    EXPECT_EQ(before.right, after.right);
    // DrawSkinText's settings must not end up in GDI+'s shared generic typographic format, which
    // other callers also use.
    EXPECT_EQ(ReadSettings(GenericTypographic()).hotkey, kHotkeyNone);
    EXPECT_EQ(ReadSettings(GenericTypographic()).align, kStringAlignNear);
}

// ---- Effects -------------------------------------------------------------------------

TEST(AutomaticEffectColour, LightBehindDarkTextDarkBehindLight) {
    // Going by this table, one bright channel is not enough for the dark effect, but red and green
    // both at 126 are, and the alpha is ignored.
    struct Case { ArgbColor text; ArgbColor expected; };
    const Case cases[] = {
        {0xFF000000u, kAutoEffectLight},
        {0x00000000u, kAutoEffectLight},  // alpha plays no part
        {0xFFFF0000u, kAutoEffectLight},  // one bright channel is still dark
        {0xFF7DFF7Du, kAutoEffectLight},  // 125 is not bright
        {0xFF7E7E00u, kAutoEffectDark},   // 126 is
        {0xFFFFC800u, kAutoEffectDark},
        {0x00FFFFFFu, kAutoEffectDark},
    };
    for (const Case& c : cases) EXPECT_EQ(AutomaticEffectColor(c.text), c.expected) << std::hex << c.text;
    // Pins the two automatic colours: white at alpha 110 behind dark text and black at alpha 70
    // behind light text.
    EXPECT_EQ(kAutoEffectLight, ColorRefToArgb(RGB(255, 255, 255), 110));
    EXPECT_EQ(kAutoEffectDark, ColorRefToArgb(RGB(0, 0, 0), 70));
}

TEST_F(SkinTextTest, ShadowIsTheTextOnePixelAwayInTheEffectColour) {
    // The text colour's alpha is 0, so only the shadow lands; its RGB still
    // decides the automatic colour.
    struct Case {
        const char* name;
        ArgbColor text;
        TextEffect effect;
        // Empty means the argument is left out, and kAutoEffectColor asks for the automatic colour
        // explicitly. Both let the text's RGB choose.
        std::optional<ArgbColor> given;
        ArgbColor expected;
        // The shadow moves diagonally by this many pixels on both axes: -1 for up-left and 1 for
        // down-right.
        int offset;
    };
    const Case cases[] = {
        {"dark text, up-left, automatic", 0x00000000u, kEffectShadowUpLeft, std::nullopt, kAutoEffectLight, -1},
        {"dark text, down-right, automatic", 0x00000000u, kEffectShadowDownRight, std::nullopt, kAutoEffectLight, 1},
        {"red text counts as dark", 0x00FF0000u, kEffectShadowDownRight, std::nullopt, kAutoEffectLight, 1},
        {"light text, up-left, automatic", 0x00FFFFFFu, kEffectShadowUpLeft, std::nullopt, kAutoEffectDark, -1},
        {"orange text counts as light", 0x00FFC800u, kEffectShadowDownRight, std::nullopt, kAutoEffectDark, 1},
        {"-1 means automatic", 0x00FFFFFFu, kEffectShadowUpLeft, kAutoEffectColor, kAutoEffectDark, -1},
        {"given colour", 0x00000000u, kEffectShadowDownRight, 0x80FF0000u, 0x80FF0000u, 1},
    };
    const RectF rect{30, 30, 260, 60};
    DibSurface reference(kWidth, kHeight);
    DrawSkinText(rect, reference.Graphics(), kSample, DefaultFont, kBlack);
    const PixelBox ref = reference.InkBox();
    ASSERT_FALSE(ref.Empty());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DibSurface shadow(kWidth, kHeight);
        DrawSkinText(rect, shadow.Graphics(), kSample, DefaultFont, c.text, kTextTopLeft, kTrimmingNone,
                     kHotkeyNone, 0, c.effect, c.given);
        const PixelBox box = shadow.InkBox();
        // Every edge of the ink box must move by exactly the offset, so the shadow is neither
        // enlarged nor blurred.
        EXPECT_EQ(box.left, ref.left + c.offset) << box;
        EXPECT_EQ(box.top, ref.top + c.offset) << box;
        EXPECT_EQ(box.right, ref.right + c.offset) << box;
        EXPECT_EQ(box.bottom, ref.bottom + c.offset) << box;

        // Same glyph shapes, moved: ink where the text has ink one pixel away.
        int inked = 0, mismatched = 0;
        std::uint32_t strongest = 0;
        // A three-pixel border is skipped, so reading a pixel one step away stays on the surface.
        for (int y = 3; y < kHeight - 3; ++y) {
            for (int x = 3; x < kWidth - 3; ++x) {
                const bool text = reference.Pixel(x, y) != 0;
                const std::uint32_t value = shadow.Pixel(x + c.offset, y + c.offset);
                inked += text;
                mismatched += text != (value != 0);
                if (AlphaOf(value) > AlphaOf(strongest)) strongest = value;
            }
        }
        EXPECT_GT(inked, 50);
        // Allows at most 2% of the text's inked pixels to disagree, to cover antialiasing
        // differences at glyph edges.
        EXPECT_LE(mismatched, inked / 50) << "of " << inked;
        // The text itself is invisible, so the most opaque pixel on the surface must be a fully
        // covered shadow pixel in the expected colour.
        EXPECT_TRUE(Near(strongest, Premultiplied(c.expected))) << std::hex << strongest;
    }
}

TEST_F(SkinTextTest, ShadowLiesUnderTheText) {
    const RectF rect{30, 30, 260, 60};
    DibSurface alone(kWidth, kHeight), both(kWidth, kHeight);
    DrawSkinText(rect, alone.Graphics(), kSample, DefaultFont, kBlack);
    DrawSkinText(rect, both.Graphics(), kSample, DefaultFont, kBlack, kTextTopLeft, kTrimmingNone, kHotkeyNone, 0,
                 kEffectShadowDownRight);
    int shadowOnly = 0, strongText = 0, textOnTop = 0;
    for (int y = 3; y < kHeight - 3; ++y) {
        for (int x = 3; x < kWidth - 3; ++x) {
            const std::uint32_t text = alone.Pixel(x, y), value = both.Pixel(x, y);
            // Pixels at alpha 200 or more are treated as solid text, where drawing order shows
            // clearly.
            if (AlphaOf(text) >= 200) {
                // Black text over the light shadow stays nearly black; the
                // shadow over the text would lift it to about 110.
                ++strongText;
                // Black text drawn last stays near red 0. A white shadow drawn over it would raise
                // the red channel.
                textOnTop += RedOf(value) <= 30;
            } else if (text == 0 && value != 0) {
                ++shadowOnly;
                // A shadow-only pixel must be premultiplied white at its own alpha: light, as dark
                // text's automatic colour requires.
                EXPECT_TRUE(Near(value, Premultiplied((value & 0xFF000000u) | 0xFFFFFF)))
                    << std::hex << value << " is not light";
                // 110 is the automatic light colour's own alpha, so overlapping shadow passes must
                // not build up beyond it.
                EXPECT_LE(AlphaOf(value), 110u);
                // A down-right shadow pixel must come from a text pixel one step up and to the
                // left.
                EXPECT_NE(alone.Pixel(x - 1, y - 1), 0u) << "shadow pixel " << x << "," << y << " has no text up-left";
            }
        }
    }
    EXPECT_GT(shadowOnly, 20);
    EXPECT_GT(strongText, 20);
    EXPECT_EQ(textOnTop, strongText) << "the text is drawn over its shadow";
}

TEST_F(SkinTextTest, GlowIsASoftHaloAroundTheText) {
    const RectF rect{40, 40, 240, 50};
    const ArgbColor red = 0xFFFF0000u;
    DibSurface reference(kWidth, kHeight), glow(kWidth, kHeight);
    DrawSkinText(rect, reference.Graphics(), kSample, DefaultFont, kBlack, kTextMiddleCentre);
    // Invisible text: only the glow lands.
    DrawSkinText(rect, glow.Graphics(), kSample, DefaultFont, 0, kTextMiddleCentre, kTrimmingNone, kHotkeyNone, 0,
                 kEffectGlow, red);
    const PixelBox text = reference.InkBox(), halo = glow.InkBox();
    ASSERT_FALSE(text.Empty());
    ASSERT_FALSE(halo.Empty());
    // It reaches beyond the text's own ink, more above and left.
    EXPECT_LT(halo.left, text.left) << halo << " text " << text;
    EXPECT_LT(halo.top, text.top) << halo << " text " << text;
    EXPECT_GE(halo.right, text.right - 1) << halo << " text " << text;
    EXPECT_GE(halo.bottom, text.bottom - 1) << halo << " text " << text;

    std::set<std::uint32_t> alphas;
    int outside = 0, notRed = 0;
    for (int y = 3; y < kHeight - 3; ++y) {
        for (int x = 3; x < kWidth - 3; ++x) {
            const std::uint32_t value = glow.Pixel(x, y);
            if (value == 0) continue;
            alphas.insert(AlphaOf(value));
            // Counts partly transparent glow pixels where the reference has no ink, that is, halo
            // beyond the glyphs.
            outside += reference.Pixel(x, y) == 0 && AlphaOf(value) < 255;
            // Premultiplied pure red has red equal to alpha and no green or blue, within a
            // tolerance of 2.
            notRed += GreenOf(value) > 2 || BlueOf(value) > 2 || std::abs(int(RedOf(value)) - int(AlphaOf(value))) > 2;
        }
    }
    EXPECT_GT(outside, 50) << "partly transparent halo pixels off the text";
    // At least eight different alpha values show a graded edge rather than a flat stamp.
    EXPECT_GE(alphas.size(), 8u) << "a soft edge has many alpha levels";
    EXPECT_EQ(notRed, 0);
}

TEST_F(SkinTextTest, AutomaticGlowOfDarkTextIsLight) {
    const RectF rect{40, 40, 240, 50};
    DibSurface alone(kWidth, kHeight), both(kWidth, kHeight);
    DrawSkinText(rect, alone.Graphics(), kSample, DefaultFont, kBlack, kTextMiddleLeft);
    DrawSkinText(rect, both.Graphics(), kSample, DefaultFont, kBlack, kTextMiddleLeft, kTrimmingNone, kHotkeyNone, 0,
                 kEffectGlow);
    int halo = 0;
    for (int y = 3; y < kHeight - 3; ++y) {
        for (int x = 3; x < kWidth - 3; ++x) {
            // Only pixels the text alone leaves empty are checked, so they can only be glow.
            if (alone.Pixel(x, y) != 0) continue;
            const std::uint32_t value = both.Pixel(x, y);
            if (value == 0) continue;
            ++halo;
            // White at whatever strength the overlapping passes built up.
            EXPECT_TRUE(Near(value, Premultiplied((value & 0xFF000000u) | 0xFFFFFF))) << std::hex << value;
        }
    }
    EXPECT_GT(halo, 50);
}

TEST_F(SkinTextTest, GlowNeedsRoomToShrinkButTheTextStillDraws) {
    // 0.5 px high: the shrunk bitmap would be 0 px high. No clipping, so the text shows.
    const RectF flat{30, 40, 240, 0.5f};
    const int flags = Gdiplus::StringFormatFlagsNoClip | kFormatNoWrap;
    DibSurface alone(kWidth, kHeight), both(kWidth, kHeight);
    DrawSkinText(flat, alone.Graphics(), kSample, DefaultFont, kBlack, kTextTopLeft, kTrimmingNone, kHotkeyNone,
                 flags);
    DrawSkinText(flat, both.Graphics(), kSample, DefaultFont, kBlack, kTextTopLeft, kTrimmingNone, kHotkeyNone, flags,
                 kEffectGlow, 0xFFFF0000u);
    ASSERT_FALSE(alone.InkBox().Empty());
    int different = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) different += alone.Pixel(x, y) != both.Pixel(x, y);
    // The glow case must match the plain draw pixel for pixel, so the glow adds nothing and does
    // not get in the way of the text.
    EXPECT_EQ(different, 0);
}

// ---- Nothing to draw -------------------------------------------------------------------

TEST_F(SkinTextTest, DrawsNothing) {
    struct Case {
        const char* name;
        AnsiText text;
        bool font;
        ArgbColor color;
        int align;
        int flags;
        TextEffect effect;
        std::optional<ArgbColor> given;
        RectF rect;
    };
    const RectF rect{30, 30, 200, 40};
    // Each case would show ink if DrawSkinText did not return early or draw invisibly. The colour
    // 0 cases rely on an alpha of 0 leaving the surface untouched.
    const Case cases[] = {
        {"empty text", "", true, kBlack, 4, 0, kEffectGlow, std::nullopt, rect},
        {"empty text, shadow", "", true, kBlack, 0, 0, kEffectShadowUpLeft, 0xFF0000FFu, rect},
        {"no font", "Skelvane", false, kBlack, 0, 0, kEffectNone, std::nullopt, rect},
        {"no font, centred, shadow", "Skelvane", false, kBlack, 4, 0, kEffectShadowDownRight, std::nullopt, rect},
        {"no font, glow", "Skelvane", false, kBlack, 5, 0, kEffectGlow, 0xFF00FF00u, rect},
        {"omitted colour is invisible", "Skelvane", true, 0, 0, 0, kEffectNone, std::nullopt, rect},
        {"unknown effect", "Skelvane", true, 0, 0, 0, static_cast<TextEffect>(7), 0xFF00FF00u, rect},
        {"given effect colour 0 is not automatic", "Skelvane", true, 0, 0, 0, kEffectShadowUpLeft, 0u, rect},
        {"glow in a rectangle too small to shrink", "Skelvane", true, 0, 0,
         Gdiplus::StringFormatFlagsNoClip | kFormatNoWrap, kEffectGlow, 0xFF00FF00u, RectF{30, 30, 200, 0.5f}},
    };
    // A non-zero fill makes a write of transparent black show up as a change, not just added ink.
    const std::uint32_t background = 0x11223344u;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DibSurface surface(kWidth, kHeight);
        surface.Fill(background);
        DrawSkinText(c.rect, surface.Graphics(), c.text, c.font ? DefaultFont : nullptr, c.color,
                     static_cast<TextAlign>(c.align), kTrimmingNone, kHotkeyNone, c.flags, c.effect, c.given);
        // InkBox is called with the fill colour and 0 and must come back empty, so no pixel in the
        // surface may change.
        EXPECT_TRUE(surface.InkBox(background, 0).Empty()) << surface.InkBox(background, 0);
    }
}

TEST_F(SkinTextTest, NoGraphicsDoesNotCrash) {
    // Covers effect values 0 to 3 with a top-left and a middle-centre alignment, all with a null
    // graphics, which must return without drawing.
    for (int effect = 0; effect <= 3; ++effect)
        for (int align : {0, 4})
            DrawSkinText(RectF{0, 0, 100, 20}, nullptr, "Skelvane", DefaultFont, kBlack, static_cast<TextAlign>(align),
                         kTrimmingNone, kHotkeyNone, 0, static_cast<TextEffect>(effect));
    // Every pointer argument is null, including the graphics.
    DrawGlowText(RectF{0, 0, 100, 20}, nullptr, L"x", nullptr, nullptr, kBlack);
    SUCCEED();
}

TEST_F(SkinTextTest, CallersRectangleIsLeftAlone) {
    DibSurface surface(kWidth, kHeight);
    const RectF rect{20, 20, 200, 4};
    // The copy is passed as a modifiable value, so an in-place adjustment by middle-centre
    // alignment or the glow would show up here.
    RectF copy = rect;
    DrawSkinText(copy, surface.Graphics(), kSample, DefaultFont, kBlack, kTextMiddleCentre, kTrimmingNone, kHotkeyNone,
                 0, kEffectGlow);
    // The 4-high rectangle is shorter than a line, which is the case that shifts the block upward
    // inside DrawSkinText.
    EXPECT_EQ(copy, rect);
}

// ---- UiTextFormat ------------------------------------------------------------------------

class UiTextFormatTest : public testing_support::ToolkitOnceSuite {};

TEST_F(UiTextFormatTest, SettersReachTheFormat) {
    UiTextFormat format;
    format.CreateTypographic();
    ASSERT_NE(format.Handle(), nullptr);
    EXPECT_TRUE(format.SetAlign(kStringAlignFar));
    EXPECT_TRUE(format.SetTrimming(kTrimmingEllipsisCharacter));
    EXPECT_TRUE(format.SetHotkeyPrefix(kHotkeyShow));
    EXPECT_TRUE(format.SetFlags(kFormatMeasureTrailingSpaces | kFormatNoWrap));
    EXPECT_EQ(format.Align(), kStringAlignFar);
    // 2 is far alignment and 3 is character ellipsis. The flags 0x1800 are NoWrap (0x1000)
    // together with MeasureTrailingSpaces (0x800).
    EXPECT_EQ(ReadSettings(format.Handle()), (FormatSettings{2, 3, 1, 0x1800}));
    EXPECT_TRUE(format.SetAlign(kStringAlignCenter));
    EXPECT_EQ(format.Align(), kStringAlignCenter);
}

TEST_F(UiTextFormatTest, WithoutAFormatNothingSucceeds) {
    UiTextFormat format;
    EXPECT_EQ(format.Handle(), nullptr);
    EXPECT_FALSE(format.SetAlign(1));
    EXPECT_FALSE(format.SetTrimming(1));
    EXPECT_FALSE(format.SetHotkeyPrefix(1));
    EXPECT_FALSE(format.SetFlags(0x1000));
    // Align reports 0 when no format is held.
    EXPECT_EQ(format.Align(), 0);
    format.Destroy();
}

TEST_F(UiTextFormatTest, EachHolderHasItsOwnFormat) {
    GpStringFormat* generic = GenericTypographic();
    ASSERT_NE(generic, nullptr);
    const FormatSettings genericBefore = ReadSettings(generic);
    {
        UiTextFormat first;
        first.CreateTypographic();
        ASSERT_NE(first.Handle(), nullptr);
        EXPECT_NE(first.Handle(), generic);
        // A new holder starts with the generic format's settings but holds its own handle.
        EXPECT_EQ(ReadSettings(first.Handle()), genericBefore) << "starts as a copy of the generic format";
        first.SetAlign(kStringAlignFar);
        first.SetTrimming(kTrimmingEllipsisPath);
        first.SetHotkeyPrefix(kHotkeyShow);
        first.SetFlags(kFormatNoWrap);

        UiTextFormat fresh;
        fresh.CreateTypographic();
        EXPECT_NE(fresh.Handle(), first.Handle());
        EXPECT_EQ(ReadSettings(fresh.Handle()), genericBefore);
        EXPECT_EQ(ReadSettings(generic), genericBefore);
        // Trimming 5 is path ellipsis. The flags are exactly kFormatNoWrap, so SetFlags replaces
        // the copy's original flags instead of adding to them.
        EXPECT_EQ(ReadSettings(first.Handle()), (FormatSettings{2, 5, 1, 0x1000}));
    }
    // Both holders are gone; the generic format is still there and unchanged.
    EXPECT_EQ(GenericTypographic(), generic);
    EXPECT_EQ(ReadSettings(generic), genericBefore);
}

TEST_F(UiTextFormatTest, DestroyReleasesOnce) {
    UiTextFormat format;
    format.CreateTypographic();
    GpStringFormat* held = format.Handle();
    ASSERT_NE(held, nullptr);
    format.Destroy();
    // The handle keeps its old value, but the format is no longer used.
    EXPECT_EQ(format.Handle(), held);
    // After Destroy the setters fail and Align reads 0, even though the old handle value is still
    // reported.
    EXPECT_FALSE(format.SetAlign(1));
    EXPECT_EQ(format.Align(), 0);
    // A second Destroy is expected to have no effect.
    format.Destroy();
    // A new one can be taken after Destroy, and again over a live one.
    format.CreateTypographic();
    EXPECT_TRUE(format.SetAlign(2));
    format.CreateTypographic();
    // Creating over a live format starts again from the generic settings, so the earlier far
    // alignment is gone.
    EXPECT_EQ(format.Align(), 0);
    EXPECT_TRUE(format.SetHotkeyPrefix(2));
}

}  // namespace
