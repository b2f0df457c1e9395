// A skinned host window. Attaching turns a native top-level window into a host:
// it is registered in WindowList, subclassed, given three drawing surfaces and
// its caption elements. Its state is typed and read through named accessors;
// code that goes by number (WindowField, SetWindowField by window index) reaches
// the same state as fields 1..47 through Field and SetField.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "ui/fields.h"
#include "ui/records.h"
#include "ui/ui_image.h"

namespace ui {

class UiCaptionButton;
class UiPicture;

// Paint callbacks (fields 41 and 47): host, background Graphics and DC, size.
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

    // Fields by number. Handles and callbacks read as their values; fields 19,
    // 20, 22..25 read as the address of the object they name and ignore writes;
    // unused numbers read 0.
    FieldValue Field(int k) const override;
    void SetField(int k, FieldValue value) override;

    // Attaching an object that is still attached to another window detaches it
    // from that window first.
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
    // WM_SETICON: the icon is part of the background, so a new one is drawn
    // into it and shown; one that replaces an icon already drawn takes a full
    // redraw.
    void RedrawIcon();

    // Properties and actions.
    int Alpha(std::optional<int> alpha = std::nullopt);
    bool StretchImage(std::optional<bool> stretch = std::nullopt);
    void CaptionButtonOp(int kind, int operation, FieldValue value);
    int CaptionButtonKind(int controlId) const;
    bool FixedSize(std::optional<bool> fixed = std::nullopt);
    bool Draggable(std::optional<bool> draggable = std::nullopt);
    void SetFocusControl(int controlId);
    void FadeShow(int direction);

    // ---- State (fields 1..47) -------------------------------------------------------
    WNDPROC OldProcedure() const { return oldProcedure_; }                   // 1
    int Index() const { return index_; }                                      // 2
    // Control indexes (not ids) in the host's list; 0 none.
    int FocusedIndex() const { return focused_; }                             // 3
    void SetFocusedIndex(int index) { focused_ = index; }
    int HoveredIndex() const { return hovered_; }                             // 4
    void SetHoveredIndex(int index) { hovered_ = index; }
    int PressedIndex() const { return pressed_; }                             // 5
    void SetPressedIndex(int index) { pressed_ = index; }
    // Bit 0 set while the whole window repaints (control repaints wait).
    int Painting() const { return painting_; }                                // 6
    void SetPainting(int painting) { painting_ = painting; }
    COLORREF ThemeColor() const { return themeColor_; }                       // 7
    void SetThemeColor(COLORREF color) { themeColor_ = color; }
    // The pressed control holds the mouse capture.
    bool Capturing() const { return capturing_; }                             // 8
    void SetCapturing(bool capturing) { capturing_ = capturing; }
    int FrameStyle() const { return frameStyle_; }                            // 9
    void SetFrameStyle(int style) { frameStyle_ = style; }
    // The focused control shows its focus rectangle (focus came by keyboard).
    bool FocusRectShown() const { return focusRectShown_; }                   // 11
    void SetFocusRectShown(bool shown) { focusRectShown_ = shown; }
    // The surfaces live in the window record (BufferSurface); by number they
    // read as their DIB sections and displaced bitmaps, and ignore writes.
    HBITMAP WorkDib() const;                                                  // 12, 15
    HBITMAP BackgroundDib() const;                                            // 13, 16
    HBITMAP LayeredDib() const;                                               // 14, 17
    int CaptionFlags() const { return captionFlags_; }                        // 18
    void SetCaptionFlags(int flags) { captionFlags_ = flags; }
    UiImage& Skin() { return skin_; }                                         // 19
    int WindowWidth() const { return size_[0]; }                              // 20
    int WindowHeight() const { return size_[1]; }
    HMENU SystemMenu() const { return systemMenu_; }                          // 21
    const std::vector<std::unique_ptr<UiCaptionButton>>& CaptionButtons() const { return captionButtons_; }  // 22
    UiPicture& IconPicture() { return *icon_; }                               // 23
    std::vector<MnemonicEntry>& Mnemonics() { return mnemonics_; }            // 24
    const std::array<int, 4>& Margins() const { return margins_; }            // 25
    int CloseAnimation() const { return closeAnimation_; }                    // 26
    void SetCloseAnimation(int style) { closeAnimation_ = style; }
    // Raw fixed-size and not-draggable flags (bit 0 is the switch).
    int FixedSizeFlags() const { return fixedSize_; }                         // 28
    int NotDraggableFlags() const { return notDraggable_; }                   // 29
    bool FadeImageEdges() const { return fadeImageEdges_; }                   // 30
    void SetFadeImageEdges(bool fade) { fadeImageEdges_ = fade; }

    // The application's callbacks; null clears one.
    ControlCallback OnMouseEnter() const { return onMouseEnter_; }           // 31
    ControlCallback OnMouseLeave() const { return onMouseLeave_; }           // 32
    ControlCallback OnMouseDown() const { return onMouseDown_; }             // 33
    ControlCallback OnMouseUp() const { return onMouseUp_; }                 // 34
    ControlCallback OnClick() const { return onClick_; }                     // 35
    ControlCallback OnRightDown() const { return onRightDown_; }             // 36
    ControlCallback OnRightUp() const { return onRightUp_; }                 // 37
    ControlCallback OnDoubleClick() const { return onDoubleClick_; }         // 38
    ResizedCallback OnResized() const { return onResized_; }                 // 39
    KeyCallback OnKeyDownCallback() const { return onKeyDown_; }             // 40
    PaintCallback OnPaintBackground() const { return onPaintBackground_; }   // 41
    AnyMessageCallback OnMessage() const { return onMessage_; }              // 42
    ControlCallback OnFocus() const { return onFocus_; }                     // 43
    ControlCallback OnLostFocus() const { return onLostFocus_; }             // 44
    KeyCallback OnKeyUpCallback() const { return onKeyUp_; }                 // 45
    KeyCallback OnCharCallback() const { return onChar_; }                   // 46
    PaintCallback OnPaintOverlay() const { return onPaintOverlay_; }         // 47
    // The control callback stored under field `k` (31..38, 43, 44), or null.
    ControlCallback ControlCallbackAt(int k) const;

    void SetOnMessage(AnyMessageCallback callback = nullptr) { onMessage_ = callback; }
    void SetOnPaintBackground(PaintCallback callback) { onPaintBackground_ = callback; }
    void SetOnPaintOverlay(PaintCallback callback) { onPaintOverlay_ = callback; }
    void SetOnResized(ResizedCallback callback) { onResized_ = callback; }
    void SetOnMouseLeave(ControlCallback callback) { onMouseLeave_ = callback; }
    void SetOnMouseEnter(ControlCallback callback) { onMouseEnter_ = callback; }
    void SetOnMouseDown(ControlCallback callback) { onMouseDown_ = callback; }
    void SetOnMouseUp(ControlCallback callback) { onMouseUp_ = callback; }
    void SetOnClick(ControlCallback callback) { onClick_ = callback; }
    void SetOnDoubleClick(ControlCallback callback) { onDoubleClick_ = callback; }
    void SetOnRightDown(ControlCallback callback) { onRightDown_ = callback; }
    void SetOnRightUp(ControlCallback callback) { onRightUp_ = callback; }
    void SetOnKeyDown(KeyCallback callback) { onKeyDown_ = callback; }
    void SetOnKeyUp(KeyCallback callback) { onKeyUp_ = callback; }
    void SetOnChar(KeyCallback callback) { onChar_ = callback; }
    void SetOnFocus(ControlCallback callback) { onFocus_ = callback; }
    void SetOnLostFocus(ControlCallback callback) { onLostFocus_ = callback; }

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

private:
    // Undoes the registration with the window this object is attached to, if any.
    void DetachFromWindow();
    // The window icon into the background's icon square at margin `m`, and that
    // square onto the work surface.
    void DrawIconSquare(int m);

    HWND window_ = nullptr;
    WNDPROC oldProcedure_ = nullptr;      // 1
    int index_ = 0;                       // 2
    int focused_ = 0;                     // 3
    int hovered_ = 0;                     // 4
    int pressed_ = 0;                     // 5
    int painting_ = 0;                    // 6
    COLORREF themeColor_ = 0;             // 7
    bool capturing_ = false;              // 8
    int frameStyle_ = 0;                  // 9
    bool focusRectShown_ = false;         // 11
    int captionFlags_ = 0;                // 18
    UiImage skin_;                        // 19
    std::array<int, 2> size_{};           // 20
    HMENU systemMenu_ = nullptr;          // 21
    std::vector<std::unique_ptr<UiCaptionButton>> captionButtons_;  // 22
    std::unique_ptr<UiPicture> icon_;     // 23
    std::vector<MnemonicEntry> mnemonics_;  // 24
    std::array<int, 4> margins_{};        // 25
    int closeAnimation_ = 0;              // 26
    int fixedSize_ = 0;                   // 28
    int notDraggable_ = 0;                // 29
    bool fadeImageEdges_ = false;         // 30
    ControlCallback onMouseEnter_ = nullptr;       // 31
    ControlCallback onMouseLeave_ = nullptr;       // 32
    ControlCallback onMouseDown_ = nullptr;        // 33
    ControlCallback onMouseUp_ = nullptr;          // 34
    ControlCallback onClick_ = nullptr;            // 35
    ControlCallback onRightDown_ = nullptr;        // 36
    ControlCallback onRightUp_ = nullptr;          // 37
    ControlCallback onDoubleClick_ = nullptr;      // 38
    ResizedCallback onResized_ = nullptr;          // 39
    KeyCallback onKeyDown_ = nullptr;              // 40
    PaintCallback onPaintBackground_ = nullptr;    // 41
    AnyMessageCallback onMessage_ = nullptr;       // 42
    ControlCallback onFocus_ = nullptr;            // 43
    ControlCallback onLostFocus_ = nullptr;        // 44
    KeyCallback onKeyUp_ = nullptr;                // 45
    KeyCallback onChar_ = nullptr;                 // 46
    PaintCallback onPaintOverlay_ = nullptr;       // 47
    int fadeAlpha_ = 0;
    // What the surfaces show since the last full redraw: its frame margin (-1
    // before the first one) and the icon drawn into the background.
    int paintedMargin_ = -1;
    HICON paintedIcon_ = nullptr;
};

// (Re)makes a 32-bit bottom-up DIB section and a GDI+ Graphics on `dc`.

// Shows a window, fading it in over 25 frames when `direction` is 1.
void PlayFadeAnimation(int windowIndex, int direction);
float ReadFloatAt(FieldValue address);

// The host object of a skinned window ("addr_wnd"), or null.
UiWindow* HostOf(HWND window);
// The host object of window `windowIndex`, or null.
UiWindow* HostAt(int windowIndex);

// Hit testing and sizing zones of host windows.
int HitTestControl(int windowIndex, LPARAM point, int* controlId = nullptr);
int SizingZoneAt(LPARAM point, int width, int height, bool setCursor = true);
bool GetWorkArea(RECT& area);
LRESULT DefaultWindowMessage(UiWindow& host, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                             std::optional<LRESULT> result);
void PaintFromWorkBuffer(HWND window, HDC workDc);
// Non-zero while a WM_MOUSELEAVE has been asked for and has not arrived.
extern int MouseLeaveTracking;

}  // namespace ui
