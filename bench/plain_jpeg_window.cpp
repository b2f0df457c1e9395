// The yardstick of startup_bench: the least a program can do to show the main
// window's picture. It starts GDI+, decodes the JPEG named on its command line
// and shows a plain 698 x 420 window at 50, 50 that paints it at natural size.
//
//   plain_jpeg_window.exe <picture.jpg>
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "ui/gdiplus_flat.h"
#include "ui/owners.h"

namespace {

// The decoded picture is shared between WinMain, which loads and disposes it, and the paint
// handler; it stays null when loading fails, and painting then draws nothing.
ui::GpImage* g_picture = nullptr;

LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        ui::GpGraphics* graphics = nullptr;
        if (g_picture && ui::gp::GdipCreateFromHDC(dc, &graphics) == ui::kGpOk) {
            ui::GraphicsPtr owner(graphics);
            // The picture is drawn into the rectangle 0, 0, 698 x 420, which fills the client area
            // of the frameless popup created in WinMain.
            ui::gp::GdipDrawImageRectI(graphics, g_picture, 0, 0, 698, 420);
        }
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY:
        // Posting the quit message ends the GetMessageA loop in WinMain, so the image disposal and
        // GDI+ shutdown after it run.
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

std::wstring WideArgument() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    // With no argument the path stays empty, so the load below fails and the window shows blank.
    std::wstring path = arguments && count > 1 ? arguments[1] : L"";
    LocalFree(arguments);
    return path;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return 1;
    const std::wstring path = WideArgument();
    if (ui::gp::GdipLoadImageFromFile(path.c_str(), &g_picture) != ui::kGpOk) g_picture = nullptr;

    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = PlainWindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = "SkvPlainJpegWindow";
    RegisterClassExA(&wc);
    // WS_POPUP has no caption or border, so the window itself is exactly 698 x 420 at 50, 50;
    // startup_bench finds it by that size and samples pixels from its top left.
    HWND window = CreateWindowExA(0, wc.lpszClassName, "plain", WS_POPUP, 50, 50, 698, 420, nullptr, nullptr,
                                  instance, nullptr);
    if (!window) return 1;
    ShowWindow(window, SW_SHOW);
    MSG message;
    // The loop stops on WM_QUIT (0) and also on an error (-1).
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // The image must be released before GdiplusShutdown.
    if (g_picture) ui::gp::GdipDisposeImage(g_picture);
    Gdiplus::GdiplusShutdown(token);
    return 0;
}
