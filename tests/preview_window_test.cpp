// The model preview window: its page from a local server, its picture, the
// download action that opens only web addresses, and its widths.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/preview_window.h"
#include "app/web_access.h"
#include "app/web_addresses.h"
#include "tests/support/dib_surface.h"
#include "tests/support/host_window.h"
#include "tests/support/local_http_server.h"
#include "tests/support/opened_menu.h"
#include "tests/support/pointer.h"
#include "tests/support/test_images.h"
#include "tests/support/toolkit_suite.h"
#include "tests/support/web_exchanges.h"
#include "ui/caption_button.h"
#include "ui/timers.h"
#include "ui/toolkit_start.h"
#include "ui/ui_label.h"
#include "ui/ui_picture.h"
#include "ui/ui_window.h"

using namespace skelvane;
using testing_support::HttpAnswer;
using testing_support::HttpRequest;
using testing_support::LocalHttpServer;

TEST(PreviewPageFields, BetweenTheirMarkers) {
    struct Case {
        const char* name;
        std::string body;
        PreviewPage expected;
    };
    const Case cases[] = {
        {"all three, markers in any case",
         "<p>MABEL http://a/p.png dorrin</p><p>Selwick新的披风Perrow</p>TansyHttp://b/dl Lomrala",
         {"", " http://a/p.png ", "新的披风", "Http://b/dl "}},
        {"picture only", "Mabelhttp://a/p.pngDorrin", {"", "http://a/p.png", "", ""}},
        {"first left marker counts", "Tansy1LomralaTansy2Lomrala", {"", "", "", "1"}},
        {"no markers", "nothing here", {"", "", "", ""}},
        {"stops at the first zero byte", std::string("Selwickab\0cdPerrow", 18), {"", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PreviewPage page = ParsePreviewPage(ByteSet(c.body.begin(), c.body.end()));
        EXPECT_EQ(page.pageText, c.body.substr(0, c.body.find('\0')));
        EXPECT_EQ(page.pictureAddress, c.expected.pictureAddress);
        EXPECT_EQ(page.description, c.expected.description);
        EXPECT_EQ(page.downloadAddress, c.expected.downloadAddress);
    }
}

TEST(DownloadAddress, OnlyWebAddressesWithAHost) {
    const struct {
        const char* address;
        bool openable;
    } cases[] = {
        {"http://pan.example/s/1abc", true},
        {"HTTPS://pan.example", true},
        {"https://127.0.0.1:8080/get?x=1", true},
        {"http://host.example/mail@box?to=a@b#c@d", true},  // "@" past the authority
        // A user part: refused rather than read, so that no two readers see two hosts.
        {"http://user@host.example/", false},
        {"http://user:pass@host.example/", false},
        {"http://127.0.0.1:8080@cdn.example/pic.png", false},
        {"https://a@b@host.example", false},
        {"", false},
        {"file:///C:/Windows/System32/calc.exe", false},
        {"file://server/share/x.exe", false},
        {"cmd /c calc", false},
        {"cmd.exe", false},
        {"C:\\Windows\\notepad.exe", false},
        {"javascript:alert(1)", false},
        {"ftp://host/file", false},
        {"http://", false},
        {"https:///path", false},
        {"http://:80/", false},
        {"http://user@/", false},
        {" http://host/", false},
        {"http://host/a b", false},
        {"http://host/\r\ncmd", false},
        {"httpx://host/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(IsOpenableWebAddress(c.address), c.openable);
    }
}

namespace {

std::vector<std::string> g_opened;
void RecordOpen(const AnsiText& address) { g_opened.push_back(address); }

std::string Body(const testing_support::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

class PreviewTest : public testing_support::ToolkitSuite {
protected:
    void SetUp() override {
        // A worker an earlier test gave up on ends once that test's server went.
        ASSERT_TRUE(testing_support::NoWebExchangeRunsWithin(15000));
        g_opened.clear();
        SetShellOpenFunction(RecordOpen);
        const std::vector<std::uint32_t> red(40 * 30, 0xFFFF0000u);
        png_ = Body(testing_support::MakePng(40, 30, red));
        // Two frames without delays: played, they would follow each other at the timer's minimum.
        gif_ = Body(testing_support::MakeGif(4, 4, {{0, std::vector<unsigned char>(16, 1)},
                                                    {0, std::vector<unsigned char>(16, 2)}}));
        SetEnvironmentVariableA(kWebBaseVariable, server_.Base().c_str());
    }
    void TearDown() override {
        SetWebCallDeadlineMs(0);
        SetEnvironmentVariableA(kWebBaseVariable, nullptr);
        SetShellOpenFunction(nullptr);
        if (window_ && IsWindow(window_)) DestroyWindow(window_);
    }

    std::string Page(const std::string& picture, const std::string& download) {
        return "<html>Mabel" + picture + "Dorrin<br>Selwick新款武器外观Perrow<br>Tansy" + download + "Lomrala</html>";
    }

    HWND Open(const std::string& page) {
        page_ = page;
        window_ = OpenPreviewWindow();
        return window_;
    }

    // Lets go of the fetches given up at their deadline and waits until their workers ended.
    void EndStuckFetches() {
        server_.EndOpenConnections();
        ASSERT_TRUE(testing_support::NoWebExchangeRunsWithin(15000));
    }

    // A right press on the middle of a control, through the window's own dispatch.
    void RightClick(ui::UiControl& control) {
        testing_support::RightClick(window_, control.Left() + control.Width() / 2,
                                    control.Top() + control.Height() / 2);
    }

    std::string png_, gif_, page_;
    // How the page comes: whole, or its last pageSlowBytes_ bytes pageByteMs_ apart.
    int pageByteMs_ = 0;
    std::size_t pageSlowBytes_ = 0;
    HWND window_ = nullptr;
    LocalHttpServer server_{[this](const HttpRequest& request) {
        if (request.path == kPreviewPagePath) {
            const std::string answer = HttpAnswer("200 OK", page_);
            if (pageByteMs_ == 0) return answer;
            return LocalHttpServer::Dribbled(answer, pageByteMs_, answer.size() - std::min(pageSlowBytes_, answer.size()));
        }
        if (request.path == "/pic.png") return HttpAnswer("200 OK", png_, "Content-Type: image/png\r\n");
        if (request.path == "/anim.gif") return HttpAnswer("200 OK", gif_, "Content-Type: image/gif\r\n");
        if (request.path == "/huge.png")
            return HttpAnswer("200 OK", png_ + std::string(kMaxPreviewPictureBytes, 'x'));
        if (request.path == "/moved.png") return HttpAnswer("302 Found", "", "Location: /moved.png\r\n");
        if (request.path == "/hop.png")
            return HttpAnswer("302 Found", "", "Location: " + server_.Base() + "/relhop.png\r\n");
        if (request.path == "/relhop.png") return HttpAnswer("301 Moved Permanently", "", "Location: /pic.png\r\n");
        if (request.path == "/elsewhere.png")
            return HttpAnswer("302 Found", "", "Location: file:///C:/Windows/win.ini\r\n");
        // One byte every 300 ms: the headers take 15 s, a picture's body 30 s more.
        if (request.path == "/slow-headers.png") return LocalHttpServer::Dribbled(HttpAnswer("200 OK", png_), 300);
        if (request.path == "/slow-body.png") {
            const std::string answer = HttpAnswer("200 OK", png_);
            return LocalHttpServer::Dribbled(answer, 300, answer.size() - png_.size());
        }
        if (request.path == "/silent.png") return LocalHttpServer::kHoldSilently;
        if (request.path.rfind("/damaged/", 0) == 0) {
            const auto damaged = testing_support::DamagedGifs();
            return HttpAnswer("200 OK", Body(damaged.at(std::stoul(request.path.substr(9))).bytes),
                              "Content-Type: image/gif\r\n");
        }
        return HttpAnswer("404 Not Found", "none");
    }};
};

}  // namespace

TEST_F(PreviewTest, FieldsFromTheServerAndAStillPicture) {
    ASSERT_TRUE(server_.Ok());
    const std::string download = server_.Base() + "/get";
    ASSERT_NE(Open(Page(server_.Base() + "/pic.png", download)), nullptr);
    const PreviewPage& page = CurrentPreviewPage();
    EXPECT_EQ(page.pictureAddress, server_.Base() + "/pic.png");
    EXPECT_EQ(page.description, "新款武器外观");
    EXPECT_EQ(page.downloadAddress, download);
    EXPECT_EQ(PreviewLabels()[0].Text(), "最新模型预览：");
    EXPECT_EQ(PreviewLabels()[1].Text(), "新款武器外观");
    EXPECT_EQ(PreviewLabels()[2].Text(), "下载地址：" + download);
    EXPECT_EQ(server_.CountPath("/pic.png"), 1);
    // One frame: shown, still, no timer.
    EXPECT_EQ(PreviewPicture().Image().Width(), 40);
    EXPECT_EQ(PreviewPicture().Image().FrameCount(), 1);
    EXPECT_FALSE(PreviewPicture().Animate());
    EXPECT_EQ(PreviewPicture().ToolTipText(), "单击右键即可进入下载地址，进行下载！");
    EXPECT_EQ(PreviewPicture().Left(), 45);
    EXPECT_EQ(PreviewPicture().Width(), 299);
    EXPECT_TRUE(GetWindowLongPtrA(window_, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(ui::HostOf(window_), &PreviewWindow());
    EXPECT_EQ(PreviewWindow().CaptionButtons().size(), 2u);

    // A right press on the picture opens the download address; on a label nothing.
    RightClick(PreviewLabels()[1]);
    EXPECT_TRUE(g_opened.empty());
    RightClick(PreviewPicture());
    ASSERT_EQ(g_opened.size(), 1u);
    EXPECT_EQ(g_opened[0], download);
}

TEST_F(PreviewTest, AnimatedPictureStaysStill) {
    ASSERT_NE(Open(Page(server_.Base() + "/anim.gif", "")), nullptr);
    EXPECT_EQ(PreviewPicture().FrameCount(), 2);
    EXPECT_FALSE(PreviewPicture().Animate());
    // Half a second of the window's messages: a still picture asks for at most
    // a tick or two of its frame timer, a playing one for one every 10 ms.
    const int windowIndex = PreviewWindow().Index();
    const UINT_PTR frameTimer = ui::ControlTimerId(windowIndex, ui::ControlIndexOf(windowIndex, PreviewPicture().Id()));
    int ticks = 0;
    const ULONGLONG end = GetTickCount64() + 500;
    while (GetTickCount64() < end) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_TIMER && msg.hwnd == window_ && msg.wParam == frameTimer) ++ticks;
            DispatchMessageA(&msg);
        }
        Sleep(5);
    }
    EXPECT_LE(ticks, 3);
}

TEST_F(PreviewTest, DamagedPicturesShowNoPicture) {
    const auto damaged = testing_support::DamagedGifs();
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(damaged[i].name);
        ASSERT_NE(Open(Page(server_.Base() + "/damaged/" + std::to_string(i), "")), nullptr);
        EXPECT_EQ(server_.CountPath("/damaged/" + std::to_string(i)), 1);
        EXPECT_TRUE(IsWindowVisible(window_));
        EXPECT_EQ(PreviewPicture().Image().Handle(), nullptr);
        EXPECT_EQ(PreviewPicture().FrameCount(), 0);
        EXPECT_EQ(PreviewPicture().Width(), 299);
    }
}

TEST_F(PreviewTest, TitleInRedAndTheCaptionMenuButtonOpensTheResolutionMenu) {
    ASSERT_NE(Open(Page("", "")), nullptr);
    // The title's letters on the window's work surface are red.
    ui::UiLabel& title = PreviewLabels()[0];
    int red = 0, blue = 0;
    for (int y = title.Top(); y < title.Top() + title.Height(); ++y)
        for (int x = title.Left(); x < title.Left() + title.Width(); ++x) {
            const auto c = testing_support::WorkPixel(PreviewWindow(), x, y);
            red += testing_support::RedOf(c) > testing_support::GreenOf(c) + 80 &&
                   testing_support::RedOf(c) > testing_support::BlueOf(c) + 80;
            blue += testing_support::BlueOf(c) > testing_support::RedOf(c) + 80;
        }
    EXPECT_GT(red, 20);
    EXPECT_EQ(blue, 0);

    // A right press on the custom caption button pops up the resolution menu;
    // one on the close button does not.
    ui::UiControl* menuButton = nullptr;
    ui::UiControl* closeButton = nullptr;
    for (const auto& button : PreviewWindow().CaptionButtons()) {
        if (button->Kind() == ui::kButtonCustom1) menuButton = button.get();
        if (button->Kind() == ui::kButtonClose) closeButton = button.get();
    }
    ASSERT_NE(menuButton, nullptr);
    ASSERT_NE(closeButton, nullptr);
    const struct {
        ui::UiControl* button;
        HMENU expected;
    } presses[] = {{closeButton, nullptr}, {menuButton, ResolutionMenu()}};
    for (const auto& press : presses) {
        const testing_support::OpenedMenu opened = testing_support::MenuOpenedBy([&] {
            RightClick(*press.button);
            // A menu that did not open leaves the timer to find nothing for a moment.
            for (int i = 0; i < 6 && !testing_support::LastOpenedMenu().menu; ++i) {
                MSG msg;
                while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
                Sleep(20);
            }
        });
        EXPECT_EQ(opened.menu, press.expected);
        ASSERT_TRUE(IsWindow(window_));
    }
    EXPECT_TRUE(g_opened.empty());
}

TEST_F(PreviewTest, DownloadAddressesThatAreNotWebPagesAreRefused) {
    for (const char* download : {"file:///C:/Windows/System32/calc.exe", "cmd /c calc", "cmd.exe", "http://"}) {
        SCOPED_TRACE(download);
        g_opened.clear();
        ASSERT_NE(Open(Page("", download)), nullptr);
        EXPECT_EQ(CurrentPreviewPage().downloadAddress, download);
        RightClick(PreviewPicture());
        EXPECT_TRUE(g_opened.empty());
        EXPECT_FALSE(OpenDownloadAddress(download));
    }
}

TEST_F(PreviewTest, PictureBytesAreCappedAndOnlyWebAddressesFetched) {
    EXPECT_EQ(FetchPreviewPicture(server_.Base() + "/pic.png").size(), png_.size());
    EXPECT_TRUE(FetchPreviewPicture(server_.Base() + "/huge.png").empty());
    EXPECT_TRUE(FetchPreviewPicture(server_.Base() + "/missing.png").empty());
    EXPECT_TRUE(FetchPreviewPicture("").empty());
    EXPECT_TRUE(FetchPreviewPicture("file:///C:/Windows/win.ini").empty());
    // A user part in the authority: read one way or another, these name the test server.
    const std::string hostAndPort = server_.Base().substr(7);  // after "http://"
    for (const std::string& address :
         {"http://" + hostAndPort + "@cdn.example/pic.png", "http://user@" + hostAndPort + "/pic.png"})
        EXPECT_TRUE(FetchPreviewPicture(address).empty()) << address;
    EXPECT_EQ(server_.CountPath("/pic.png"), 1);  // the first fetch alone
}

TEST_F(PreviewTest, PictureFollowsRedirectsToWebAddressesOnly) {
    const struct {
        const char* path;
        bool picture;
        int requests;  // of the path itself
    } cases[] = {
        {"/hop.png", true, 1},         // 302 to an absolute address, then 301 to a relative one
        {"/moved.png", false, 6},      // a loop: the request and five redirects
        {"/elsewhere.png", false, 1},  // to a file: not followed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const int pictures = server_.CountPath("/pic.png");
        const std::size_t requests = server_.Requests().size();
        const ByteSet bytes = FetchPreviewPicture(server_.Base() + c.path);
        EXPECT_EQ(Body(bytes), c.picture ? png_ : "");
        EXPECT_EQ(server_.CountPath(c.path), c.requests);
        EXPECT_EQ(server_.CountPath("/pic.png") - pictures, c.picture ? 1 : 0);
        if (!c.picture) {
            EXPECT_EQ(server_.Requests().size() - requests, static_cast<std::size_t>(c.requests));
        }
    }
    // Shown in the window as well.
    ASSERT_NE(Open(Page(server_.Base() + "/hop.png", "")), nullptr);
    EXPECT_EQ(PreviewPicture().Image().Width(), 40);
}

TEST_F(PreviewTest, PictureFetchEndsAtTheDeadline) {
    SetWebCallDeadlineMs(2000);
    for (const char* path : {"/slow-headers.png", "/slow-body.png"}) {
        SCOPED_TRACE(path);
        const ULONGLONG started = GetTickCount64();
        EXPECT_TRUE(FetchPreviewPicture(server_.Base() + path).empty());
        const ULONGLONG took = GetTickCount64() - started;
        EXPECT_GE(took, 1900ull);
        EXPECT_LT(took, 3500ull);
        EndStuckFetches();
    }
    // A server that says nothing: the request's own receive time-out (10 s)
    // ends it before the full deadline of 20 s.
    SetWebCallDeadlineMs(0);
    const ULONGLONG started = GetTickCount64();
    EXPECT_TRUE(FetchPreviewPicture(server_.Base() + "/silent.png").empty());
    EXPECT_LT(GetTickCount64() - started, 15000ull);
}

TEST_F(PreviewTest, OneDeadlineForTheWholeOpening) {
    SetWebCallDeadlineMs(4000);
    const std::string slowPicture = server_.Base() + "/slow-headers.png";
    const struct {
        const char* name;
        int pageByteMs;
        std::size_t pageSlowBytes;
        bool pageArrives;
    } cases[] = {
        // The page's last 30 bytes 100 ms apart (3 s), then a picture whose
        // headers alone would take 15 s: the picture gets what is left. With a
        // deadline of its own the opening would take 7 s.
        {"slow page, trickling picture", 100, 30, true},
        // A page that would take a minute: no time is left for a picture.
        {"trickling page", 300, 100000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pageByteMs_ = c.pageByteMs;
        pageSlowBytes_ = c.pageSlowBytes;
        const int pictureRequests = server_.CountPath("/slow-headers.png");
        const ULONGLONG started = GetTickCount64();
        ASSERT_NE(Open(Page(slowPicture, "")), nullptr);
        const ULONGLONG took = GetTickCount64() - started;
        // The deadline and what making the window takes besides (loaded
        // machines are slow), well short of the 7 s of two deadlines.
        EXPECT_LT(took, 6000ull);
        EXPECT_GE(took, 3900ull);
        EXPECT_TRUE(IsWindowVisible(window_));
        EXPECT_EQ(PreviewLabels()[1].Text(), c.pageArrives ? "新款武器外观" : "");
        EXPECT_EQ(server_.CountPath("/slow-headers.png") - pictureRequests, c.pageArrives ? 1 : 0);
        EXPECT_EQ(PreviewPicture().Image().Handle(), nullptr);
        DestroyWindow(window_);
        EndStuckFetches();
    }
}

TEST_F(PreviewTest, NoPageStillOpensEmpty) {
    SetEnvironmentVariableA(kWebBaseVariable, "http://127.0.0.1:1");
    ASSERT_NE(Open(""), nullptr);
    EXPECT_TRUE(IsWindowVisible(window_));
    EXPECT_EQ(PreviewPicture().Image().Handle(), nullptr);
    EXPECT_EQ(PreviewLabels()[1].Text(), "");
    EXPECT_EQ(PreviewLabels()[2].Text(), "下载地址：");
    RightClick(PreviewPicture());
    EXPECT_TRUE(g_opened.empty());
}

TEST_F(PreviewTest, ResolutionMenuWidths) {
    ASSERT_NE(Open(Page(server_.Base() + "/pic.png", "")), nullptr);
    HMENU menu = ResolutionMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(GetMenuItemCount(menu), 3);
    char text[32];
    const char* captions[] = {" 默认", "600*290", "800*290"};
    for (int i = 0; i < 3; ++i) {
        GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, captions[i]);
    }
    auto checked = [menu] {
        std::string marks;
        for (int i = 0; i < 3; ++i) marks += (GetMenuState(menu, i, MF_BYPOSITION) & MF_CHECKED) ? '1' : '0';
        return marks;
    };
    EXPECT_EQ(checked(), "100");
    const struct {
        UINT command;
        int width;
        const char* marks;
    } steps[] = {{kCmdPreview800, 800, "001"}, {kCmdPreview600, 600, "010"}, {kCmdPreviewDefault, 394, "100"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.width);
        RunResolutionCommand(step.command);
        RECT rect{};
        GetWindowRect(window_, &rect);
        EXPECT_EQ(rect.right - rect.left, step.width);
        EXPECT_EQ(rect.bottom - rect.top, 290);
        EXPECT_EQ(PreviewPicture().Width(), step.width - 95);
        EXPECT_EQ(PreviewPicture().Height(), 200);
        EXPECT_EQ(checked(), step.marks);
    }
}
