// The one common-controls tooltip window shared by every host window. Each host
// is one tool covering its whole client area.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <optional>

#include "ui/records.h"

namespace ui {

class UiToolTip {
public:
    UiToolTip() = default;
    UiToolTip(const UiToolTip&) = delete;
    UiToolTip& operator=(const UiToolTip&) = delete;
    ~UiToolTip() { Destroy(); }

    // Creates the tooltip window once; a second call does nothing.
    void Create();
    void Attach(HWND host);
    void Detach(HWND host);
    void Show(const AnsiText& title, const AnsiText& text, int icon = 0, std::optional<COLORREF> textColor = std::nullopt,
              COLORREF backgroundColor = 0);
    void UpdateText(const AnsiText& title, const AnsiText& text, int icon = 0,
                    std::optional<COLORREF> textColor = std::nullopt, COLORREF backgroundColor = 0);
    void SetAutoPopDelay(int milliseconds);
    void SetInitialDelay(int milliseconds);
    void SetTitle(const AnsiText& title, int icon);
    void RefreshRect(HWND host);
    HWND Handle() const { return window_; }
    void Destroy();

    const AnsiText& CurrentText() const { return text_; }

private:
    void FillRecord(HWND host);
    LRESULT SendRecord(UINT message);

    HWND window_ = nullptr;
    TTTOOLINFOA tool_{};
    AnsiText text_;
    AnsiText title_;
};

}  // namespace ui
