// The window procedure of every skinned host window and its mouse dispatch.
#include "ui/caption_button.h"
#include "ui/draw.h"
#include "ui/paint.h"
#include "ui/toolkit_start.h"
#include "ui/ui_control.h"
#include "ui/ui_picture.h"
#include "ui/ui_tooltip.h"
#include "ui/ui_window.h"
#include "ui/close_animation.h"

namespace ui {

// Routes every message of a skinned host window. The procedure finds the UiWindow for the HWND and
// handles sizing, painting, focus, keys and the mouse itself, then passes anything else to the
// host's message hook and after that to the procedure it replaced. Mouse buttons and moves go
// through DispatchMouse, which hit-tests the window's control records, keeps the hovered, pressed
// and focused control indices on the host, and fires per-control callbacks. A left press on an
// enabled control with nonzero extra captures the mouse until the release, and a click counts only
// when the press and the release hit the same control. MouseLeaveTracking is shared by all host
// windows and is 1 while a leave notification is requested.
int MouseLeaveTracking = 0;

namespace {

// Caches the window's screen rectangle in its record. The system menu position, wheel hit-testing
// and the fade animation read that copy, so moves, sizes and the end of a drag refresh it.
void RefreshWindowRect(HWND window, int windowIndex) {
    if (WindowRecord* record = WindowRecordAt(windowIndex)) GetWindowRect(window, &record->rect);
}

UiControl* ControlObject(int windowIndex, int controlIndex) {
    const ControlRecord* record = ControlRecordAt(windowIndex, controlIndex);
    return record ? record->object : nullptr;
}

// A control counts as visible when its styleFlags are nonzero; HitTestControl skips the others by
// the same test.
bool IsVisibleControl(int windowIndex, int controlIndex) {
    const ControlRecord* record = ControlRecordAt(windowIndex, controlIndex);
    return record && record->styleFlags != 0;
}

// The high bit of GetKeyState is set while the button is down as of the message being handled.
bool LeftButtonHeld() { return (GetKeyState(VK_LBUTTON) & 0x8000) != 0; }

// Asks for one WM_MOUSELEAVE. The 1 or 0 it returns becomes MouseLeaveTracking, so a failed
// request is tried again on the next move.
int TrackMouseLeave(HWND window, DWORD flags) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = flags;
    track.hwndTrack = window;
    track.dwHoverTime = 0;
    return TrackMouseEvent(&track) ? 1 : 0;
}

// Shows the host's system menu at the pointer. lParam is taken as a window-relative point and
// offset by the cached window origin plus 5 and 10 pixels. If the button is still down, a caption
// press first runs the system move loop, which returns when the button comes up. Menu choices
// arrive at the window as WM_COMMAND.
void OpenSystemMenu(UiWindow& host, HWND window, LPARAM lParam) {
    WindowRecord* record = WindowRecordAt(host.Index());
    if (!record) return;
    if (LeftButtonHeld()) SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    TrackPopupMenu(reinterpret_cast<HMENU>(host.SystemMenu()), 0,
                   record->rect.left + SignedLoWord(lParam) + 5, record->rect.top + SignedHiWord(lParam) + 10, 0,
                   window, nullptr);
}

// An icon picture id of 0 means there is no icon, so no control matches it.
bool IsIconControl(UiWindow& host, int controlIndex) {
    const ControlRecord* record = ControlRecordAt(host.Index(), controlIndex);
    return record && host.IconPicture().Id() != 0 && record->id == host.IconPicture().Id();
}

}  // namespace

// Calls a host's control callback for one control.
void CallControlCallback(UiWindow& host, HWND window, int field, int controlIndex) {
    // field picks which of the host's callbacks runs (kWfOnClick, kWfOnFocus and so on). A control
    // that is no longer in the record, or an empty callback slot, runs nothing. The callback gets
    // the control id, the control's owner field and its type code.
    const ControlRecord* record = ControlRecordAt(host.Index(), controlIndex);
    if (!record) return;
    const ControlCallback callback = host.ControlCallbackAt(field);
    if (callback)
        callback(window, record->id, reinterpret_cast<UiControl*>(ControlField(host.Index(), controlIndex, kCfOwner)),
                 record->typeCode);
}

// Leaves area untouched when the query fails. WM_GETMINMAXINFO starts from a zeroed rectangle, so
// a failure there gives a maximised size of 1 by 0.
bool GetWorkArea(RECT& area) {
    RECT work{};
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) return false;
    area = work;
    return true;
}

// Nothing is drawn here: the window's picture is already composed in the work buffer, and only the
// invalid rectangle is copied to the screen.
void PaintFromWorkBuffer(HWND window, HDC workDc) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    const RECT& r = paint.rcPaint;
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, workDc, r.left, r.top, SRCCOPY);
    EndPaint(window, &paint);
}

// Answers are taken in this order: the host's message hook first, where -1 means no answer; then
// the result a case set; then the procedure the host replaced. A case that sets result therefore
// keeps the replaced procedure from seeing the message.
LRESULT DefaultWindowMessage(UiWindow& host, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                             std::optional<LRESULT> result) {
    if (host.OnMessage()) {
        const FieldValue answer = host.OnMessage()(window, message, wParam, lParam);
        if (answer != -1) return answer;
    }
    if (result) return *result;
    return CallWindowProcA(host.OldProcedure(), window, message, wParam, lParam);
}

// Walks the controls from last to first, so where visible controls overlap, the one latest in the
// list wins. Indices are 1-based and 0 means no visible control under the point. controlId is
// written only on a hit.
int HitTestControl(int windowIndex, LPARAM point, int* controlId) {
    WindowRecord* record = WindowRecordAt(windowIndex);
    if (!record) return 0;
    const float x = static_cast<float>(SignedLoWord(point)), y = static_cast<float>(SignedHiWord(point));
    for (int j = record->controls.Count(); j >= 1; --j) {
        const ControlRecord& control = record->controls[j];
        if (control.styleFlags != 0 && PointInRect(control.bounds, x, y)) {
            if (controlId) *controlId = control.id;
            return j;
        }
    }
    return 0;
}

// The border bands are 8 pixels at the top and left and 10 at the right and bottom, with 10-pixel
// corners in the top and bottom rows. Example with w=300 and h=200: (5,100) is zone 1, (295,3) is
// zone 5 and (150,195) is zone 6. Zones 1 to 8 run left, right, top, top-left, top-right, bottom,
// bottom-left, bottom-right, the order SC_SIZE + zone relies on in BorderSizing.
int SizingZoneAt(LPARAM point, int w, int h, bool setCursor) {
    const int x = SignedLoWord(point), y = SignedHiWord(point);
    int zone = 0;
    if (y < 8) zone = x < 10 ? 4 : x > w - 10 ? 5 : 3;
    else if (y > h - 10) zone = x < 10 ? 7 : x > w - 10 ? 8 : 6;
    else if (x < 8) zone = 1;
    else if (x > w - 10) zone = 2;
    if (zone && setCursor) {
        static const LPCSTR kCursors[] = {nullptr, IDC_SIZEWE, IDC_SIZEWE, IDC_SIZENS, IDC_SIZENWSE,
                                          IDC_SIZENESW, IDC_SIZENS, IDC_SIZENESW, IDC_SIZENWSE};
        SetCursor(LoadCursorA(nullptr, kCursors[zone]));
    }
    return zone;
}

// Takes border moves and presses before any control sees them, unless fixed size, a capture or a
// maximised window rules sizing out. Returning true swallows the message: the hovered control is
// repainted normal, and a left press hands the drag to the system's sizing loop.
bool UiWindow::BorderSizing(HWND host, UINT message, LPARAM lParam) {
    if (fixedSize_ != 0 || capturing_ != 0) return false;
    if (message != WM_MOUSEMOVE && message != WM_LBUTTONDOWN && message != WM_RBUTTONDOWN) return false;
    if (IsZoomed(host)) return false;
    const int zone = SizingZoneAt(lParam, WindowWidth(), WindowHeight());
    if (zone == 0) return false;
    const int hovered = hovered_;
    if (hovered) SendToControl(Index(), hovered, host, WM_PAINT, 0, kPaintNormal, 1);
    if (message == WM_LBUTTONDOWN) SendMessageA(host, WM_SYSCOMMAND, SC_SIZE + zone, 0);
    return true;
}

// hitOut names the control that gets the press and release callbacks in WindowProc. It stays 0
// when the border took the message, and during a capture it stays 0 for every message except the
// release.
void UiWindow::DispatchMouse(HWND host, UINT message, WPARAM wParam, LPARAM lParam, int& hitOut) {
    hitOut = 0;
    if (BorderSizing(host, message, lParam)) return;
    // During a capture every message goes to the pressed control wherever the pointer is, which
    // lets a drag follow the pointer.
    if (capturing_ != 0) {
        const ControlGuard pressed(Index(), pressed_);
        SendToControl(Index(), pressed.Index(), host, message, wParam, lParam, 1);
        if (message == WM_LBUTTONUP) {
            const ControlGuard hit(Index(), HitTestControl(Index(), lParam));
            // The press is over before anyone hears of the click: a callback
            // that pumps messages must not see a stale press.
            pressed_ = 0;
            capturing_ = 0;
            ReleaseCapture();
            // A release over another control, or over none, ends the press without a click.
            if (hit && hit.Index() == pressed.Index()) {
                SendToControl(Index(), hit.Index(), host, UIM_CLICK, 0, 0, 1);
                // On a click the order is: UIM_CLICK to the control, then the system menu if the
                // control is the icon, then the host's click callback.
                if (hit && IsIconControl(*this, hit.Index())) OpenSystemMenu(*this, host, lParam);
                if (hit) CallControlCallback(*this, host, kWfOnClick, hit.Index());
            }
            hitOut = hit.Index();
        }
        return;
    }
    // Every callback below may remove controls: each step re-finds its control.
    ControlGuard hit(Index(), HitTestControl(Index(), lParam));
    const ControlGuard hovered(Index(), hovered_);
    const bool entered = hovered.Index() != hit.Index();
    // Leaving a control clears the tooltip, repaints the control as left and fires its leave
    // callback, in that order, before the newly hit control hears anything.
    if (hovered && entered && IsVisibleControl(Index(), hovered.Index())) {
        SharedToolTip().Show("", "");
        SendToControl(Index(), hovered.Index(), host, WM_PAINT, 0, kPaintMouseLeft, 1);
        if (hovered) CallControlCallback(*this, host, kWfOnMouseLeave, hovered.Index());
    }
    if (hit) {
        const ControlRecord* record = ControlRecordAt(Index(), hit.Index());
        const bool disabled = ControlField(Index(), hit.Index(), kCfDisabled) != 0;
        if (message == WM_LBUTTONDOWN) {
            // Only enabled controls with nonzero extra take focus and capture. The previously
            // focused control is repainted and told of its loss before the new one's focus
            // callback runs, and keyboard focus is then pulled to the host window.
            if (record && record->extra != 0 && !disabled) {
                focusRectShown_ = 0;
                capturing_ = 1;
                pressed_ = hit.Index();
                SetCapture(host);
                const ControlGuard previous(Index(), focused_);
                focused_ = hit.Index();
                if (previous && previous.Index() != hit.Index() && IsVisibleControl(Index(), previous.Index())) {
                    SendToControl(Index(), previous.Index(), host, WM_PAINT, 0, kPaintFocusLost, 1);
                    if (previous) CallControlCallback(*this, host, kWfOnLostFocus, previous.Index());
                }
                if (hit) CallControlCallback(*this, host, kWfOnFocus, hit.Index());
                HWND focus = GetFocus();
                if (focus != host) {
                    if (focus) SendMessageA(focus, WM_KILLFOCUS, 0, 0);
                    SetFocus(host);
                }
            } else if (disabled && !(notDraggable_ & 1) && LeftButtonHeld()) {
                SendMessageA(host, WM_NCLBUTTONDOWN, HTCAPTION, 0);
            }
        }
        // Every mouse message reaches the control under the pointer, after any capture or focus
        // change above.
        SendToControl(Index(), hit.Index(), host, message, wParam, lParam, 1);
        if (UiControl* control = ControlObject(Index(), hit.Index())) {
            // A cursor field of 0 or 32512 leaves the cursor as it is; any other value is loaded
            // as a system cursor resource.
            const int cursor = static_cast<int>(control->Field(kCfCursor));
            if (cursor != 0 && cursor != 32512) SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(cursor)));
        }
        // The enter callback fires only on a move onto a new control, and the tooltip shows only
        // when the control's text is not empty.
        if (message == WM_MOUSEMOVE && entered && hit) {
            CallControlCallback(*this, host, kWfOnMouseEnter, hit.Index());
            const UiControl* control = ControlObject(Index(), hit.Index());
            const char* tip = control ? reinterpret_cast<const char*>(control->Field(kCfToolTip)) : nullptr;
            if (tip && *tip) SharedToolTip().Show("", tip);
        }
    } else {
        SharedToolTip().Show("", "");
        if (message == WM_LBUTTONDOWN) {
            HWND focus = GetFocus();
            if (focus != host) {
                if (focus) SendMessageA(focus, WM_KILLFOCUS, 0, 0);
                SetFocus(host);
            }
            if (!(notDraggable_ & 1) && LeftButtonHeld()) SendMessageA(host, WM_NCLBUTTONDOWN, HTCAPTION, 0);
        }
    }
    // 0 here means the pointer is over no control, so the next move onto one counts as entering.
    hovered_ = hit.Index();
    hitOut = hit.Index();
}

// Wheel messages carry screen coordinates, so the point is made window-relative and repacked with
// y in the high word. Example: screen (500,300) in a window whose rect starts at (400,250) tests
// (100,50), packed as 0x00320064. The wheel goes straight to the control, with no hover or capture
// handling.
void UiWindow::OnMouseWheel(HWND host, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* record = WindowRecordAt(Index());
    if (!record) return;
    const int x = SignedLoWord(lParam) - record->rect.left, y = SignedHiWord(lParam) - record->rect.top;
    const int hit = HitTestControl(Index(), static_cast<LPARAM>((y << 16) | (x & 0xFFFF)));
    if (hit > 0) SendToControl(Index(), hit, host, message, wParam, lParam, 0);
}

LRESULT CALLBACK UiWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    UiWindow* self = HostOf(window);
    if (!self) return DefWindowProcA(window, message, wParam, lParam);
    UiWindow& host = *self;
    const int w = host.Index();
    std::optional<LRESULT> result;
    int hit = 0;
    switch (message) {
    case WM_DESTROY: {
        // Clearing the shared flag lets the next host window the pointer enters ask for its own
        // leave notice.
        MouseLeaveTracking = 0;
        // The replaced procedure is read before OnDestroy runs, and the final call uses that
        // value.
        const WNDPROC old = host.OldProcedure();
        host.OnDestroy(window);
        // The object is detached now; the window's own procedure still hears it.
        if (host.OnMessage()) {
            const FieldValue answer = host.OnMessage()(window, message, wParam, lParam);
            if (answer != -1) return answer;
        }
        return CallWindowProcA(old, window, message, wParam, lParam);
    }
    case WM_MOVE:
        RefreshWindowRect(window, w);
        SharedToolTip().RefreshRect(window);
        break;
    case WM_SIZE:
        RefreshWindowRect(window, w);
        host.OnSize(window, SignedLoWord(lParam), SignedHiWord(lParam));
        SharedToolTip().RefreshRect(window);
        result = 0;
        break;
    case WM_KILLFOCUS: {
        const int focused = host.FocusedIndex();
        // Only an enabled focused control in a window that is still active loses its focus look
        // here.
        if (focused != 0 && GetActiveWindow() == window && ControlField(w, focused, kCfDisabled) == 0) {
            host.SetFocusedIndex(0);
            SendToControl(w, focused, window, WM_PAINT, 0, kPaintFocusLost, 1);
        }
        break;
    }
    case WM_SETTEXT:
        host.DrawTitle(lParam ? reinterpret_cast<const char*>(lParam) : "", true, true);
        break;
    case WM_SETICON: {
        // The window keeps the icon first; then the caption shows it.
        const LRESULT previous = DefaultWindowMessage(host, window, message, wParam, lParam, std::nullopt);
        // The icon is redrawn only if the window still maps to this host after the hook and the
        // replaced procedure have run.
        if (HostOf(window) == &host) host.RedrawIcon();
        return previous;
    }
    case WM_PAINT:
        if (WindowRecord* record = WindowRecordAt(w)) PaintFromWorkBuffer(window, record->work.Dc());
        result = 0;
        break;
    case WM_CLOSE:
        // A minimised window shows nothing to animate, and the animation's
        // layered frames at its minimised size would be what comes back when
        // it is restored (Wine keeps that size for a window hidden meanwhile).
        if (host.CloseAnimation() != 0 && !IsIconic(window)) PlayCloseAnimation(w, host.CloseAnimation());
        break;
    case WM_GETMINMAXINFO: {
        RefreshWindowRect(window, w);
        RECT work{};
        GetWorkArea(work);
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        if (info) {
            // The maximised size is the work area, one pixel wider. The minimum width is 28 per
            // caption button, plus 11 with a close button, plus 40. Example: three buttons with
            // the close flag give 84 + 11 + 40 = 135 by 40.
            info->ptMaxSize = {work.right - work.left + 1, work.bottom - work.top};
            info->ptMaxPosition = {work.left, work.top};
            const int buttons = static_cast<int>(host.CaptionButtons().size());
            info->ptMinTrackSize = {28 * buttons + ((host.CaptionFlags() & kCaptionClose) ? 11 : 0) + 40, 40};
        }
        result = 0;
        break;
    }
    case WM_WINDOWPOSCHANGING: {
        auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
        if (position) {
            const int flags = static_cast<std::int16_t>(position->flags & 0xFFFF);
            // A window being minimised goes just below the screen. The system
            // sets the new state before this message, so a restore (of a
            // hidden, minimised window too) is not iconic here and keeps the
            // place the system gives it: where it was before it was minimised.
            if ((flags & 0x8000) && !(flags & SWP_NOMOVE) && (flags & SWP_SHOWWINDOW) && IsIconic(window)) {
                // The right edge lines up with the screen's right edge and the top sits at the
                // screen's bottom, so none of the window is on screen.
                position->x = GetSystemMetrics(SM_CXSCREEN) - position->cx;
                position->y = GetSystemMetrics(SM_CYSCREEN);
                result = 0;
            }
        }
        break;
    }
    case WM_NCCALCSIZE:
        // With wParam 1 the proposed rectangle comes back unchanged, so the client area covers the
        // whole window and the skin draws the frame.
        if (wParam == 1) return 1;
        break;
    case WM_NCACTIVATE:
        // Neither the replaced procedure nor the default one runs, so no system caption is
        // painted; the nonzero answer on deactivation lets the deactivation go ahead.
        return wParam == 0 ? 1 : 0;
    case WM_KEYDOWN:
        host.OnKeyDown(window, wParam, lParam);
        break;
    case WM_KEYUP:
        host.OnKeyUp(window, wParam, lParam);
        break;
    case WM_CHAR:
        host.OnChar(window, wParam, lParam);
        break;
    case WM_SYSKEYDOWN:
        host.OnSysKeyDown(window, wParam, lParam);
        break;
    case WM_COMMAND:
        // Menu choices, such as those from the menu OpenSystemMenu shows, come back as WM_COMMAND
        // and are replayed as system commands.
        SendMessageA(window, WM_SYSCOMMAND, wParam, 0);
        break;
    case WM_TIMER:
        host.OnTimer(window, wParam, lParam);
        break;
    case WM_MOUSEMOVE:
        // Leave tracking is requested once per entry, and the tooltip's rectangle is refreshed at
        // the same time.
        if (MouseLeaveTracking == 0) {
            SharedToolTip().RefreshRect(window);
            MouseLeaveTracking = TrackMouseLeave(window, TME_LEAVE);
        }
        host.DispatchMouse(window, message, wParam, lParam, hit);
        break;
    case WM_LBUTTONDOWN:
        host.DispatchMouse(window, message, wParam, lParam, hit);
        // SYNTH_MARK marks a press replayed from WM_LBUTTONDBLCLK. On empty space within 25 pixels
        // of the top of a maximisable window it toggles maximise and restore; on a control it
        // becomes a double click.
        if (hit == 0 && wParam == SYNTH_MARK && SignedHiWord(lParam) < 25 &&
            (host.CaptionFlags() & kCaptionMaximize)) {
            // Only enter the system's move loop while the button is really down:
            // after it is up the loop would wait for a release that never comes.
            if (LeftButtonHeld()) SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
            PostMessageA(window, WM_SYSCOMMAND, IsZoomed(window) ? SC_RESTORE : SC_MAXIMIZE, 0);
            if (LeftButtonHeld()) SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
        } else if (hit > 0 && wParam == SYNTH_MARK) {
            const ControlGuard control(host.Index(), hit);
            SendToControl(host.Index(), hit, window, WM_LBUTTONDBLCLK, wParam, lParam, 1);
            if (control) CallControlCallback(host, window, kWfOnDoubleClick, control.Index());
        } else if (hit > 0) {
            // DispatchMouse reports no hit while a capture is in progress, so a plain press fires
            // mouse-down only outside a capture.
            CallControlCallback(host, window, kWfOnMouseDown, hit);
        }
        break;
    case WM_LBUTTONUP:
        host.DispatchMouse(window, message, wParam, lParam, hit);
        // Mouse-up follows any click callback DispatchMouse made. It fires for a release over a
        // control, whether or not that release ended a capture.
        if (hit > 0) CallControlCallback(host, window, kWfOnMouseUp, hit);
        break;
    case WM_LBUTTONDBLCLK:
        // The double click is replayed as a marked WM_LBUTTONDOWN, so it passes through
        // DispatchMouse like a press before the double-click handling there.
        SendMessageA(window, WM_LBUTTONDOWN, SYNTH_MARK, lParam);
        return 0;
    case WM_RBUTTONDOWN:
        host.DispatchMouse(window, message, wParam, lParam, hit);
        if (hit > 0) {
            const ControlGuard control(host.Index(), hit);
            // The icon control opens the system menu on a right press as well as on a left click.
            if (IsIconControl(host, hit)) OpenSystemMenu(host, window, lParam);
            if (control) CallControlCallback(host, window, kWfOnRightDown, control.Index());
        }
        break;
    case WM_RBUTTONUP:
        host.DispatchMouse(window, message, wParam, lParam, hit);
        if (hit > 0) CallControlCallback(host, window, kWfOnRightUp, hit);
        break;
    case WM_MOUSEWHEEL:
        host.OnMouseWheel(window, message, wParam, lParam);
        break;
    case WM_SHOWWINDOW:
        if (wParam) RestoreAfterCloseAnimation(w);
        break;
    case WM_EXITSIZEMOVE:
        RefreshWindowRect(window, w);
        break;
    case WM_MOUSELEAVE: {
        MouseLeaveTracking = 0;
        // A drag (a scroll bar's thumb) follows the pointer outside the window
        // until the button comes up, so its press and capture stay.
        const UiControl* dragging = host.Capturing() ? ControlObject(w, host.PressedIndex()) : nullptr;
        if (dragging && dragging->HoldsPointer() && GetCapture() == window) break;
        const int hovered = host.HoveredIndex();
        // The hovered control is repainted as left and cleared, so coming back over it counts as
        // entering.
        if (hovered != 0) {
            SendToControl(w, hovered, window, WM_PAINT, 0, kPaintMouseLeft, 1);
            host.SetHoveredIndex(0);
        }
        // The pointer is gone: a press that left with it is over, so a later
        // release over a control is no click.
        host.SetPressedIndex(0);
        host.SetCapturing(false);
        ReleaseCapture();
        break;
    }
    case UIM_SETMNEMONIC:
        // These private messages answer from host state and skip both the hook and the replaced
        // procedure.
        return host.SetMnemonic(static_cast<int>(wParam), static_cast<int>(lParam));
    case UIM_GETSKINIMAGE:
        return reinterpret_cast<LRESULT>(host.Skin().Handle());
    case UIM_GETTHEMECOLOR:
        return static_cast<LRESULT>(host.ThemeColor());
    default:
        break;
    }
    return DefaultWindowMessage(host, window, message, wParam, lParam, result);
}

}  // namespace ui
