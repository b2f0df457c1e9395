#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "tests/support/child_process.h"
#include "tests/support/toolkit_suite.h"
#include "ui/toolkit_start.h"
#include "ui/ui_image.h"
#include "ui/ui_tooltip.h"

using namespace ui;

namespace {

class ToolkitStartTest : public testing_support::ToolkitSuite {};

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// Sets the faces of the menu, caption and message fonts for one test and puts
// the system's own back afterwards.
class ScopedUiFaces {
public:
    ScopedUiFaces(const char* menu, const char* caption, const char* message) {
        saved_.cbSize = sizeof saved_;
        ok_ = SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof saved_, &saved_, 0) != FALSE;
        NONCLIENTMETRICSA changed = saved_;
        lstrcpynA(changed.lfMenuFont.lfFaceName, menu, LF_FACESIZE);
        lstrcpynA(changed.lfCaptionFont.lfFaceName, caption, LF_FACESIZE);
        lstrcpynA(changed.lfMessageFont.lfFaceName, message, LF_FACESIZE);
        ok_ = ok_ && SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, sizeof changed, &changed, 0) != FALSE;
    }
    ~ScopedUiFaces() { SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, sizeof saved_, &saved_, 0); }
    bool Ok() const { return ok_; }

private:
    NONCLIENTMETRICSA saved_{};
    bool ok_ = false;
};

}  // namespace

// GDI+ refuses a version it does not know; the toolkit must not go on without it.
SKV_CHILD_SCENARIO(GdiplusRefusesTheVersion) {
    ToolkitInit(99);
    return 3;  // not reached
}

TEST(ToolkitStartFailure, RefusedGdiplusIsFatalWithItsStatus) {
    const auto run = testing_support::RunChildAndAnswerBox("GdiplusRefusesTheVersion", "错误");
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(static_cast<int>(run.exitCode), -1);
    // UnsupportedGdiplusVersion is status 17.
    EXPECT_EQ(run.boxText, "运行时出错!\r\n\r\n错误信息：GDI+ 启动失败 (状态 17)");
}

// The end of the toolkit: the default font goes, then GDI+ is shut down.
SKV_CHILD_SCENARIO(ToolkitShutsDown) {
    ToolkitStart();
    if (!GdiplusToken || !DefaultFont) return 2;
    ToolkitShutdown();
    return GdiplusToken == 0 && DefaultFont == nullptr ? 5 : 6;
}

TEST(ToolkitEnd, ShutdownReleasesTheFontAndGdiplus) {
    auto run = testing_support::RunChild("ToolkitShutsDown");
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 5u);
}

TEST_F(ToolkitStartTest, GlobalsAreSet) {
    EXPECT_NE(GdiplusToken, 0u);
    EXPECT_GE(OsMajorVersion, 5);
    EXPECT_EQ(DefaultTimerInterval, 80);
    ASSERT_NE(DefaultFont, nullptr) << "no font: the prefix lacks the 宋体 replacement";
    float size = 0;
    gp::GdipGetFontSize(DefaultFont, &size);
    EXPECT_FLOAT_EQ(size, 12.0f);
    Gdiplus::Unit unit{};
    gp::GdipGetFontUnit(DefaultFont, &unit);
    EXPECT_EQ(unit, Gdiplus::UnitPixel);
    EXPECT_FALSE(FontFaceName(DefaultFont).empty());
}

TEST_F(ToolkitStartTest, CaptionSpriteCellsAreWhereTheButtonsLook) {
    UiImage& sprite = CaptionSprite();
    ASSERT_NE(sprite.Handle(), nullptr);
    EXPECT_EQ(sprite.Width(), 729);
    EXPECT_EQ(sprite.Height(), 20);
    // Rows 0 and 1 are never drawn and stay clear; so do the gaps between cells.
    for (int x : {0, 40, 120, 700}) EXPECT_EQ(sprite.Pixel(x, 0) >> 24, 0u) << x;
    for (int x : {39, 79, 119, 148, 206, 293, 380, 467, 554, 641}) EXPECT_EQ(sprite.Pixel(x, 10) >> 24, 0u) << x;
    // Top of the hover and pressed backgrounds.
    struct Cell { int x; ArgbColor rgb; };
    const Cell backgrounds[] = {
        {40 + 2, 0xF4370Bu}, {80 + 2, 0xB12500u},   // close: hover, pressed
        {149 + 2, 0x0AB2F0u}, {178 + 2, 0x0089BCu}, // maximise: hover, pressed
        {671 + 2, 0x0AB2F0u}, {700 + 2, 0x0089BCu}, // gear: hover, pressed
    };
    for (const Cell& cell : backgrounds) {
        const ArgbColor pixel = sprite.Pixel(cell.x, 2);
        EXPECT_EQ(pixel & 0xFFFFFFu, cell.rgb) << cell.x;
        EXPECT_NEAR(static_cast<int>(pixel >> 24), 200, 12) << cell.x;
        EXPECT_NEAR(static_cast<int>(sprite.Pixel(cell.x, 19) >> 24), 25, 12) << cell.x;
    }
    // Every normal cell is a faint sheen, far from the hover colours.
    for (int x : {2, 122, 209, 296, 383, 470, 557, 644}) EXPECT_LE(sprite.Pixel(x, 2) >> 24, 40u) << x;
    // The close glyph: a white X through the centre of each close cell.
    for (int x : {0, 40, 80}) EXPECT_EQ(sprite.Pixel(x + 19, 11), 0xFFFFFFFFu) << x;
}

TEST_F(ToolkitStartTest, TooltipAndMessageBoxClassExist) {
    HWND tip = SharedToolTip().Handle();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(ClassOf(tip), TOOLTIPS_CLASSA);
    EXPECT_TRUE(GetWindowLongA(tip, GWL_STYLE) & TTS_ALWAYSTIP);
    SharedToolTip().Create();
    EXPECT_EQ(SharedToolTip().Handle(), tip);

    WNDCLASSEXA info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), "Skv_Canvas_MsgBox", &info));
    EXPECT_EQ(info.lpfnWndProc, &MessageBoxWindowProc);
    EXPECT_EQ(info.style, static_cast<UINT>(CS_DBLCLKS));
    EXPECT_EQ(info.hbrBackground, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    EXPECT_EQ(info.hIcon, nullptr);  // the program ships no icon 129
}

TEST_F(ToolkitStartTest, RegisterToolkitClassDefaults) {
    ASSERT_TRUE(RegisterToolkitClass(DefWindowProcA));
    WNDCLASSEXA info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), "Skv_Canvas", &info));
    EXPECT_EQ(info.style, static_cast<UINT>(CS_DBLCLKS));
    EXPECT_EQ(info.hCursor, LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_FALSE(RegisterToolkitClass(DefWindowProcA));  // the same name twice
    EXPECT_TRUE(RegisterToolkitClass(DefWindowProcA, "Skv_Other", HICON{}, HCURSOR{}, CS_HREDRAW));
    ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), "Skv_Other", &info));
    EXPECT_EQ(info.style, static_cast<UINT>(CS_HREDRAW));
    EXPECT_EQ(info.hCursor, nullptr);
}

TEST_F(ToolkitStartTest, SystemUiFontFaceByKind) {
    struct Case {
        const char* menu;
        const char* caption;
        const char* message;
        const char* expected[3];  // kinds 1, 2, 3
    };
    // After start-up every face passes the probe: an unknown one falls back to
    // the default font's family inside MakeFont and comes back as named.
    const Case cases[] = {
        {"Skv Menu Face", "Skv Caption Face", "Skv Message Face",
         {"Skv Menu Face", "Skv Caption Face", "Skv Message Face"}},
        {"Tahoma", "tahoma", "Tahoma", {"宋体", "tahoma", "宋体"}},
    };
    for (const Case& c : cases) {
        ScopedUiFaces faces(c.menu, c.caption, c.message);
        ASSERT_TRUE(faces.Ok());
        for (int kind : {1, 2, 3}) EXPECT_EQ(SystemUiFontFace(kind), c.expected[kind - 1]) << c.menu << " " << kind;
        EXPECT_EQ(SystemUiFontFace(), c.expected[1]) << "the default kind is the caption font";
    }
    // During start-up, before the default font exists, a face GDI+ lacks is 宋体.
    ScopedUiFaces faces("Skv Menu Face", "Skv Caption Face", "Skv Message Face");
    GpFont* saved = DefaultFont;
    DefaultFont = nullptr;
    const AnsiText early = SystemUiFontFace(1);
    DefaultFont = saved;
    EXPECT_EQ(early, "宋体");
}

TEST_F(ToolkitStartTest, MakeFontFallsBackToTheDefaultFace) {
    GpFont* font = MakeFont("No Such Face Skelvane", 14.0f, 1);
    ASSERT_NE(font, nullptr);
    float size = 0;
    gp::GdipGetFontSize(font, &size);
    EXPECT_FLOAT_EQ(size, 14.0f);
    INT style = -1;
    gp::GdipGetFontStyle(font, &style);
    EXPECT_EQ(style, 1);
    EXPECT_EQ(FontFaceName(font), FontFaceName(DefaultFont));
    gp::GdipDeleteFont(font);
}

TEST_F(ToolkitStartTest, FontRoutinesSurviveMissingFonts) {
    EXPECT_EQ(FontFaceName(nullptr), "");
    GpFont* saved = DefaultFont;
    DefaultFont = nullptr;  // as during start-up, before the default font exists
    EXPECT_EQ(MakeFont("No Such Face Skelvane", 12.0f, 0), nullptr);
    DefaultFont = saved;
}
