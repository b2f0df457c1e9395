// A skinned host window. Attaching turns a native top-level window into a host:
// it is registered in WindowList, subclassed, given three drawing surfaces and
// its caption elements. Its state is the numbered fields F[1]..F[47], which the
// rest of the toolkit reaches by window index (WindowField, SetWindowField).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "ui/records.h"
#include "ui/ui_image.h"

namespace ui {

class UiCaptionButton;
class UiPicture;

enum WindowFieldNumber : int {
    kWfOldProcedure = 1,
    kWfIndex = 2,
    kWfFocused = 3,
    kWfHovered = 4,
    kWfPressed = 5,
    kWfPainting = 6,
    kWfThemeColor = 7,
    kWfCapture = 8,
    kWfFrameStyle = 9,
    kWfFocusRect = 11,
    kWfWorkDib = 12,
    kWfBackgroundDib = 13,
    kWfLayeredDib = 14,
    kWfWorkOldBitmap = 15,
    kWfBackgroundOldBitmap = 16,
    kWfLayeredOldBitmap = 17,
    kWfCaptionFlags = 18,
    kWfSkin = 19,
    kWfSize = 20,
    kWfSystemMenu = 21,
    kWfCaptionButtons = 22,
    kWfIcon = 23,
    kWfMnemonics = 24,
    kWfMargins = 25,
    kWfCloseAnimation = 26,
    kWfFixedSize = 28,
    kWfNotDraggable = 29,
    kWfFadeImageEdges = 30,
    kWfOnMouseEnter = 31,
    kWfOnMouseLeave = 32,
    kWfOnMouseDown = 33,
    kWfOnMouseUp = 34,
    kWfOnClick = 35,
    kWfOnRightDown = 36,
    kWfOnRightUp = 37,
    kWfOnDoubleClick = 38,
    kWfOnResized = 39,
    kWfOnKeyDown = 40,
    kWfOnPaintBackground = 41,
    kWfOnMessage = 42,
    kWfOnFocus = 43,
    kWfOnLostFocus = 44,
    kWfOnKeyUp = 45,
    kWfOnChar = 46,
    kWfOnPaintOverlay = 47,
};

// Bits of the caption flags (F[18]).
enum CaptionFlags : int {
    kCaptionIcon = 1,
    kCaptionTitle = 2,
    kCaptionClose = 4,
    kCaptionMaximize = 8,
    kCaptionMinimize = 16,
    kCaptionCustom1 = 32,
    kCaptionCustom2 = 64,
    kCaptionCustom3 = 128,
    kCaptionCustom4 = 256,
    kCaptionStandard = 0x400,
};

// One caption button's kind: its single caption-flag bit.
enum CaptionButtonKind : int {
    kButtonClose = 4,
    kButtonMaximize = 8,
    kButtonMinimize = 16,
    kButtonCustom1 = 32,
    kButtonCustom2 = 64,
    kButtonCustom3 = 128,
    kButtonCustom4 = 256,
};

// Paint callbacks (F[41], F[47]): host, background Graphics and DC, size.
using PaintCallback = void (*)(HWND host, GpGraphics* graphics, HDC dc, int width, int height);

struct MnemonicEntry {
    int key;
    int controlId;
};

struct AttachOptions {
    std::optional<ByteSet> skinBytes;
    std::optional<COLORREF> themeColor;
    std::optional<int> captionFlags;
    std::optional<int> alpha;            // default -1: not layered
    std::optional<bool> stretch;         // default false
    std::optional<int> frameStyle;       // default 5
    std::optional<bool> controlFades;    // default true
    std::optional<int> fixedSize;        // default 0
    std::optional<int> notDraggable;     // default 0
    std::optional<bool> fadeImageEdges;  // default true
    std::optional<std::array<int, 4>> nineSliceMargins;
};

class UiWindow : public NumberedFields {
public:
    static constexpr int kFieldCount = 47;

    UiWindow();
    ~UiWindow() override;
    UiWindow(const UiWindow&) = delete;
    UiWindow& operator=(const UiWindow&) = delete;

    FieldValue Field(int k) const override { return InRange(k) ? F[k] : 0; }
    void SetField(int k, FieldValue value) override { if (InRange(k)) F[k] = value; }

    void Attach(HWND host, const AttachOptions& options = {});
    void Register(HWND host, bool stretch, bool controlFades, int alpha);
    void OnDestroy(HWND host);
    void OnSize(HWND host, int width, int height);

    // Painting of the whole window and its parts.
    bool Redraw(std::optional<ByteSet> skinBytes = std::nullopt, std::optional<COLORREF> themeColor = std::nullopt,
                bool fadeIn = false);
    GpImage* BackgroundImage(std::optional<GpImage*> handle = std::nullopt);
    void DrawTitle(const AnsiText& title, bool restoreBackground = false, bool present = false);
    void LayoutCaptionButtons(int margin);
    void RedrawControls(std::optional<int> controlId = std::nullopt, bool paintAlone = false);

    // Properties and actions.
    int Alpha(std::optional<int> alpha = std::nullopt);
    bool StretchImage(std::optional<bool> stretch = std::nullopt);
    void CaptionButtonOp(int kind, int operation, FieldValue value);
    int CaptionButtonKind(int controlId) const;
    bool FixedSize(std::optional<bool> fixed = std::nullopt);
    bool Draggable(std::optional<bool> draggable = std::nullopt);
    void SetFocusControl(int controlId);
    void SetCloseAnimation(int style) { F[kWfCloseAnimation] = style; }
    void FadeShow(int direction);

    // The application's callbacks; 0 clears one.
    void SetOnMessage(AnyMessageCallback callback = nullptr) { F[kWfOnMessage] = Address(callback); }
    void SetOnPaintBackground(PaintCallback callback) { F[kWfOnPaintBackground] = Address(callback); }
    void SetOnPaintOverlay(PaintCallback callback) { F[kWfOnPaintOverlay] = Address(callback); }
    void SetOnResized(ResizedCallback callback) { F[kWfOnResized] = Address(callback); }
    void SetOnMouseLeave(ControlCallback callback) { F[kWfOnMouseLeave] = Address(callback); }
    void SetOnMouseEnter(ControlCallback callback) { F[kWfOnMouseEnter] = Address(callback); }
    void SetOnMouseDown(ControlCallback callback) { F[kWfOnMouseDown] = Address(callback); }
    void SetOnMouseUp(ControlCallback callback) { F[kWfOnMouseUp] = Address(callback); }
    void SetOnClick(ControlCallback callback) { F[kWfOnClick] = Address(callback); }
    void SetOnDoubleClick(ControlCallback callback) { F[kWfOnDoubleClick] = Address(callback); }
    void SetOnRightDown(ControlCallback callback) { F[kWfOnRightDown] = Address(callback); }
    void SetOnRightUp(ControlCallback callback) { F[kWfOnRightUp] = Address(callback); }
    void SetOnKeyDown(KeyCallback callback) { F[kWfOnKeyDown] = Address(callback); }
    void SetOnKeyUp(KeyCallback callback) { F[kWfOnKeyUp] = Address(callback); }
    void SetOnChar(KeyCallback callback) { F[kWfOnChar] = Address(callback); }
    void SetOnFocus(ControlCallback callback) { F[kWfOnFocus] = Address(callback); }
    void SetOnLostFocus(ControlCallback callback) { F[kWfOnLostFocus] = Address(callback); }

    // Stores this object with the window ("addr_wnd" and its record); returns the
    // toolkit window procedure.
    WNDPROC BindToWindow(HWND host);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Mouse, keyboard and timers.
    void DispatchMouse(HWND host, UINT message, WPARAM wParam, LPARAM lParam, int& controlIndex);
    bool BorderSizing(HWND host, UINT message, LPARAM lParam);
    void OnMouseWheel(HWND host, UINT message, WPARAM wParam, LPARAM lParam);
    void OnTimer(HWND host, WPARAM id, LPARAM lParam);
    void OnKeyDown(HWND host, WPARAM key, LPARAM lParam);
    void OnKeyUp(HWND host, WPARAM key, LPARAM lParam);
    void OnChar(HWND host, WPARAM character, LPARAM lParam);
    void OnSysKeyDown(HWND host, WPARAM key, LPARAM lParam);
    int SetMnemonic(int controlId, int key);
    // Alpha of this window's running fade-in, 0 when none runs.
    int FadeAlpha() const { return fadeAlpha_; }

    HWND Handle() const { return window_; }
    int Index() const { return static_cast<int>(F[kWfIndex]); }
    UiImage& Skin() { return skin_; }
    int WindowWidth() const { return size_[0]; }
    int WindowHeight() const { return size_[1]; }
    const std::vector<std::unique_ptr<UiCaptionButton>>& CaptionButtons() const { return captionButtons_; }
    UiPicture& IconPicture() { return *icon_; }
    std::vector<MnemonicEntry>& Mnemonics() { return mnemonics_; }

    // F[0] is unused so that the numbers read as they are written.
    std::array<FieldValue, kFieldCount + 1> F{};

private:
    static bool InRange(int k) { return k >= 1 && k <= kFieldCount; }
    template <class Fn>
    static FieldValue Address(Fn fn) { return fn ? AddressOf(fn) : 0; }
    void ReleaseSurfaces(const WindowRecord& record);

    HWND window_ = nullptr;
    UiImage skin_;                                              // F[19]
    std::array<int, 2> size_{};                                 // F[20]
    std::vector<std::unique_ptr<UiCaptionButton>> captionButtons_;  // F[22]
    std::unique_ptr<UiPicture> icon_;                           // F[23]
    std::vector<MnemonicEntry> mnemonics_;                      // F[24]
    std::array<int, 4> margins_{};                              // F[25]
    int fadeAlpha_ = 0;
};

// (Re)makes a 32-bit bottom-up DIB section and a GDI+ Graphics on `dc`.
void CreateBufferSurface(int width, int height, HDC dc, FieldValue& dibSection, FieldValue& selectedOut,
                         GpGraphics*& graphics);

// Shows a window, fading it in over 25 frames when `direction` is 1.
void PlayFadeAnimation(int windowIndex, int direction);
float ReadFloatAt(FieldValue address);

// The host object of a skinned window ("addr_wnd"), or null.
UiWindow* HostOf(HWND window);

// Hit testing and sizing zones of host windows.
int HitTestControl(int windowIndex, LPARAM point, int* controlId = nullptr);
int SizingZoneAt(LPARAM point, int width, int height, bool setCursor = true);
int SignedLoWord(FieldValue value);
bool GetWorkArea(RECT& area);
LRESULT DefaultWindowMessage(UiWindow& host, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                             std::optional<LRESULT> result);
void PaintFromWorkBuffer(HWND window, HDC workDc);
// Non-zero while a WM_MOUSELEAVE has been asked for and has not arrived.
extern int MouseLeaveTracking;

// The one popup-menu hook of the process (0 when none).
extern HHOOK MenuHook;
LRESULT CALLBACK MenuHookProc(int code, WPARAM wParam, LPARAM lParam);

}  // namespace ui
