#include "app/preview_window.h"

#include <shellapi.h>

#include <memory>

#include "app/skin_files.h"
#include "app/web_access.h"
#include "app/web_addresses.h"
#include "ui/fields.h"
#include "ui/ui_label.h"
#include "ui/ui_picture.h"
#include "ui/ui_window.h"

namespace skelvane {
namespace {

// The window's objects. They are made empty (picture, window, labels), so
// their order of making does not matter; their order of release does. The
// picture goes first and takes its own record and frame timer off the window;
// the window then detaches from its native window, which tells every control
// still on it (the labels) that it leaves, so the labels must outlive the
// window and go last. The page's texts are plain values.
struct PreviewOwners {
    std::unique_ptr<ui::UiPicture> picture = std::make_unique<ui::UiPicture>();
    std::unique_ptr<ui::UiWindow> window = std::make_unique<ui::UiWindow>();
    std::unique_ptr<std::array<ui::UiLabel, 3>> labels = std::make_unique<std::array<ui::UiLabel, 3>>();
    PreviewPage page;
    ~PreviewOwners() {
        picture.reset();
        window.reset();
        page = PreviewPage{};
        labels.reset();
    }
};

struct PreviewObjects {
    ui::UiWindow& window;
    ui::UiPicture& picture;
    std::array<ui::UiLabel, 3>& labels;
    PreviewPage& page;
};

std::unique_ptr<PreviewOwners> g_preview;
HWND g_previewWindow = nullptr;
HMENU g_resolutionMenu = nullptr;
SkinCursor g_cursor;

void ShellOpen(const AnsiText& address) {
    ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
ShellOpenFunction g_shellOpen = ShellOpen;

PreviewObjects Objects() {
    CreatePreviewWindowObjects();
    return {*g_preview->window, *g_preview->picture, *g_preview->labels, g_preview->page};
}

void DestroyResolutionMenu() {
    if (g_resolutionMenu) DestroyMenu(g_resolutionMenu);
    g_resolutionMenu = nullptr;
}

HMENU MakeResolutionMenu() {
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, kCmdPreviewDefault, " 默认");
    AppendMenuA(menu, MF_STRING, kCmdPreview600, "600*290");
    AppendMenuA(menu, MF_STRING, kCmdPreview800, "800*290");
    return menu;
}

ui::FieldValue OnPreviewMessage(HWND window, UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
    case WM_SETCURSOR:
        return g_cursor.OnSetCursor(lParam);
    case WM_DESTROY:
        if (window == g_previewWindow) {
            g_previewWindow = nullptr;
            DestroyResolutionMenu();
            g_cursor.Release();
        }
        return -1;
    default:
        return -1;
    }
}

rt::WindowTemplate MakeTemplate() {
    rt::WindowTemplate description;
    description.title = "";
    description.left = 50;
    description.top = 50;
    description.width = kPreviewWidth;
    description.height = kPreviewHeight;
    description.style = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX;
    description.visible = true;
    description.onCreated = OnPreviewWindowCreated;
    return description;
}

void PopUpResolutionMenu(HWND window) {
    if (!g_resolutionMenu) return;
    POINT at{};
    GetCursorPos(&at);
    SetForegroundWindow(window);
    const UINT command = static_cast<UINT>(TrackPopupMenu(
        g_resolutionMenu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, 0, window, nullptr));
    if (command) RunResolutionCommand(command);
}

void SetPreviewSize(UINT command, int width) {
    if (g_resolutionMenu) CheckMenuRadioItem(g_resolutionMenu, kCmdPreviewDefault, kCmdPreview800, command, MF_BYCOMMAND);
    if (!g_previewWindow) return;
    SetWindowPos(g_previewWindow, nullptr, 0, 0, width, kPreviewHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT rect{};
    GetWindowRect(g_previewWindow, &rect);
    PreviewPicture().Width(static_cast<int>(rect.right - rect.left) - kPreviewPictureMargin);
}

}  // namespace

const rt::WindowTemplate& PreviewWindowTemplate() {
    static const rt::WindowTemplate description = MakeTemplate();
    return description;
}

HWND OpenPreviewWindow() {
    // One window at a time: its objects are shared, so an open one goes first.
    if (g_previewWindow && IsWindow(g_previewWindow)) DestroyWindow(g_previewWindow);
    return rt::CreateFromTemplate(PreviewWindowTemplate());
}

ui::UiWindow& PreviewWindow() { return Objects().window; }
ui::UiPicture& PreviewPicture() { return Objects().picture; }
std::array<ui::UiLabel, 3>& PreviewLabels() { return Objects().labels; }
PreviewPage& CurrentPreviewPage() { return Objects().page; }
HMENU ResolutionMenu() { return g_resolutionMenu; }

void CreatePreviewWindowObjects() {
    if (!g_preview) g_preview = std::make_unique<PreviewOwners>();
}

void ReleasePreviewWindowObjects() {
    g_preview.reset();
    DestroyResolutionMenu();
    g_cursor.Release();
    ReleasePreviewInternet();
}

void OnPreviewWindowCreated(HWND window) {
    // One deadline for the whole opening (the page, the picture and their
    // redirects): the window answers again within it whatever the server does.
    const TickTime webDeadline = WebCallDeadlineFromNow();
    g_previewWindow = window;
    const PreviewObjects objects = Objects();
    ui::AttachOptions options;
    options.themeColor = 0x808080;
    options.captionFlags = ui::kCaptionClose | ui::kCaptionCustom1;
    options.stretch = true;
    options.fixedSize = 1;
    objects.window.Attach(window, options);
    objects.window.CaptionButtonOp(ui::kButtonClose, 2, reinterpret_cast<ui::FieldValue>("关闭"));
    objects.window.CaptionButtonOp(ui::kButtonCustom1, 2, reinterpret_cast<ui::FieldValue>("菜单"));
    objects.window.SetOnRightDown(OnPreviewRightButton);
    objects.window.SetOnMessage(OnPreviewMessage);
    objects.window.SetCloseAnimation(6);

    objects.page = ParsePreviewPage(WebAccessBefore(webDeadline, PreviewPageAddress()));

    ui::LabelOptions title;
    title.textColor = ui::ColorRefToArgb(0x0000FF);
    objects.labels[0].Create(window, "最新模型预览：", 42, 18, 100, 26, title);

    RECT rect{};
    GetWindowRect(window, &rect);
    const int width = static_cast<int>(rect.right - rect.left);
    const ByteSet picture = FetchPreviewPictureBefore(webDeadline, objects.page.pictureAddress);
    // Still, as the picture's defaults have it: an animated GIF shows its first
    // frame (one with zero delays would otherwise redraw a hundred times a second).
    objects.picture.Create(window, 45, 40, width - kPreviewPictureMargin, 200, picture);
    objects.picture.ToolTipText(AnsiText("单击右键即可进入下载地址，进行下载！"));

    ui::LabelOptions blue;
    blue.textColor = ui::ColorRefToArgb(0xFF0000);
    objects.labels[1].Create(window, objects.page.description, 55, 243, 300, 15, blue);
    objects.labels[2].Create(window, "下载地址：" + objects.page.downloadAddress, 45, 260, 300, 18, blue);

    DestroyResolutionMenu();
    g_resolutionMenu = MakeResolutionMenu();
    CheckMenuRadioItem(g_resolutionMenu, kCmdPreviewDefault, kCmdPreview800, kCmdPreviewDefault, MF_BYCOMMAND);

    FinishPreviewWindow(window);
}

void FinishPreviewWindow(HWND window) {
    g_cursor.Load();
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void OnPreviewRightButton(HWND host, int controlId, ui::UiControl*, int typeCode) {
    if (typeCode == 4 && controlId != 0 && controlId == PreviewPicture().Id()) {
        OpenDownloadAddress(CurrentPreviewPage().downloadAddress);
        return;
    }
    if (typeCode == 1 && PreviewWindow().CaptionButtonKind(controlId) == ui::kButtonCustom1) PopUpResolutionMenu(host);
}

void RunResolutionCommand(UINT command) {
    switch (command) {
    case kCmdPreviewDefault: SetPreviewSizeDefault(); break;
    case kCmdPreview600: SetPreviewSize600(); break;
    case kCmdPreview800: SetPreviewSize800(); break;
    default: break;
    }
}

void SetPreviewSizeDefault() { SetPreviewSize(kCmdPreviewDefault, kPreviewWidth); }
void SetPreviewSize600() { SetPreviewSize(kCmdPreview600, 600); }
void SetPreviewSize800() { SetPreviewSize(kCmdPreview800, 800); }

bool OpenDownloadAddress(const AnsiText& address) {
    // Only web pages: the shell would also run programs and open files.
    if (!IsOpenableWebAddress(address)) return false;
    g_shellOpen(address);
    return true;
}

void SetShellOpenFunction(ShellOpenFunction open) { g_shellOpen = open ? open : ShellOpen; }

}  // namespace skelvane
