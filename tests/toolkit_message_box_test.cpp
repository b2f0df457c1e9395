// The skinned message box, driven from a timer inside its own modal loop.
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/host_window.h"
#include "tests/support/pointer.h"
#include "tests/support/test_images.h"
#include "tests/support/toolkit_suite.h"
#include "ui/caption_button.h"
#include "ui/message_box.h"
#include "ui/skin_text.h"
#include "ui/toolkit_start.h"
#include "ui/ui_button.h"
#include "ui/ui_label.h"
#include "ui/ui_window.h"

using namespace ui;
using namespace testing_support;

namespace {

std::function<void(HWND)> g_action;
bool g_acted = false;

HWND OpenBox() {
    HWND box = FindWindowA("Skv_Canvas_MsgBox", nullptr);
    return box && IsWindowVisible(box) ? box : nullptr;
}

VOID CALLBACK Drive(HWND, UINT, UINT_PTR id, DWORD) {
    HWND box = OpenBox();
    if (!box || g_acted) return;
    KillTimer(nullptr, id);
    g_acted = true;
    auto action = std::move(g_action);
    action(box);
}

// Never hang a test: a box still open after a few seconds is closed.
VOID CALLBACK Rescue(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (HWND box = OpenBox()) PostMessageA(box, WM_CLOSE, 0, 0);
}

int RunBox(std::function<void(HWND)> action, HWND parent, const AnsiText& text, int set, int icon = 0) {
    g_action = std::move(action);
    g_acted = false;
    SetTimer(nullptr, 0, 30, Drive);
    const UINT_PTR rescue = SetTimer(nullptr, 0, 5000, Rescue);
    const int result = ShowMessageBox(parent, text, set, "提示：", icon);
    KillTimer(nullptr, rescue);
    return result;
}

void Key(HWND box, WPARAM key) {
    SendMessageA(box, WM_KEYDOWN, key, 0);
    SendMessageA(box, WM_KEYUP, key, 0);
}

void ClickButton(HWND box, int which) { LeftClickCentre(box, MessageBoxButton(which).Bounds()); }

class MessageBoxTest : public ToolkitSuite {};

}  // namespace

TEST_F(MessageBoxTest, ButtonsAndKeysGiveTheirResults) {
    struct Case {
        const char* name;
        int set;
        std::function<void(HWND)> action;
        int expected;
    };
    const Case cases[] = {
        {"set 0, Enter", 0, [](HWND box) { Key(box, VK_RETURN); }, kResultOk},
        {"set 4, Enter presses 否", 4, [](HWND box) { Key(box, VK_RETURN); }, kResultNo},
        {"set 4, Space", 4, [](HWND box) { Key(box, VK_SPACE); }, kResultNo},
        {"set 4, click 是", 4, [](HWND box) { ClickButton(box, 2); }, kResultYes},
        {"set 1, click 确认", 1, [](HWND box) { ClickButton(box, 2); }, kResultOk},
        {"set 2, left", 2, [](HWND box) { ClickButton(box, 3); }, kResultIgnore},
        {"set 2, middle", 2, [](HWND box) { ClickButton(box, 2); }, kResultRetry},
        {"set 2, right", 2, [](HWND box) { ClickButton(box, 1); }, kResultAbort},
        {"set 3, left", 3, [](HWND box) { ClickButton(box, 3); }, kResultYes},
        {"set 5, middle", 5, [](HWND box) { ClickButton(box, 2); }, kResultRetry},
        {"set 4, Esc", 4, [](HWND box) { Key(box, VK_ESCAPE); }, kResultCancel},
        {"set 7 (no buttons), Esc", 7, [](HWND box) { Key(box, VK_ESCAPE); }, kResultCancel},
        {"set 4, close button", 4,
         [](HWND box) { LeftClickCentre(box, MessageBoxWindow().CaptionButtons()[0]->Bounds()); }, kResultCancel},
        {"set 4, Alt+F4", 4, [](HWND box) { SendMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0); }, kResultCancel},
        {"set 4, press 是 and release outside", 4,
         [](HWND box) {
             const RectF r = MessageBoxButton(2).Bounds();
             LeftPress(box, r.x + 5, r.y + 5);
             LeftRelease(box, 150, 60);
             Key(box, VK_ESCAPE);
         },
         kResultCancel},
    };
    for (const Case& c : cases) EXPECT_EQ(RunBox(c.action, nullptr, "要删除选中的文件吗？", c.set), c.expected) << c.name;
    EXPECT_EQ(OpenBox(), nullptr);
}

TEST_F(MessageBoxTest, ButtonLayoutAndFocus) {
    struct Seen { RectF first, second; int count; std::string captions; int focused; } seen{};
    RunBox([&](HWND box) {
            seen.first = MessageBoxButton(1).Bounds();
            seen.second = MessageBoxButton(2).Bounds();
            seen.captions = MessageBoxButton(1).Caption() + MessageBoxButton(2).Caption();
            seen.count = MessageBoxButton(3).Id();
            seen.focused = MessageBoxWindow().FocusedIndex() ==
                           ControlIndexOf(MessageBoxWindow().Index(), MessageBoxButton(1).Id());
            Key(box, VK_ESCAPE);
        },
        nullptr, "一行", 4);
    EXPECT_EQ(seen.first, (RectF{235, 115, 70, 24}));
    EXPECT_EQ(seen.second, (RectF{155, 115, 70, 24}));
    EXPECT_EQ(seen.captions, "否是");
    EXPECT_EQ(seen.count, 0);
    EXPECT_TRUE(seen.focused);  // 否, the rightmost button, has the focus
}

TEST_F(MessageBoxTest, OneLineTextGeometry) {
    RECT window{};
    RectF label{};
    RunBox([&](HWND box) {
            GetWindowRect(box, &window);
            label = MessageBoxTextLabel().Bounds();
            Key(box, VK_RETURN);
        },
        nullptr, "扫描完成", 0);
    EXPECT_EQ(window.right - window.left, 320);
    EXPECT_EQ(window.bottom - window.top, 150);
    EXPECT_EQ(window.left, (GetSystemMetrics(SM_CXSCREEN) - 320) / 2);
    EXPECT_EQ(label, (RectF{30, 47, 260, 50}));
}

TEST_F(MessageBoxTest, IconMovesTheText) {
    RectF label{};
    RunBox([&](HWND box) {
            label = MessageBoxTextLabel().Bounds();
            Key(box, VK_RETURN);
        },
        nullptr, "问题", 0, MB_ICONQUESTION);
    EXPECT_EQ(label.x, 85);
    EXPECT_EQ(label.width, 200);
    EXPECT_EQ(MessageBoxIconCell(MB_ICONQUESTION), 80);
    EXPECT_EQ(MessageBoxIconCell(MB_ICONHAND), 0);
    EXPECT_EQ(MessageBoxIconCell(128), 160);
    EXPECT_EQ(MessageBoxIconCell(0), -1);
    EXPECT_EQ(MessageBoxIconCell(7), 0);
}

// The text's size as the box measures it: one line per line, no wrapping.
RectF MeasuredOnBox(const AnsiText& text) {
    RectF measured{};
    MeasureText(WindowRecordAt(MessageBoxWindow().Index())->work.Graphics(), text, DefaultFont, nullptr, RectF{},
                measured);
    return measured;
}

// Height of the text wrapped at `width` in the label's own format (typographic,
// trailing spaces measured).
float WrappedHeight(const AnsiText& text, float width) {
    UiTextFormat format;
    format.CreateTypographic();
    format.SetFlags(0x800);
    RectF measured{};
    MeasureText(WindowRecordAt(MessageBoxWindow().Index())->work.Graphics(), text, DefaultFont, format.Handle(),
                RectF{0, 0, width, 0}, measured);
    return measured.height;
}

TEST_F(MessageBoxTest, LongTextGrowsTheBoxButNeverPastTheWorkArea) {
    std::string wide(600, 'W');
    std::string tall;
    for (int i = 0; i < 200; ++i) tall += "第 " + std::to_string(i) + " 行\r\n";
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    for (const std::string& text : {wide, tall}) {
        RECT window{};
        RectF button{}, label{};
        float wrapped = 0;
        RunBox([&](HWND box) {
                GetWindowRect(box, &window);
                button = MessageBoxButton(1).Bounds();
                label = MessageBoxTextLabel().Bounds();
                wrapped = WrappedHeight(text, label.width);
                Key(box, VK_RETURN);
            },
            nullptr, text, 0);
        const int w = window.right - window.left, h = window.bottom - window.top;
        EXPECT_GT(w + h, 320 + 150);
        EXPECT_LE(w, work.right - work.left);
        EXPECT_LE(h, work.bottom - work.top);
        // The button follows the size and stays inside.
        EXPECT_EQ(button.x, w - 85);
        EXPECT_EQ(button.y, h - 35);
        if (text == wide) {
            // Capped in width, the line wraps: the label is tall enough for every wrapped line.
            EXPECT_EQ(w, work.right - work.left);
            EXPECT_GT(wrapped, 3 * 12.0f);
            EXPECT_GE(label.height, wrapped) << "a wrapped line is cut off";
        }
    }
}

TEST_F(MessageBoxTest, TextThatFitsTheScreenGrowsTheBoxByItsMeasuredSize) {
    std::string line;  // one line of about 400 px
    for (int i = 0; i < 32; ++i) line += "宽";
    const std::string lines = "第一行\r\n第二行\r\n第三行\r\n第四行\r\n第五行";
    for (const std::string& text : {line, lines, line + "\r\n" + lines}) {
        RECT window{};
        RectF button{}, label{}, measured{};
        RunBox([&](HWND box) {
                GetWindowRect(box, &window);
                button = MessageBoxButton(1).Bounds();
                label = MessageBoxTextLabel().Bounds();
                measured = MeasuredOnBox(text);
                Key(box, VK_RETURN);
            },
            nullptr, text, 0);
        const bool wider = measured.width > 260, taller = measured.height > 50;
        ASSERT_TRUE(wider || taller) << text;
        ASSERT_LT(measured.width + 60, GetSystemMetrics(SM_CXSCREEN)) << text;
        const int w = wider ? static_cast<int>(measured.width + 60) : 320;
        const int h = taller ? static_cast<int>(measured.height + 100) : 150;
        EXPECT_EQ(window.right - window.left, w) << text;
        EXPECT_EQ(window.bottom - window.top, h) << text;
        EXPECT_EQ(window.left, (GetSystemMetrics(SM_CXSCREEN) - w) / 2) << text;
        EXPECT_EQ(window.top, (GetSystemMetrics(SM_CYSCREEN) - h) / 2) << text;
        const RectF expectedLabel{30, measured.height < 30 ? 47.0f : 43.0f,
                                  wider ? static_cast<float>(static_cast<int>(measured.width + 10)) : 260,
                                  taller ? static_cast<float>(static_cast<int>(measured.height + 5)) : 50};
        EXPECT_EQ(label, expectedLabel) << text;
        EXPECT_EQ(button, (RectF{static_cast<float>(w - 85), static_cast<float>(h - 35), 70, 24})) << text;
    }
}

// What a box showed while it was open.
struct BoxSeen {
    HWND box = nullptr;
    RectF button{};
    RectF label{};
    AnsiText text;
};

BoxSeen SeeBox() {
    return {MessageBoxWindow().Handle(), MessageBoxButton(1).Bounds(), MessageBoxTextLabel().Bounds(),
            MessageBoxTextLabel().Text()};
}

// A second box asked for from a timer while the first is open (a timer or
// another window can do that, since the box's loop dispatches their messages).
struct NestedRun {
    BoxSeen firstBefore, second, firstAfter;
    int secondResult = -1;
    bool parentDisabledInSecond = false;
    bool parentDisabledAfterFirstWent = false;
    bool closeFirstFromSecond = false;  // the first box goes while the second is open
    HWND parent = nullptr;
};
NestedRun* g_nested = nullptr;

VOID CALLBACK AnswerSecond(HWND, UINT, UINT_PTR id, DWORD) {
    if (OpenMessageBoxCount() != 2) return;
    KillTimer(nullptr, id);
    NestedRun& run = *g_nested;
    run.second = SeeBox();
    run.parentDisabledInSecond = !IsWindowEnabled(run.parent);
    if (run.closeFirstFromSecond) {
        Key(run.firstBefore.box, VK_ESCAPE);
        // Let the first box go; the second still holds the parent.
        MSG msg;
        while (IsWindow(run.firstBefore.box) && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        run.parentDisabledAfterFirstWent = !IsWindowEnabled(run.parent);
    }
    ClickButton(run.second.box, 2);  // 是
}

VOID CALLBACK OpenSecond(HWND, UINT, UINT_PTR id, DWORD) {
    if (OpenMessageBoxCount() != 1) return;
    KillTimer(nullptr, id);
    NestedRun& run = *g_nested;
    run.firstBefore = SeeBox();
    SetTimer(nullptr, 0, 30, AnswerSecond);
    run.secondResult = ShowMessageBox(run.parent, "第二个提示框，从计时器打开", 4);
    if (!IsWindow(run.firstBefore.box)) return;
    run.firstAfter = SeeBox();
    Key(run.firstBefore.box, VK_RETURN);  // 否, the first box's rightmost button
}

TEST_F(MessageBoxTest, ABoxOpenedWhileOneIsOpenLeavesTheFirstWhole) {
    HWND parentWindow = MakeHostWindow(300, 200, WS_OVERLAPPED | WS_CAPTION);
    UiWindow parent;
    parent.Attach(parentWindow);
    ShowWindow(parentWindow, SW_SHOW);
    const int recordsBefore = WindowList().Count();
    for (bool closeFirstFromSecond : {false, true}) {
        NestedRun run;
        run.parent = parentWindow;
        run.closeFirstFromSecond = closeFirstFromSecond;
        g_nested = &run;
        SetTimer(nullptr, 0, 30, OpenSecond);
        const UINT_PTR rescue = SetTimer(nullptr, 0, 8000, Rescue);
        const int firstResult = ShowMessageBox(parentWindow, "第一个提示框", 4);
        KillTimer(nullptr, rescue);
        g_nested = nullptr;
        const char* name = closeFirstFromSecond ? "first closed while the second is open" : "one after the other";

        EXPECT_EQ(run.secondResult, kResultYes) << name;
        EXPECT_EQ(firstResult, closeFirstFromSecond ? kResultCancel : kResultNo) << name;
        ASSERT_NE(run.second.box, nullptr) << name;
        EXPECT_NE(run.second.box, run.firstBefore.box) << name;
        EXPECT_EQ(run.second.text, "第二个提示框，从计时器打开") << name;
        EXPECT_TRUE(run.parentDisabledInSecond) << name;
        if (closeFirstFromSecond) {
            EXPECT_TRUE(run.parentDisabledAfterFirstWent) << name;
        }
        if (!closeFirstFromSecond) {
            // The first box kept its own buttons and text.
            EXPECT_EQ(run.firstAfter.box, run.firstBefore.box) << name;
            EXPECT_EQ(run.firstAfter.button, run.firstBefore.button) << name;
            EXPECT_EQ(run.firstAfter.label, run.firstBefore.label) << name;
            EXPECT_EQ(run.firstAfter.text, "第一个提示框") << name;
        }
        EXPECT_FALSE(IsWindow(run.firstBefore.box)) << name;
        EXPECT_FALSE(IsWindow(run.second.box)) << name;
        EXPECT_TRUE(IsWindowEnabled(parentWindow)) << name;
        EXPECT_EQ(WindowList().Count(), recordsBefore) << name;
        EXPECT_EQ(OpenMessageBoxCount(), 0) << name;
    }
    // A later box is whole again.
    AnsiText later;
    RectF button{};
    EXPECT_EQ(RunBox([&](HWND box) {
                  later = MessageBoxTextLabel().Text();
                  button = MessageBoxButton(2).Bounds();
                  ClickButton(box, 2);
              },
              parentWindow, "之后的提示框", 4),
              kResultYes);
    EXPECT_EQ(later, "之后的提示框");
    EXPECT_EQ(button, (RectF{155, 115, 70, 24}));
    EXPECT_TRUE(IsWindowEnabled(parentWindow));
    DestroyWindow(parentWindow);
}

TEST_F(MessageBoxTest, ParentIsDisabledWhileOpenAndBorrowsItsSkin) {
    HWND parentWindow = MakeHostWindow(300, 200, WS_OVERLAPPED | WS_CAPTION);
    UiWindow parent;
    AttachOptions options;
    std::vector<std::uint32_t> pixels(16 * 16, 0xFF3366CCu);
    options.skinBytes = MakePng(16, 16, pixels);
    parent.Attach(parentWindow, options);
    ShowWindow(parentWindow, SW_SHOW);
    bool disabledWhileOpen = false;
    GpImage* borrowed = nullptr;
    RunBox([&](HWND box) {
            disabledWhileOpen = !IsWindowEnabled(parentWindow);
            borrowed = MessageBoxWindow().Skin().Handle();
            Key(box, VK_RETURN);
        },
        parentWindow, "借用皮肤", 0);
    EXPECT_TRUE(disabledWhileOpen);
    EXPECT_TRUE(IsWindowEnabled(parentWindow));
    EXPECT_NE(borrowed, nullptr);
    EXPECT_NE(borrowed, parent.Skin().Handle());  // a copy, not the parent's own

    // A parent that was disabled already stays disabled; an unskinned parent lends nothing.
    HWND plain = MakeHostWindow(200, 100, WS_POPUP);
    EnableWindow(plain, FALSE);
    GpImage* skin = reinterpret_cast<GpImage*>(1);
    RunBox([&](HWND box) {
            skin = MessageBoxWindow().Skin().Handle();
            Key(box, VK_RETURN);
        },
        plain, "无皮肤", 0);
    EXPECT_EQ(skin, nullptr);
    EXPECT_FALSE(IsWindowEnabled(plain));
    DestroyWindow(plain);
    DestroyWindow(parentWindow);
}

TEST_F(MessageBoxTest, FailedWindowReturnsCancelAtOnce) {
    EXPECT_EQ(ShowMessageBox(reinterpret_cast<HWND>(0x7FFF0000), "没有窗口", 4), kResultCancel);
}

TEST_F(MessageBoxTest, TheProgramsOwnQuitIsNotLost) {
    const int result = RunBox([](HWND) { PostQuitMessage(7); }, nullptr, "退出", 4);
    EXPECT_EQ(result, kResultCancel);
    EXPECT_EQ(OpenBox(), nullptr);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
    // The next box works as before.
    EXPECT_EQ(RunBox([](HWND box) { Key(box, VK_RETURN); }, nullptr, "再来一次", 4), kResultNo);
}
