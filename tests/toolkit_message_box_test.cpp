// The skinned message box, driven from a timer inside its own modal loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/host_window.h"
#include "tests/support/own_message_box.h"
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

HWND OpenBox() { return OwnVisibleMessageBox(); }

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

// ---- Many boxes in a row, each closed by Esc at another moment ------------------------------------

namespace {

// Another process on the same Wine server that answers each new box of this
// one with a box of its own, shown over it and closed by Esc from its own
// timer: each of its boxes then stays above this process's box in the
// desktop's window list, hidden, for about two seconds while it goes.
constexpr char kPartnerVariable[] = "SKV_BOX_PARTNER";

// Set by the partner when the other process is to stop; named after the partner.
std::string StopAnsweringEventName(DWORD partnerId) { return "Skv_StopAnsweringBoxes_" + std::to_string(partnerId); }

VOID CALLBACK EscOwnBox(HWND, UINT, UINT_PTR id, DWORD) {
    HWND box = OwnVisibleMessageBox();
    if (!box) return;
    KillTimer(nullptr, id);
    PostMessageA(box, WM_KEYDOWN, VK_ESCAPE, 0);
}

// The first visible skinned box of process `processId` other than `known`.
HWND NewBoxOfProcess(DWORD processId, HWND known) {
    struct Search {
        DWORD processId;
        HWND known, found;
    } search{processId, known, nullptr};
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            DWORD pid = 0;
            GetWindowThreadProcessId(window, &pid);
            char name[64] = {};
            GetClassNameA(window, name, sizeof name);
            if (pid != s->processId || window == s->known || !IsWindowVisible(window) ||
                std::strcmp(name, kMessageBoxClass) != 0)
                return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

SKV_CHILD_SCENARIO(AnswerEachBoxWithABox) {
    char partner[32] = {};
    if (!GetEnvironmentVariableA(kPartnerVariable, partner, sizeof partner)) return 1;
    const DWORD partnerId = static_cast<DWORD>(std::strtoul(partner, nullptr, 10));
    HANDLE stop = OpenEventA(SYNCHRONIZE, FALSE, StopAnsweringEventName(partnerId).c_str());
    if (!stop) return 2;
    ToolkitStart();
    HWND answered = nullptr;
    int shown = 0;
    const ULONGLONG start = GetTickCount64();
    while (WaitForSingleObject(stop, 0) == WAIT_TIMEOUT && GetTickCount64() - start < 120000) {
        HWND box = NewBoxOfProcess(partnerId, answered);
        if (!box) {
            Sleep(1);
            continue;
        }
        answered = box;
        SetTimer(nullptr, 0, 20, EscOwnBox);
        ShowMessageBox(nullptr, "另一个进程的提示框", 0);
        ++shown;
    }
    CloseHandle(stop);
    return 100 + shown;  // 100 and up: the boxes it showed
}

// How a case closes its box; the timer ones wait until the box can be seen.
enum class EscWay {
    kBeforeShown,        // posted while the box is made, before it is shown
    kFromAnotherThread,  // posted from another thread the moment the box window exists
    kPosted,
    kSent,               // key down and up sent while the timer runs
    kCloseButton,
    kPostedThenNextBox,  // and the next box opens while this one is closing
};

struct EscCase {
    const char* name;
    EscWay way;
    UINT delayMs;
};

// Kept from a thread of its own while the boxes run: a box still open after
// ten seconds is a stall (it is closed so the test ends), and a parent held
// disabled while none of the thread's boxes can be seen is a box that is modal
// unseen.
struct BoxWatch {
    HWND parent = nullptr;
    DWORD boxThread = 0;
    const EscCase* cases = nullptr;
    std::atomic<int> caseIndex{-1};
    std::atomic<ULONGLONG> caseStart{0};
    std::atomic<bool> done{false};
    std::mutex lock;
    std::vector<std::string> findings;

    void Note(int at, const std::string& what) {
        const std::lock_guard<std::mutex> hold(lock);
        findings.push_back(std::string(cases[at].name) + ": " + what);
    }
};

void KeepWatch(BoxWatch& watch) {
    constexpr ULONGLONG kStallMs = 10000, kUnseenMs = 500, kRescueAgainMs = 5000;
    int noted = -1;
    ULONGLONG unseenSince = 0, lastRescue = 0;
    bool unseenNoted = false;
    while (!watch.done) {
        Sleep(10);
        const int at = watch.caseIndex;
        if (at < 0) continue;
        // The start first: read after it, the time is never earlier.
        const ULONGLONG caseStart = watch.caseStart;
        const ULONGLONG now = GetTickCount64();
        const std::vector<HWND> boxes = MessageBoxesOfThread(watch.boxThread);
        const bool seen = std::any_of(boxes.begin(), boxes.end(), [](HWND box) { return IsWindowVisible(box) != 0; });
        if (!IsWindowEnabled(watch.parent) && !seen) {
            if (unseenSince == 0) unseenSince = now;
            if (!unseenNoted && now - unseenSince > kUnseenMs) {
                unseenNoted = true;
                watch.Note(at, "the parent stayed disabled with no box to see");
            }
        } else {
            unseenSince = 0;
            unseenNoted = false;
        }
        if (now - caseStart > kStallMs && now - lastRescue > kRescueAgainMs) {
            if (noted != at) {
                noted = at;
                watch.Note(at, std::string("a box still open after 10 s, ") + (seen ? "shown" : "hidden"));
            }
            lastRescue = now;
            for (HWND box : boxes) PostMessageA(box, WM_CLOSE, 0, 0);
        }
    }
}

const EscCase* g_escCase = nullptr;
HWND g_escParent = nullptr;
bool g_nextBoxOpened = false;
int g_nextBoxResult = -1;

VOID CALLBACK EscWhenSeen(HWND, UINT, UINT_PTR id, DWORD) {
    HWND box = OwnVisibleMessageBox();
    if (!box) return;
    KillTimer(nullptr, id);
    switch (g_escCase->way) {
    case EscWay::kSent: Key(box, VK_ESCAPE); break;
    case EscWay::kCloseButton: LeftClickCentre(box, MessageBoxWindow().CaptionButtons()[0]->Bounds()); break;
    default: PostMessageA(box, WM_KEYDOWN, VK_ESCAPE, 0); break;
    }
    if (g_escCase->way == EscWay::kPostedThenNextBox && !g_nextBoxOpened) {
        g_nextBoxOpened = true;
        SetTimer(nullptr, 0, g_escCase->delayMs, EscWhenSeen);
        g_nextBoxResult = ShowMessageBox(g_escParent, "下一个提示框", 0);
    }
}

void PostEscBeforeShown(HWND box, int, int) { PostMessageA(box, WM_KEYDOWN, VK_ESCAPE, 0); }

// Posts Esc to the first box window of `thread` as soon as there is one, shown or not.
std::thread EscFromAnotherThread(DWORD thread) {
    return std::thread([thread] {
        const ULONGLONG start = GetTickCount64();
        while (GetTickCount64() - start < 5000) {
            const std::vector<HWND> boxes = MessageBoxesOfThread(thread);
            if (!boxes.empty()) {
                PostMessageA(boxes.front(), WM_KEYDOWN, VK_ESCAPE, 0);
                return;
            }
            Sleep(1);
        }
    });
}

// A parent made as the main window is: a skin picture, caption buttons, fixed
// size and the wipe that plays when it closes.
void AttachLikeTheMainWindow(UiWindow& host, HWND window) {
    AttachOptions options;
    options.skinBytes = MakePng(698, 420, std::vector<std::uint32_t>(698 * 420, 0xFF3399CCu));
    options.captionFlags = 0x77;
    options.stretch = true;
    options.fixedSize = 1;
    host.Attach(window, options);
    host.SetCloseAnimation(6);
}

}  // namespace

TEST_F(MessageBoxTest, BoxesInARowClosedByEscNeverStayOpenUnseen) {
    // Each box costs about two seconds under Xvfb (its window is destroyed), so
    // the cases are one box each, the next-box case two.
    const EscCase cases[] = {
        {"Esc before the box is shown", EscWay::kBeforeShown, 0},
        {"Esc from another thread as the window appears", EscWay::kFromAnotherThread, 0},
        {"Esc posted after 1 ms", EscWay::kPosted, 1},
        {"Esc posted after 10 ms", EscWay::kPosted, 10},
        {"Esc sent after 30 ms", EscWay::kSent, 30},
        {"Esc posted after 60 ms", EscWay::kPosted, 60},
        {"Esc posted after 150 ms", EscWay::kPosted, 150},
        {"close button after 30 ms", EscWay::kCloseButton, 30},
        {"Esc after 15 ms, the next box opened while it closes", EscWay::kPostedThenNextBox, 15},
    };
    HWND parentWindow = MakeHostWindow(698, 420, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 50, 50);
    UiWindow parent;
    AttachLikeTheMainWindow(parent, parentWindow);
    ShowWindow(parentWindow, SW_SHOW);
    g_escParent = parentWindow;
    // The boxes here run while another process's boxes come and go over them.
    SetEnvironmentVariableA(kPartnerVariable, std::to_string(GetCurrentProcessId()).c_str());
    HANDLE stop = CreateEventA(nullptr, TRUE, FALSE, StopAnsweringEventName(GetCurrentProcessId()).c_str());
    ASSERT_NE(stop, nullptr);

    BoxWatch watch;
    watch.parent = parentWindow;
    watch.boxThread = GetCurrentThreadId();
    watch.cases = cases;
    std::thread watcher([&watch] { KeepWatch(watch); });
    bool ran = false;
    const ChildRun other = RunChild("AnswerEachBoxWithABox", [&](const PROCESS_INFORMATION&) {
        ran = true;
        for (size_t i = 0; i < std::size(cases); ++i) {
            const EscCase& c = cases[i];
            g_escCase = &c;
            g_nextBoxOpened = false;
            g_nextBoxResult = -1;
            watch.caseStart = GetTickCount64();
            watch.caseIndex = static_cast<int>(i);
            std::thread early;
            if (c.way == EscWay::kFromAnotherThread) early = EscFromAnotherThread(GetCurrentThreadId());
            if (c.way != EscWay::kBeforeShown && c.way != EscWay::kFromAnotherThread)
                SetTimer(nullptr, 0, c.delayMs, EscWhenSeen);
            const int result = ShowMessageBox(parentWindow, "第 " + std::to_string(i + 1) + " 个提示框", 0, "提示：", 0,
                                              c.way == EscWay::kBeforeShown ? PostEscBeforeShown : nullptr);
            if (early.joinable()) early.join();
            EXPECT_EQ(result, kResultCancel) << c.name;
            if (c.way == EscWay::kPostedThenNextBox) {
                EXPECT_EQ(g_nextBoxResult, kResultCancel) << c.name;
            }
            EXPECT_TRUE(IsWindowEnabled(parentWindow)) << c.name;
            EXPECT_EQ(OpenMessageBoxCount(), 0) << c.name;
            EXPECT_TRUE(MessageBoxesOfThread(GetCurrentThreadId()).empty()) << c.name;
        }
        SetEvent(stop);
    });
    SetEnvironmentVariableA(kPartnerVariable, nullptr);
    CloseHandle(stop);
    watch.done = true;
    watcher.join();
    ASSERT_TRUE(ran) << "the other process did not start";
    EXPECT_FALSE(other.timedOut);
    EXPECT_GT(other.exitCode, 100u) << "the other process showed no box over these";
    for (const std::string& finding : watch.findings) ADD_FAILURE() << finding;
    DestroyWindow(parentWindow);
}
