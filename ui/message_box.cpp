#include "ui/message_box.h"

#include <algorithm>
#include <memory>

#include "ui/draw.h"
#include "ui/toolkit_start.h"
#include "ui/ui_button.h"
#include "ui/ui_image.h"
#include "ui/ui_label.h"
#include "ui/ui_window.h"
#include "ui/window_paint.h"

namespace ui {

int MessageBoxResult = 1;

namespace {

constexpr char kIconProperty[] = "msg_wnd";

const unsigned char kMessageBoxIconsPng[] = {
#include "message_icons.inc"
};

struct MessageBoxObjects {
    UiWindow window;
    UiLabel text;
    UiButton buttons[3];
};

std::unique_ptr<MessageBoxObjects> g_objects;

// State of the box that is open now.
HWND g_box = nullptr;
HWND g_parent = nullptr;
bool g_parentDisabledByBox = false;
bool g_boxClosed = true;

struct ButtonSpec {
    const char* caption;
    int result;
};

// Buttons from right to left.
std::vector<ButtonSpec> ButtonsOfSet(int set) {
    switch (set) {
    case 0: return {{"确认", kResultOk}};
    case 1: return {{"取消", kResultCancel}, {"确认", kResultOk}};
    case 2: return {{"放弃", kResultAbort}, {"重试", kResultRetry}, {"忽略", kResultIgnore}};
    case 3: return {{"取消", kResultCancel}, {"否", kResultNo}, {"是", kResultYes}};
    case 4: return {{"否", kResultNo}, {"是", kResultYes}};
    case 5: return {{"取消", kResultCancel}, {"重试", kResultRetry}};
    default: return {};
    }
}

constexpr int kButtonOffsets[3] = {85, 165, 245};

void AddMessageBoxButton(int which, HWND box, const char* caption, int result, int width, int height) {
    UiButton& button = MessageBoxButton(which);
    button.Create(box, caption, width - kButtonOffsets[which - 1], height - 35, 70, 24);
    button.Tag(std::to_string(result));
}

// Gives the parent back its input before the box goes, so that activation
// returns to it; only when the box was the one that disabled it.
void ReleaseParent() {
    if (g_parent && g_parentDisabledByBox) EnableWindow(g_parent, TRUE);
    g_parentDisabledByBox = false;
}

void CentreOnScreen(HWND box, int width, int height) {
    MoveWindow(box, (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width,
               height, FALSE);
}

}  // namespace

void CreateMessageBoxObjects() {
    if (!g_objects) g_objects = std::make_unique<MessageBoxObjects>();
}

void ReleaseMessageBoxObjects() { g_objects.reset(); }

UiWindow& MessageBoxWindow() {
    CreateMessageBoxObjects();
    return g_objects->window;
}

UiLabel& MessageBoxTextLabel() {
    CreateMessageBoxObjects();
    return g_objects->text;
}

UiButton& MessageBoxButton(int which) {
    CreateMessageBoxObjects();
    return g_objects->buttons[std::clamp(which, 1, 3) - 1];
}

const unsigned char* MessageBoxIconsPng() { return kMessageBoxIconsPng; }
std::size_t MessageBoxIconsPngSize() { return sizeof kMessageBoxIconsPng; }

int MessageBoxIconCell(int iconType) {
    switch (iconType) {
    case 0: return -1;
    case MB_ICONHAND: return 0;
    case MB_ICONEXCLAMATION: return 40;
    case MB_ICONQUESTION: return 80;
    case MB_ICONASTERISK: return 120;
    case 128: return 160;
    default: return 0;
    }
}

LRESULT CALLBACK MessageBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            PostMessageA(window, WM_CLOSE, 0, 0);
            return 0;
        }
        break;
    case WM_CLOSE:
        if (window == g_box) ReleaseParent();
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        RemovePropA(window, kIconProperty);
        if (window == g_box) {
            ReleaseParent();
            g_boxClosed = true;
            PostMessageA(nullptr, WM_NULL, 0, 0);  // wake the modal loop
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int RunModalLoop() {
    MSG msg;
    while (!g_boxClosed) {
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) {
            // Not ours: close the box and let the outer loop see the quit too.
            const int code = static_cast<int>(msg.wParam);
            if (g_box && IsWindow(g_box)) DestroyWindow(g_box);
            PostQuitMessage(code);
            return code;
        }
        if (got < 0) break;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}

void OnMessageBoxClick(HWND window, int, UiControl* owner, int typeCode) {
    if (typeCode != 2 || !owner) return;
    const AnsiText tag = owner->Tag();
    if (!tag.empty()) MessageBoxResult = std::atoi(tag.c_str());
    PostMessageA(window, WM_CLOSE, 0, 0);
}

void OnMessageBoxResized(HWND, int width, int height) {
    for (int which = 1; which <= 3; ++which) {
        UiButton& button = MessageBoxButton(which);
        if (button.Id() != 0) button.Move(width - kButtonOffsets[which - 1], height - 35);
    }
}

void PaintMessageBox(HWND window, GpGraphics* g, HDC, int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    FillGradientRect(g, {5, 5, w - 10, 40.1f}, ColorRefToArgb(0xFFFFFF, 1), ColorRefToArgb(0xFFFFFF, 190), 1);
    FillGradientRect(g, {5, 44, w - 10, h - 84}, ColorRefToArgb(0xFFFFFF, 188), ColorRefToArgb(0xFFFFFF, 240), 1);
    FillGradientRect(g, {5, h - 40, w - 10, 35}, ColorRefToArgb(0xFFFFFF, 190), ColorRefToArgb(0xFFFFFF, 1), 1);
    DrawLine(g, ColorRefToArgb(0xFFFFFF, 210), 7, h - 40, w - 7, h - 40);
    const int iconType = static_cast<int>(reinterpret_cast<FieldValue>(GetPropA(window, kIconProperty)));
    const int cell = MessageBoxIconCell(iconType);
    if (cell < 0) return;
    UiImage icons;
    if (!icons.LoadFromBytes(kMessageBoxIconsPng, sizeof kMessageBoxIconsPng)) return;
    gp::GdipDrawImageRectRect(g, icons.Handle(), 30, 40, 40, 40, static_cast<float>(cell), 0, 40, 40,
                              Gdiplus::UnitPixel, nullptr, nullptr, nullptr);
}

int ShowMessageBox(HWND parent, const AnsiText& text, int buttonSet, const AnsiText& title, int iconType,
                   MessageBoxCallback callback) {
    MessageBoxResult = 1;
    int width = 320, height = 150;
    RectF textRect = iconType == 0 ? RectF{30, 43, 260, 50} : RectF{85, 43, 200, 50};
    HINSTANCE module = GetModuleHandleA(nullptr);
    HWND box = CreateWindowExA(WS_EX_TOPMOST | WS_EX_APPWINDOW, "Skv_Canvas_MsgBox", title.c_str(),
                               WS_POPUP | WS_SYSMENU, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, parent, nullptr, module,
                               nullptr);
    if (!box) return MessageBoxResult;
    g_box = box;
    g_parent = parent;
    g_parentDisabledByBox = false;
    g_boxClosed = false;
    SetPropA(box, kIconProperty, reinterpret_cast<HANDLE>(static_cast<FieldValue>(iconType)));

    UiWindow& window = MessageBoxWindow();
    window.SetOnPaintBackground(PaintMessageBox);
    window.SetOnClick(OnMessageBoxClick);
    window.SetOnResized(OnMessageBoxResized);
    AttachOptions options;
    options.skinBytes = ByteSet{};
    options.themeColor = 0x00FF8800;
    options.captionFlags = kCaptionTitle | kCaptionClose;
    options.alpha = 170;
    options.stretch = true;
    options.controlFades = false;
    options.fixedSize = 1;
    window.Attach(box, options);

    if (const int index = WindowIndexOf(box)) {
        const int mx = 320 - static_cast<int>(textRect.width), my = 150 - static_cast<int>(textRect.height);
        RectF measured{};  // a failed measure keeps the smallest box
        WindowRecord* record = WindowRecordAt(index);
        if (!MeasureText(record->work.Graphics(), text, DefaultFont, nullptr, RectF{}, measured)) measured = RectF{};
        // The text may come from a web page: never grow past the work area.
        RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        const int maxWidth = std::max(320, static_cast<int>(work.right - work.left));
        const int maxHeight = std::max(150, static_cast<int>(work.bottom - work.top));
        if (measured.width > textRect.width) {
            width = std::min(static_cast<int>(measured.width + mx), maxWidth);
            CentreOnScreen(box, width, height);
            textRect.width = std::min(measured.width + 10, static_cast<float>(width - mx + 10));
        }
        if (measured.height > textRect.height) {
            height = std::min(static_cast<int>(measured.height + my), maxHeight);
            CentreOnScreen(box, width, height);
            textRect.height = std::min(measured.height + 5, static_cast<float>(height - my + 5));
        }
        if (measured.height < 30) textRect.y += 4;
    }

    if (parent) {
        auto* image = reinterpret_cast<GpImage*>(SendMessageA(parent, UIM_GETSKINIMAGE, 0, 0));
        const int parentIndex = WindowIndexOf(parent);
        if (image && WindowField(parentIndex, kWfFrameStyle) != 1) {
            UINT iw = 0, ih = 0;
            Gdiplus::PixelFormat format = 0;
            GpBitmap* clone = nullptr;
            if (gp::GdipGetImageWidth(image, &iw) == kGpOk && gp::GdipGetImageHeight(image, &ih) == kGpOk &&
                gp::GdipGetImagePixelFormat(image, &format) == kGpOk &&
                gp::GdipCloneBitmapAreaI(0, 0, static_cast<INT>(iw), static_cast<INT>(ih), format,
                                         static_cast<GpBitmap*>(image), &clone) == kGpOk &&
                clone) {
                // The box's skin owns the copy from here on and releases it with the box.
                window.BackgroundImage(clone);
                window.Redraw();
            }
        }
    }

    const std::vector<ButtonSpec> buttons = ButtonsOfSet(buttonSet);
    for (size_t i = 0; i < buttons.size(); ++i)
        AddMessageBoxButton(static_cast<int>(i) + 1, box, buttons[i].caption, buttons[i].result, width, height);

    LabelOptions labelOptions;
    labelOptions.textColor = ColorRefToArgb(0, 210);
    labelOptions.alignment = 0;
    labelOptions.formatFlags = 0x800;
    MessageBoxTextLabel().Create(box, text, static_cast<int>(textRect.x), static_cast<int>(textRect.y),
                                 static_cast<int>(textRect.width), static_cast<int>(textRect.height), labelOptions);
    if (callback) CallAddress<MessageBoxCallback>(AddressOf(callback), box, width, height);
    if (iconType != 0) MessageBeep(static_cast<UINT>(iconType));
    if (!buttons.empty()) window.SetFocusControl(MessageBoxButton(1).Id());
    ShowWindow(box, SW_SHOWNORMAL);
    if (parent) g_parentDisabledByBox = EnableWindow(parent, FALSE) == 0;
    SetForegroundWindow(box);
    RunModalLoop();
    ReleaseParent();
    if (parent) SetActiveWindow(parent);
    g_box = nullptr;
    g_parent = nullptr;
    return MessageBoxResult;
}

}  // namespace ui
