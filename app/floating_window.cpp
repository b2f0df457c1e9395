#include "app/floating_window.h"

#include <algorithm>
#include <memory>

#include "app/preview_window.h"
#include "app/program_entry.h"
#include "app/skin_files.h"
#include "app/start_window.h"
#include "ui/draw.h"
#include "ui/ui_image.h"
#include "ui/ui_window.h"

namespace skelvane {
namespace {

std::unique_ptr<ui::UiWindow> g_floating;
SkinCursor g_cursor;

ui::FieldValue OnFloatingMessage(HWND window, UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
    case WM_SETCURSOR:
        return g_cursor.OnSetCursor(lParam);
    case WM_RBUTTONDOWN:
        OnFloatingRightButton(window);
        return 0;
    case WM_DESTROY:
        g_cursor.Release();
        return -1;
    default:
        return -1;
    }
}

rt::WindowTemplate MakeTemplate() {
    rt::WindowTemplate description;
    description.title = "Velmora";
    description.left = 50;
    description.top = 50;
    description.width = kFloatingWidth;
    description.height = kFloatingHeight;
    description.style = WS_POPUP | WS_SYSMENU;
    description.visible = true;
    description.onCreated = OnFloatingWindowCreated;
    return description;
}

// Without its picture the window draws itself: a rounded box in the theme
// colour with a darker border, shaped by a window region of the same outline.
constexpr float kPlainBoxCorner = 12.0f;
constexpr float kPlainBoxBorder = 2.0f;

ui::ArgbColor Opaque(COLORREF color) {
    return 0xFF000000u | static_cast<ui::ArgbColor>(GetRValue(color)) << 16 |
           static_cast<ui::ArgbColor>(GetGValue(color)) << 8 | GetBValue(color);
}

COLORREF Darker(COLORREF color) { return RGB(GetRValue(color) / 2, GetGValue(color) / 2, GetBValue(color) / 2); }

void PaintPlainBox(HWND, ui::GpGraphics* graphics, HDC, int width, int height) {
    const COLORREF theme = FloatingWindow().ThemeColor();
    const ui::RectF whole{0, 0, static_cast<float>(width), static_cast<float>(height)};
    // Under the region's corners too, so that no black shows along its steps.
    ui::FillRectSolid(graphics, whole, Opaque(theme));
    ui::DrawRoundRect(graphics, ui::Inset(whole, kPlainBoxBorder / 2), kPlainBoxCorner, Opaque(theme),
                      Opaque(Darker(theme)), kPlainBoxBorder);
}

void ShowAsPlainBox(HWND window) {
    FloatingWindow().SetOnPaintBackground(PaintPlainBox);
    FloatingWindow().Redraw();
    RECT rect{};
    GetWindowRect(window, &rect);
    const int corner = static_cast<int>(kPlainBoxCorner);
    // The window owns the region once it is set.
    if (HRGN region = CreateRoundRectRgn(0, 0, rect.right - rect.left + 1, rect.bottom - rect.top + 1, corner, corner))
        SetWindowRgn(window, region, TRUE);
}

// True when the bytes are a picture GDI+ can decode with enough pressable
// pixels where the window shows it: drawn at its natural size from the top
// left corner, so only the part inside the client area counts.
bool Pressable(const ByteSet& bytes, HWND window) {
    if (bytes.empty()) return false;
    ui::UiImage probe;
    if (probe.LoadFromBytes(bytes) == nullptr) return false;
    RECT client{};
    GetClientRect(window, &client);
    const int width = std::min<int>(probe.Width(), client.right);
    const int height = std::min<int>(probe.Height(), client.bottom);
    int pressable = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (static_cast<int>(probe.Pixel(x, y) >> 24) < kMinPressableAlpha) continue;
            if (++pressable >= kMinPressablePixels) return true;
        }
    }
    return false;
}

}  // namespace

const rt::WindowTemplate& FloatingWindowTemplate() {
    static const rt::WindowTemplate description = MakeTemplate();
    return description;
}

HWND OpenFloatingWindow() { return rt::CreateFromTemplate(FloatingWindowTemplate()); }

void CreateFloatingWindowObjects() {
    if (!g_floating) g_floating = std::make_unique<ui::UiWindow>();
}

ui::UiWindow& FloatingWindow() {
    CreateFloatingWindowObjects();
    return *g_floating;
}

void ReleaseFloatingWindowObjects() {
    g_floating.reset();
    g_cursor.Release();
}

POINT FloatingWindowPosition(int screenWidth, int screenHeight, const RECT& workArea, int width, int height) {
    POINT at{screenWidth - kFloatingFromRight, screenHeight - kFloatingFromBottom};
    // Right and bottom first, so that on a work area smaller than the window
    // its top-left corner still shows.
    at.x = std::max<LONG>(std::min<LONG>(at.x, workArea.right - width), workArea.left);
    at.y = std::max<LONG>(std::min<LONG>(at.y, workArea.bottom - height), workArea.top);
    return at;
}

void OnFloatingWindowCreated(HWND window) {
    const ByteSet picture = ReadSkinFile(kFloatingPictureFile);
    ui::AttachOptions options;
    options.themeColor = 0xFFFFFF;
    options.captionFlags = 0;
    options.frameStyle = 1;
    options.nineSliceMargins = std::array<int, 4>{0, 0, 0, 0};
    options.fixedSize = 1;
    const bool withPicture = Pressable(picture, window);
    if (withPicture) {
        // Layered: the picture's own transparency shapes the window.
        options.skinBytes = picture;
        options.alpha = 255;
    } else {
        // Without a pressable picture a layered window would be (all but)
        // transparent, neither seen nor clickable, and a hidden main window
        // could never come back: stay an opaque window in the theme colour.
        options.skinBytes = ByteSet{};
    }
    // The host object outlives its window: a picture window must not keep the
    // plain box's painter from an earlier window without one.
    FloatingWindow().SetOnPaintBackground(nullptr);
    FloatingWindow().Attach(window, options);
    FloatingWindow().SetOnMessage(OnFloatingMessage);
    if (!withPicture) ShowAsPlainBox(window);

    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    ui::GetWorkArea(work);
    const POINT at = FloatingWindowPosition(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), work);
    SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    g_cursor.Load();
}

HMENU MakeFloatingMenu() {
    HMENU menu = CreatePopupMenu();
    HMENU latest = CreatePopupMenu();
    AppendMenuA(latest, MF_STRING, kCmdLatestPatch, "最新补丁");
    AppendMenuA(menu, MF_STRING, kCmdShowMainWindow, "显示界面");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(latest), "最新资源");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, kCmdExitProgram, "退出程序");
    return menu;
}

void OnFloatingRightButton(HWND window) {
    HMENU menu = MakeFloatingMenu();
    POINT at{};
    GetCursorPos(&at);
    // The owner comes forward so that a click elsewhere closes the menu.
    SetForegroundWindow(window);
    const UINT command = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, 0, window,
                       nullptr));
    DestroyMenu(menu);
    if (command) RunFloatingMenuCommand(command);
}

void RunFloatingMenuCommand(UINT command) {
    switch (command) {
    case kCmdShowMainWindow:
        ShowMainWindow();
        break;
    case kCmdLatestPatch:
        OpenPreviewWindowFromMenu();
        break;
    case kCmdExitProgram:
        ExitFromFloatingWindow();
    default:
        break;
    }
}

void ShowMainWindow() {
    // A minimised main window comes back restored, not as a minimised one.
    if (HWND main = StartWindow()) ShowWindow(main, IsIconic(main) ? SW_RESTORE : SW_SHOW);
}

void OpenPreviewWindowFromMenu() { OpenPreviewWindow(); }

void ExitFromFloatingWindow() { ExitWithCode(0); }

}  // namespace skelvane
