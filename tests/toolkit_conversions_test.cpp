/*
 * Tests the toolkit's small conversions: COLORREF to ARGB and back with an optional alpha, filling
 * a RectF through an out parameter, ANSI bytes to UTF-16 byte sets and back, and text measurement
 * with a GDI+ font. The measuring tests share a memory device context and a GDI+ graphics, created
 * in SetUp and released in TearDown, and compare measured heights with the font's own line height.
 */
#include <gtest/gtest.h>

#include "tests/support/toolkit_suite.h"
#include "ui/records.h"
#include "ui/toolkit_start.h"

using namespace ui;

TEST(Colours, ColorRefToArgb) {
    struct Case { COLORREF color; std::optional<int> alpha; ArgbColor expected; };
    // Per these cases, an absent alpha and 255 both become 0xFE, any other alpha is kept, and the
    // red and blue bytes trade places: 0x00102030 with alpha 0x80 becomes 0x80302010.
    const Case cases[] = {
        {0x0000FF, std::nullopt, 0xFEFF0000u},
        {0x0000FF, 255, 0xFEFF0000u},
        {0x0000FF, 0, 0x00FF0000u},
        {0x00102030, 0x80, 0x80302010u},
        {0x00FFFFFF, 254, 0xFEFFFFFFu},
        {RGB(255, 128, 0), 50, 0x32FF8000u},
    };
    for (const Case& c : cases) EXPECT_EQ(ColorRefToArgb(c.color, c.alpha), c.expected) << std::hex << c.color;
}

TEST(Colours, ArgbToColorRef) {
    ColorAndAlpha back = ArgbToColorRef(0x80102030u);
    EXPECT_EQ(back.color, 0x00302010u);
    EXPECT_EQ(back.alpha, 0x80);
    // A round trip with no alpha returns the same colour but alpha 254, because the conversion
    // stores 0xFE.
    back = ArgbToColorRef(ColorRefToArgb(RGB(1, 2, 3)));
    EXPECT_EQ(back.color, RGB(1, 2, 3));
    EXPECT_EQ(back.alpha, 254);
}

TEST(Rectangles, MakeRectFWritesTheTargetAndReturnsACopy) {
    RectF target;
    RectF copy = MakeRectF(1, 2, 3, 4, target);
    EXPECT_EQ(target, (RectF{1, 2, 3, 4}));
    EXPECT_EQ(copy, target);
    EXPECT_NE(&copy, &target);
}

TEST(Texts, AnsiToWideAndBack) {
    // Even empty text converts to two zero bytes, so the byte set carries its own two-byte
    // terminator.
    ByteSet empty = AnsiToWide("");
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_EQ(empty[0], 0);
    EXPECT_EQ(empty[1], 0);
    EXPECT_EQ(WideToAnsi(empty), "");

    // GBK "错误" is B4 ED CE F3; in UTF-16 it is U+9519 U+8BEF.
    ByteSet wide = AnsiToWide("错误");
    // Two UTF-16 units of two bytes each plus the two-byte terminator make 6. Each unit is read
    // low byte first.
    ASSERT_EQ(wide.size(), 6u);
    EXPECT_EQ(wide[0] | (wide[1] << 8), 0x9519);
    EXPECT_EQ(wide[2] | (wide[3] << 8), 0x8BEF);
    EXPECT_EQ(WideToAnsi(wide), "\xB4\xED\xCE\xF3");
    EXPECT_EQ(WideText("a错"), std::wstring(L"a\u9519"));
    EXPECT_EQ(TextPointer(std::string("abc"))[0], 'a');
}

class MeasureTextTest : public testing_support::ToolkitSuite {
protected:
    void SetUp() override {
        dc = CreateCompatibleDC(nullptr);
        ASSERT_EQ(gp::GdipCreateFromHDC(dc, &graphics), kGpOk);
        // Stops the test early when DefaultFont is null, because every measurement below needs it.
        ASSERT_NE(DefaultFont, nullptr) << "no font: the prefix lacks the 宋体 replacement";
    }
    void TearDown() override {
        gp::GdipDeleteGraphics(graphics);
        DeleteDC(dc);
    }
    // Gives DefaultFont's height on this graphics, the expected height of one measured line. It
    // stays 0 if the call fails.
    float LineHeight() {
        float height = 0;
        gp::GdipGetFontHeight(DefaultFont, graphics, &height);
        return height;
    }
    HDC dc{};
    GpGraphics* graphics{};
};

TEST_F(MeasureTextTest, OneAndTwoLines) {
    RectF one, two, longer;
    // A zero-sized layout rectangle sets no width limit.
    const RectF unlimited{0, 0, 0, 0};
    ASSERT_TRUE(MeasureText(graphics, "Skelvane 模型", DefaultFont, nullptr, unlimited, one));
    ASSERT_TRUE(MeasureText(graphics, "Skelvane\r\n模型", DefaultFont, nullptr, unlimited, two));
    ASSERT_TRUE(MeasureText(graphics, "Skelvane 模型 Skelvane 模型", DefaultFont, nullptr, unlimited, longer));
    const float line = LineHeight();
    ASSERT_GT(line, 8.0f);
    // An unlimited layout never wraps: one line however long.
    EXPECT_NEAR(one.height, line, line * 0.35f);
    EXPECT_NEAR(longer.height, one.height, 0.5f);
    EXPECT_GT(longer.width, one.width * 1.6f);
    // A line break makes a second line.
    EXPECT_NEAR(two.height, 2 * one.height, line * 0.35f);
    EXPECT_LT(two.width, one.width);
}

TEST_F(MeasureTextTest, FailsWithoutAFont) {
    RectF box{7, 7, 7, 7};
    // A null font makes MeasureText return false before it writes the output rectangle.
    EXPECT_FALSE(MeasureText(graphics, "x", nullptr, nullptr, RectF{}, box));
    EXPECT_EQ(box, (RectF{7, 7, 7, 7}));
}
