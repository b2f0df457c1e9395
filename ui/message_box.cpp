#include "ui/message_box.h"

#include <algorithm>
#include <array>
#include <memory>

#include "ui/draw.h"
#include "ui/skin_text.h"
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

// One box's objects. Each is made and released on its own, so that the
// program keeps its order around the window list: the window before it, the
// text label and the buttons after it.
struct MessageBoxObjects {
    std::unique_ptr<UiWindow> window;
    std::unique_ptr<UiLabel> text;
    std::array<std::unique_ptr<UiButton>, 3> buttons;

    void MakeWindow() {
        if (!window) window = std::make_unique<UiWindow>();
    }
    void MakeControls() {
        if (!text) text = std::make_unique<UiLabel>();
        for (auto& button : buttons)
            if (!button) button = std::make_unique<UiButton>();
    }
    void ReleaseControls() {
        text.reset();
        for (auto& button : buttons) button.reset();
    }
};

// One set of objects per box open at the same time. A box's own modal loop
// dispatches messages to other windows, so a timer or another window may ask
// for a second box while one is open: it gets the next set, and the open box
// keeps its own. Sets are kept for later boxes.
std::vector<std::unique_ptr<MessageBoxObjects>> g_objects;

// A box that is open now; innermost last.
struct OpenBox {
    HWND box = nullptr;
    HWND parent = nullptr;
    bool parentDisabledByBox = false;
    bool closed = false;
    int result = 1;
    MessageBoxObjects* objects = nullptr;
};

std::vector<OpenBox*> g_open;

OpenBox* OpenBoxOf(HWND window) {
    for (OpenBox* open : g_open)
        if (open->box == window) return open;
    return nullptr;
}

MessageBoxObjects& SetAtDepth(std::size_t depth) {
    while (g_objects.size() <= depth) g_objects.push_back(std::make_unique<MessageBoxObjects>());
    return *g_objects[depth];
}

MessageBoxObjects& ObjectsAtDepth(std::size_t depth) {
    MessageBoxObjects& set = SetAtDepth(depth);
    set.MakeWindow();
    set.MakeControls();
    return set;
}

// The objects of the innermost open box, or the first set when none is open.
MessageBoxObjects& CurrentObjects() { return g_open.empty() ? ObjectsAtDepth(0) : *g_open.back()->objects; }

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

// The text label's format flags: trailing spaces measured, lines wrapped.
constexpr int kMessageTextFlags = 0x800;

void AddMessageBoxButton(UiButton& button, int which, HWND box, const char* caption, int result, int width,
                         int height) {
    button.Create(box, caption, width - kButtonOffsets[which - 1], height - 35, 70, 24);
    button.Tag(std::to_string(result));
}

// Gives the parent back its input before the box goes, so that activation
// returns to it; only when the box was the one that disabled it.
void ReleaseParent(OpenBox& open) {
    if (open.parent && open.parentDisabledByBox) {
        // Another open box over the same parent keeps it disabled until it goes.
        OpenBox* heir = nullptr;
        for (OpenBox* other : g_open)
            if (other != &open && other->parent == open.parent && !other->closed) heir = other;
        if (heir) heir->parentDisabledByBox = true;
        else EnableWindow(open.parent, TRUE);
    }
    open.parentDisabledByBox = false;
}

void CentreOnScreen(HWND box, int width, int height) {
    MoveWindow(box, (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width,
               height, FALSE);
}

}  // namespace

void CreateMessageBoxObjects() { ObjectsAtDepth(0); }

void CreateMessageBoxWindow() { SetAtDepth(0).MakeWindow(); }

void CreateMessageBoxControls() { SetAtDepth(0).MakeControls(); }

// Sets of boxes still open stay; they go with the last release at the end.
void ReleaseMessageBoxWindow() {
    for (std::size_t depth = g_open.size(); depth < g_objects.size(); ++depth) g_objects[depth]->window.reset();
}

void ReleaseMessageBoxControls() {
    for (std::size_t depth = g_open.size(); depth < g_objects.size(); ++depth) g_objects[depth]->ReleaseControls();
    g_objects.resize(g_open.size());
}

UiWindow& MessageBoxWindow() { return *CurrentObjects().window; }

UiLabel& MessageBoxTextLabel() { return *CurrentObjects().text; }

UiButton& MessageBoxButton(int which) { return *CurrentObjects().buttons[std::clamp(which, 1, 3) - 1]; }

int OpenMessageBoxCount() { return static_cast<int>(g_open.size()); }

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
        if (OpenBox* open = OpenBoxOf(window)) ReleaseParent(*open);
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        RemovePropA(window, kIconProperty);
        if (OpenBox* open = OpenBoxOf(window)) {
            ReleaseParent(*open);
            open->closed = true;
            PostMessageA(nullptr, WM_NULL, 0, 0);  // wake the modal loop
        }
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int RunModalLoop() {
    if (g_open.empty()) return 0;
    // The loop of the innermost box: it ends when that box is gone, even when a
    // box opened under it (from a message this loop dispatched) is still open.
    OpenBox* mine = g_open.back();
    MSG msg;
    while (!mine->closed) {
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0) {
            // Not ours: close the box and let the outer loop see the quit too.
            const int code = static_cast<int>(msg.wParam);
            if (mine->box && IsWindow(mine->box)) DestroyWindow(mine->box);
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
    if (!tag.empty()) {
        MessageBoxResult = std::atoi(tag.c_str());
        if (OpenBox* open = OpenBoxOf(window)) open->result = MessageBoxResult;
    }
    PostMessageA(window, WM_CLOSE, 0, 0);
}

void OnMessageBoxResized(HWND window, int width, int height) {
    OpenBox* open = OpenBoxOf(window);
    if (!open) return;
    for (int which = 1; which <= 3; ++which) {
        UiButton& button = *open->objects->buttons[which - 1];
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

namespace {

// Height of `text` wrapped at `width` as the box's label lays it out.
float WrappedTextHeight(GpGraphics* graphics, const AnsiText& text, float width) {
    UiTextFormat format;
    format.CreateTypographic();
    format.SetFlags(kMessageTextFlags);
    RectF measured{};
    if (!MeasureText(graphics, text, DefaultFont, format.Handle(), RectF{0, 0, width, 0}, measured)) return 0;
    return measured.height;
}

}  // namespace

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
    OpenBox open;
    open.box = box;
    open.parent = parent;
    open.objects = &ObjectsAtDepth(g_open.size());
    g_open.push_back(&open);
    MessageBoxObjects& objects = *open.objects;
    SetPropA(box, kIconProperty, reinterpret_cast<HANDLE>(static_cast<FieldValue>(iconType)));

    UiWindow& window = *objects.window;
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
            // Capped: the lines wrap at the label's width, so the text grows taller.
            if (textRect.width < measured.width)
                measured.height = std::max(measured.height,
                                           WrappedTextHeight(record->work.Graphics(), text, textRect.width));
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
        AddMessageBoxButton(*objects.buttons[i], static_cast<int>(i) + 1, box, buttons[i].caption, buttons[i].result,
                            width, height);

    LabelOptions labelOptions;
    labelOptions.textColor = ColorRefToArgb(0, 210);
    labelOptions.alignment = 0;
    labelOptions.formatFlags = kMessageTextFlags;
    objects.text->Create(box, text, static_cast<int>(textRect.x), static_cast<int>(textRect.y),
                        static_cast<int>(textRect.width), static_cast<int>(textRect.height), labelOptions);
    if (callback) CallAddress<MessageBoxCallback>(AddressOf(callback), box, width, height);
    if (iconType != 0) MessageBeep(static_cast<UINT>(iconType));
    if (!buttons.empty()) window.SetFocusControl(objects.buttons[0]->Id());
    ShowWindow(box, SW_SHOWNORMAL);
    if (parent) open.parentDisabledByBox = EnableWindow(parent, FALSE) == 0;
    SetForegroundWindow(box);
    RunModalLoop();
    ReleaseParent(open);
    // A box under this one may have closed meanwhile; this one's entry goes, wherever it is.
    g_open.erase(std::find(g_open.begin(), g_open.end(), &open));
    // A parent still disabled belongs to a box that is still open.
    if (parent && IsWindowEnabled(parent)) SetActiveWindow(parent);
    MessageBoxResult = open.result;
    return open.result;
}

}  // namespace ui
