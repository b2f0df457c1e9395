// The base of every toolkit control: identity, geometry, visibility, z-order,
// tooltip, cursor, tag, the redraw switch and event bindings. A control is not a
// native window: it is this object plus a ControlRecord in its host's list.
#pragma once

#include <optional>
#include <vector>

#include "ui/fields.h"
#include "ui/records.h"
#include "ui/timers.h"

namespace ui {

enum ControlTypeCode : int {
    kTypeCaptionButton = 1,
    kTypePushButton = 2,
    kTypeLabel = 3,
    kTypePicture = 4,
    kTypeIconButton = 7,
    kTypeListView = 8,
    kTypeEditBox = 9,
    kTypeScrollBar = 13,
};

constexpr int kStyleVisible = 1;

class UiControl : public NumberedFields {
public:
    UiControl() = default;
    UiControl(const UiControl&) = delete;
    UiControl& operator=(const UiControl&) = delete;
    ~UiControl() override;

    // Text fields read as a pointer to the held text and are set from a
    // NUL-terminated text (copied); the bounds read as a pointer to the held
    // RectF and are set from a RectF pointer (copied).
    FieldValue Field(int k) const override;
    void SetField(int k, FieldValue value) override;

    // ---- The base operations --------------------------------------------------------
    void Create(HWND host, const RectF& bounds, int typeCode, int styleFlags, std::optional<int> extra = std::nullopt,
                std::optional<int> cursor = std::nullopt);
    int WindowIndex() const { return windowIndex_; }
    RectF Bounds() const { return bounds_; }
    int Id() const { return id_; }
    bool Disabled(std::optional<bool> value = std::nullopt);
    int Left(std::optional<int> value = std::nullopt);
    int Top(std::optional<int> value = std::nullopt);
    int Width(std::optional<int> value = std::nullopt);
    int Height(std::optional<int> value = std::nullopt);
    int Visible(std::optional<bool> visible = std::nullopt);
    void Move(std::optional<int> x = std::nullopt, std::optional<int> y = std::nullopt,
              std::optional<int> width = std::nullopt, std::optional<int> height = std::nullopt,
              bool repaint = true);
    void Redraw();
    void SetZOrder(bool toFront = true);
    AnsiText ToolTipText(std::optional<AnsiText> text = std::nullopt);
    bool HasFocus() const;
    int Extra(std::optional<int> value = std::nullopt);
    bool Destroy();
    int Cursor(std::optional<int> cursorId = std::nullopt);
    AnsiText Tag(std::optional<AnsiText> text = std::nullopt);
    bool IsCreated() const { return windowIndex_ > 0 && id_ > 0; }
    static UiControl* ObjectOf(UiControl* reference) { return reference; }
    bool RedrawEnabled(std::optional<bool> value = std::nullopt);
    void DisableRedraw() { redrawEnabled_ = 0; }
    void EnableRedraw() { redrawEnabled_ = 1; }
    void BindEvent(UINT message, BoundEventCallback callback);

    // The class's own message handler (its first own operation).
    virtual FieldValue OnMessage(HWND host, UINT message, WPARAM wParam, LPARAM lParam, int windowIndex,
                                 int controlIndex, int paintAlone) = 0;

    // True while the control drags with the mouse: the host then keeps the
    // press and the capture when the pointer leaves the window.
    virtual bool HoldsPointer() const { return false; }

    // The bound callback for `message`, or 0.
    FieldValue BoundCallback(UINT message) const;

protected:
    // Fields of the derived class, 11 and up.
    virtual FieldValue ClassField(int) const { return 0; }
    virtual void SetClassField(int, FieldValue) {}

    int disabled_ = 0;            // 1
    int windowIndex_ = 0;         // 2
    int id_ = 0;                  // 3
    AnsiText toolTip_;            // 4
    int cursor_ = 0;              // 5
    AnsiText tag_;                // 6
    RectF bounds_;                // 7
    UiControl* owner_ = nullptr;  // 8
    // 9: count, then (message, callback address) pairs; a raw block.
    FieldValue* bindings_ = nullptr;
    int redrawEnabled_ = 0;       // 10
};

// The one way messages reach a control. Hidden controls and controls with
// redraw disabled get nothing.
FieldValue SendToControl(int windowIndex, int controlIndex, HWND host, UINT message, WPARAM wParam, LPARAM lParam,
                         int paintAlone);

bool DetachControl(int windowIndex, int controlId);
int FirstFreeControlId(HWND host);
int ControlIndexByHandle(HWND host, int controlId);
// Appends `record` to its host's list with the first free id; returns the
// window index, 0 when the host is not skinned.
int RegisterControl(ControlRecord record, int& id);

// One control, found again by its host window and id after anything that may
// have run a callback: a callback may remove controls (the indices behind them
// shift), reorder the list, remove windows or destroy the host. Index() is the
// control's current index, 0 once it is gone, so the next message never goes
// to whichever control took its place.
class ControlGuard {
public:
    ControlGuard() = default;
    ControlGuard(int windowIndex, int controlIndex);
    int WindowIndex() const;
    int Index() const;
    explicit operator bool() const { return Index() != 0; }

private:
    HWND host_ = nullptr;
    int id_ = 0;
    const UiControl* object_ = nullptr;
};

// After the record at index `from` moved to index `to` of a window's list (to 0:
// it left the list), keeps the host's focused, hovered and pressed fields on
// the same controls and moves each running control timer to the id of its
// control's new index. Only running timers are touched, not every control.
void ReindexControls(int windowIndex, int from, int to);

}  // namespace ui
