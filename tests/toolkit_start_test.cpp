#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "tests/support/child_process.h"
#include "ui/toolkit_start.h"
#include "ui/ui_image.h"
#include "ui/ui_tooltip.h"

using namespace ui;

namespace {

class ToolkitStartTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ToolkitStart(); }
};

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

AnsiText MetricsFace(int kind) {
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    const LOGFONTA& font = kind == 1 ? metrics.lfMenuFont : kind == 3 ? metrics.lfMessageFont : metrics.lfCaptionFont;
    return font.lfFaceName;
}

// The face a kind should come back as: "Tahoma" and faces GDI+ lacks become 宋体.
AnsiText ExpectedFace(int kind) {
    AnsiText face = MetricsFace(kind);
    if (face.empty() || face == "Tahoma") return "宋体";
    GpFontFamily* family = nullptr;
    if (gp::GdipCreateFontFamilyFromName(WideText(face).c_str(), nullptr, &family) != kGpOk) return "宋体";
    gp::GdipDeleteFontFamily(family);
    return face;
}

}  // namespace

// GDI+ refuses a version it does not know; the toolkit must not go on without it.
SKV_CHILD_SCENARIO(GdiplusRefusesTheVersion) {
    ToolkitInit(99);
    return 3;  // not reached
}

TEST(ToolkitStartFailure, RefusedGdiplusIsFatalWithItsStatus) {
    std::string boxText;
    auto run = testing_support::RunChild("GdiplusRefusesTheVersion", [&](const PROCESS_INFORMATION& process) {
        HWND box = testing_support::WaitForProcessWindow(process.dwProcessId, "#32770", "错误");
        if (!box) return;
        char text[512] = {};
        GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
        boxText = text;
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    });
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(static_cast<int>(run.exitCode), -1);
    // UnsupportedGdiplusVersion is status 17.
    EXPECT_EQ(boxText, "运行时出错!\r\n\r\n错误信息：GDI+ 启动失败 (状态 17)");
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
    for (int kind : {1, 2, 3}) EXPECT_EQ(SystemUiFontFace(kind), ExpectedFace(kind)) << kind;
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
