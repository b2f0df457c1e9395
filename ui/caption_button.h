// The title-bar buttons of a host window: close, maximise/restore, minimise and
// four custom kinds, drawn from the shared caption sprite sheet.
#pragma once

#include "ui/ui_control.h"

namespace ui {

class UiCaptionButton : public UiControl {
public:
    // Returns the control id, 0 when the host is not skinned.
    int Create(HWND host, int x, int y, int width, int height, int kind, bool visible = true);
    int Kind() const { return kind_; }

    FieldValue OnMessage(HWND host, UINT message, WPARAM wParam, LPARAM lParam, int windowIndex, int controlIndex,
                         int paintAlone) override;

    // Left edge of the sprite cell for a kind and state (0 normal, 1 hover, 2 pressed).
    static int CellX(int kind, bool maximized, int state);
    static int CellWidth(int kind) { return kind == 4 ? 39 : 28; }

protected:
    FieldValue ClassField(int k) const override;
    void SetClassField(int k, FieldValue value) override;

private:
    void DrawCell(HWND host, int windowIndex, int controlIndex, int paintAlone, int state, int newFade);

    int lastMessage_ = 0;  // 11
    int fadeAlpha_ = 0;    // 12
    int kind_ = 0;         // 13
};

}  // namespace ui
