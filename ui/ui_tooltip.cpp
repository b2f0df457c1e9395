#include "ui/ui_tooltip.h"

#include <cstddef>

namespace ui {

// The tool record goes to the control at its full size (72 bytes on Win64),
// which common controls 6 accept; Skelvane.exe asks for them in its manifest.
static_assert(sizeof(TTTOOLINFOA) == offsetof(TTTOOLINFOA, lpReserved) + sizeof(void*));

void UiToolTip::Create() {
    if (window_) return;
    // The tooltip class exists only once the common controls are initialised.
    INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&init);
    window_ = CreateWindowExA(0, TOOLTIPS_CLASSA, "", TTS_ALWAYSTIP, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                              nullptr);
}

void UiToolTip::FillRecord(HWND host) {
    tool_.cbSize = sizeof tool_;
    tool_.uFlags = TTF_SUBCLASS;
    tool_.hwnd = host;
    tool_.uId = reinterpret_cast<UINT_PTR>(host);
    GetClientRect(host, &tool_.rect);
    tool_.hinst = nullptr;
    tool_.lpszText = text_.empty() ? nullptr : text_.data();
}

LRESULT UiToolTip::SendRecord(UINT message) {
    if (!window_) return 0;
    tool_.lpszText = text_.empty() ? nullptr : text_.data();
    return SendMessageA(window_, message, 0, reinterpret_cast<LPARAM>(&tool_));
}

void UiToolTip::Attach(HWND host) {
    if (window_) SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    FillRecord(host);
    SetInitialDelay(500);
    SendRecord(TTM_ADDTOOLA);
    if (!window_) return;
    const std::wstring theme = WideText("TOOLTIP");
    SendMessageA(window_, 0x200B /* CCM_SETWINDOWTHEME */, 0, reinterpret_cast<LPARAM>(theme.c_str()));
    SendMessageA(window_, TTM_SETMAXTIPWIDTH, 0, 1024);
}

void UiToolTip::Detach(HWND host) {
    tool_.cbSize = sizeof tool_;
    tool_.hwnd = host;
    tool_.uId = reinterpret_cast<UINT_PTR>(host);
    SendRecord(TTM_DELTOOLA);
}

void UiToolTip::Show(const AnsiText& title, const AnsiText& text, int icon, std::optional<COLORREF> textColor,
                     COLORREF backgroundColor) {
    // A tool without text never shows, so when it has none already there is
    // nothing on screen to hide and nothing to change.
    if (text.empty() && text_.empty()) return;
    if (window_) SendMessageA(window_, TTM_POP, 0, 0);
    SetTitle(title, icon);
    if (textColor && window_) {
        SendMessageA(window_, TTM_SETTIPTEXTCOLOR, *textColor, 0);
        SendMessageA(window_, TTM_SETTIPBKCOLOR, backgroundColor, 0);
    }
    text_ = text;
    // Delete the old tool first: adding a second tool for the same window and
    // then deleting the first removes the shared subclass, and no tip shows.
    SendRecord(TTM_DELTOOLA);
    SendRecord(TTM_ADDTOOLA);
}

void UiToolTip::UpdateText(const AnsiText& title, const AnsiText& text, int icon, std::optional<COLORREF> textColor,
                           COLORREF backgroundColor) {
    if (text.empty() && text_.empty()) return;
    SetTitle(title, icon);
    if (textColor && window_) {
        SendMessageA(window_, TTM_SETTIPTEXTCOLOR, *textColor, 0);
        SendMessageA(window_, TTM_SETTIPBKCOLOR, backgroundColor, 0);
    }
    text_ = text;
    SendRecord(TTM_UPDATETIPTEXTA);
}

void UiToolTip::SetAutoPopDelay(int milliseconds) {
    if (window_) SendMessageA(window_, TTM_SETDELAYTIME, TTDT_AUTOPOP, milliseconds);
}

void UiToolTip::SetInitialDelay(int milliseconds) {
    if (window_) SendMessageA(window_, TTM_SETDELAYTIME, TTDT_INITIAL, milliseconds);
}

void UiToolTip::SetTitle(const AnsiText& title, int icon) {
    title_ = title;
    if (!window_) return;
    // An empty title string still gets a (blank) title line: no title is a null one.
    const LPARAM text = title_.empty() ? 0 : reinterpret_cast<LPARAM>(title_.c_str());
    SendMessageA(window_, TTM_SETTITLEA, static_cast<WPARAM>(icon), text);
}

void UiToolTip::RefreshRect(HWND host) { FillRecord(host); }

void UiToolTip::Destroy() {
    if (window_ && IsWindow(window_)) DestroyWindow(window_);
    window_ = nullptr;
}

}  // namespace ui
