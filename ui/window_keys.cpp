// Keys, Tab focus, mnemonics and timers of host windows.
#include "ui/paint.h"
#include "ui/ui_control.h"
#include "ui/ui_picture.h"
#include "ui/ui_window.h"

namespace ui {

void CallControlCallback(UiWindow& host, HWND window, int field, int controlIndex);

namespace {

// True while either Ctrl key is held, because GetKeyState sets the high bit of its SHORT result,
// making it negative, for a key that is down.
bool CtrlDown() { return GetKeyState(VK_CONTROL) < 0; }

// A control counts as usable when its record exists, its style flags are nonzero and its disabled
// field is zero. Tab, Space/Return and mnemonics only act on usable controls.
bool IsUsable(int windowIndex, int controlIndex) {
    const ControlRecord* record = ControlRecordAt(windowIndex, controlIndex);
    return record && record->styleFlags != 0 && ControlField(windowIndex, controlIndex, kCfDisabled) == 0;
}

// Returns 0 when the record is missing, as IdOf does, so callers get no type or id instead of a
// failure.
int TypeOf(int windowIndex, int controlIndex) {
    const ControlRecord* record = ControlRecordAt(windowIndex, controlIndex);
    return record ? record->typeCode : 0;
}

int IdOf(int windowIndex, int controlIndex) {
    const ControlRecord* record = ControlRecordAt(windowIndex, controlIndex);
    return record ? record->id : 0;
}

// The character a key stands for, 0 for keys that type none (F1-F12 and the like).
int KeyCharacter(WPARAM key) {
    // The mask clears the top bit, which MapVirtualKey sets for dead keys, so accent keys still
    // give their character. Only printable ASCII from 0x20 to 0x7E passes.
    const UINT character = MapVirtualKeyA(static_cast<UINT>(key), MAPVK_VK_TO_CHAR) & 0x7FFFFFFF;
    return character >= 0x20 && character < 0x7F ? static_cast<int>(character) : 0;
}

// Upper-cases ASCII letters only, so mnemonic matching ignores case. Other values pass through
// unchanged.
int FoldAscii(int c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }

// Sends the click, runs the click callback, then forces a repaint. Each later step re-checks the
// guard because the click handler or the callback may remove the control.
void ClickControl(UiWindow& host, HWND window, int controlIndex) {
    const ControlGuard control(host.Index(), controlIndex);
    SendToControl(control.WindowIndex(), control.Index(), window, UIM_CLICK, 0, 0, 1);
    if (control) CallControlCallback(host, window, kWfOnClick, control.Index());
    if (control) SendToControl(control.WindowIndex(), control.Index(), window, WM_PAINT, 0, kPaintForced, 1);
}

}  // namespace

void UiWindow::OnKeyDown(HWND host, WPARAM key, LPARAM lParam) {
    int w = Index();
    const int focusedAtFirst = focused_;
    if (!IsValidIndex(w, focusedAtFirst)) return;
    // The guard is taken before the key-down callback, so if the callback removes controls the key
    // still reaches the same control under its new index, or is dropped once that control is gone.
    const ControlGuard control(w, focusedAtFirst);
    // A callback result other than -1 consumes the key. Only -1 lets the default handling below
    // run.
    if (onKeyDown_ && onKeyDown_(host, IdOf(w, focusedAtFirst), static_cast<FieldValue>(key), lParam) != -1)
        return;
    w = control.WindowIndex();
    const int focused = control.Index();
    if (!focused) return;
    const int type = TypeOf(w, focused);
    // Edit boxes get Ctrl+A/C/V/X and the navigation keys a second time as WM_CHAR marked with
    // SYNTH_MARK, since these keys type no character of their own.
    if (type == kTypeEditBox) {
        const bool shortcut = CtrlDown() && (key == 'A' || key == 'C' || key == 'V' || key == 'X');
        const bool navigation = key == VK_DELETE || key == VK_HOME || key == VK_END || key == VK_LEFT || key == VK_RIGHT;
        if (shortcut || navigation) SendToControl(w, focused, host, WM_CHAR, key, SYNTH_MARK, 1);
    } else if (key == VK_TAB) {
        if (CtrlDown() && type == kTypeScrollBar) SendToControl(w, focused, host, UIM_CTRLTAB, 0, 0, 1);
    } else if ((key == VK_SPACE || key == VK_RETURN) && IsUsable(w, focused)) {
        ClickControl(*this, host, focused);
    }
    // Whichever branch ran, the focused control, if it still exists, also gets the raw WM_KEYDOWN.
    if (control) SendToControl(control.WindowIndex(), control.Index(), host, WM_KEYDOWN, key, lParam, 1);
}

void UiWindow::OnKeyUp(HWND host, WPARAM key, LPARAM lParam) {
    const int w = Index();
    WindowRecord* record = WindowRecordAt(w);
    if (!record) return;
    if (key == VK_TAB) {
        // Ctrl+Tab never moves focus; OnKeyDown has already sent it to a focused scroll bar.
        if (CtrlDown()) return;
        const int previous = focused_;
        const int count = record->controls.Count();
        const int iconId = icon_->Id();
        int found = 0;
        // Each control is tried at most once, starting after the focused one.
        for (int step = 1; step <= count && !found; ++step) {
            // Wraps over the 1-based indices: with 4 controls and control 3 focused, steps 1 to 4
            // try 4, 1, 2, 3. An empty window runs no steps, and the last step reaches the focused
            // control itself.
            const int j = ((previous + step - 1) % count) + 1;
            const ControlRecord& control = record->controls[j];
            // Also skips controls whose extra field is zero, caption buttons and the control that
            // shows the window icon.
            if (IsUsable(w, j) && control.extra != 0 && control.typeCode != kTypeCaptionButton &&
                !(iconId != 0 && control.id == iconId))
                found = j;
        }
        if (!found) return;
        // The host names the new control before the old one repaints, so the
        // old one paints (and its callback sees) that it no longer has the focus.
        const ControlGuard next(w, found);
        const ControlGuard lost(w, previous);
        focused_ = found;
        focusRectShown_ = 1;
        if (lost && ControlRecordAt(w, lost.Index())->styleFlags != 0) {
            SendToControl(w, lost.Index(), host, WM_PAINT, 0, kPaintFocusLost, 1);
            if (lost) CallControlCallback(*this, host, kWfOnLostFocus, lost.Index());
        }
        if (!next) return;
        SendToControl(next.WindowIndex(), next.Index(), host, WM_PAINT, 0, kPaintForced, 1);
        if (next) CallControlCallback(*this, host, kWfOnFocus, next.Index());
        HWND focus = GetFocus();
        // Keyboard focus goes back to the host window. Whatever window held it gets WM_KILLFOCUS
        // sent directly before SetFocus moves it.
        if (focus != host) {
            if (focus) SendMessageA(focus, WM_KILLFOCUS, 0, 0);
            SetFocus(host);
        }
        return;
    }
    const int focused = focused_;
    if (!IsValidIndex(w, focused)) return;
    // The callback may remove controls: the key goes to the focused control
    // found again, never to whichever control took its index.
    const ControlGuard control(w, focused);
    if (onKeyUp_ && onKeyUp_(host, IdOf(w, focused), static_cast<FieldValue>(key), lParam) != -1)
        return;
    if (control) SendToControl(control.WindowIndex(), control.Index(), host, WM_KEYUP, key, lParam, 1);
}

void UiWindow::OnChar(HWND host, WPARAM character, LPARAM lParam) {
    const int w = Index();
    const int focused = focused_;
    if (!IsValidIndex(w, focused)) return;
    const ControlGuard control(w, focused);
    if (onChar_ && onChar_(host, IdOf(w, focused), static_cast<FieldValue>(character), lParam) != -1)
        return;
    if (control) SendToControl(control.WindowIndex(), control.Index(), host, WM_CHAR, character, lParam, 1);
}

void UiWindow::OnSysKeyDown(HWND host, WPARAM key, LPARAM) {
    // Compare characters: F1 (0x70) is no "p", and the number pad types digits.
    const int typed = KeyCharacter(key);
    if (typed == 0) return;
    // Iterates over a copy because the click callback may call SetMnemonic and change mnemonics_
    // during the loop. The first usable match wins; a removed or unusable target lets a later
    // entry with the same key try.
    for (const MnemonicEntry& entry : std::vector<MnemonicEntry>(mnemonics_)) {
        if (FoldAscii(entry.key & 0xFF) != FoldAscii(typed)) continue;
        const int index = ControlIndexOf(Index(), entry.controlId);
        if (index == 0 || !IsUsable(Index(), index)) continue;
        ClickControl(*this, host, index);
        return;
    }
}

// Keeps at most one entry per control id: an existing entry is updated, or removed when key is 0.
// Returns 0 only when key 0 names a control that has no entry.
int UiWindow::SetMnemonic(int controlId, int key) {
    for (auto it = mnemonics_.begin(); it != mnemonics_.end(); ++it) {
        if (it->controlId != controlId) continue;
        if (key == 0) mnemonics_.erase(it);
        else it->key = key;
        return 1;
    }
    if (key == 0) return 0;
    mnemonics_.push_back({key, controlId});
    return 1;
}

void UiWindow::OnTimer(HWND host, WPARAM id, LPARAM lParam) {
    WindowRecord* record = WindowRecordAt(Index());
    // Each fade-in tick raises fadeAlpha_ by 51 and blends the work bitmap over the window, so 51,
    // 102, 153, 204 and 255 take five ticks. The sixth tick stops the timer and clears the
    // painting_ that Redraw left set.
    if (id == kFadeInTimerId) {
        if (!record) {
            StopTimer(host, id);
            fadeAlpha_ = 0;
            return;
        }
        HDC target = record->windowDc;
        if (record->alpha != -1) {
            target = record->layered.Dc();
            PresentLayered(host, record->layered.Dc(), size_[0], size_[1]);
        }
        if (fadeAlpha_ >= 255) {
            painting_ = 0;
            StopTimer(host, id);
            fadeAlpha_ = 0;
            return;
        }
        fadeAlpha_ = std::min(fadeAlpha_ + 51, 255);
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(fadeAlpha_), 0};
        AlphaBlend(target, 0, 0, size_[0], size_[1], record->work.Dc(), 0, 0, size_[0], size_[1], blend);
        return;
    }
    // While a redraw is running (bit 0 of painting_), control timer ticks are dropped but the
    // timers keep running.
    if (painting_ & 1) return;
    // Control timer ids pack the window index in the low 16 bits and the control index in the high
    // 16 bits, each read as a signed 16-bit value.
    const int w = static_cast<std::int16_t>(id & 0xFFFF);
    const int c = static_cast<std::int16_t>((id >> 16) & 0xFFFF);
    // A tick whose control is gone, or whose window record now belongs to another window, stops
    // its timer.
    if (IsValidIndex(w, c) && WindowRecordAt(w)->window == host)
        SendToControl(w, c, host, WM_TIMER, id, lParam, 1);
    else
        StopTimer(host, id);
}

}  // namespace ui
