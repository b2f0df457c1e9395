// The single-line text field: GBK text with a caret and a selection counted in
// characters, scrolled sideways when wider than the field, a blinking caret
// while it has the host's focus, selection with the mouse and editing from the
// keyboard (the rules live in EditModel), five input modes and an optional
// maximum length in bytes.
#pragma once

#include <optional>

#include "ui/draw.h"
#include "ui/edit_model.h"
#include "ui/owners.h"
#include "ui/skin_text.h"
#include "ui/ui_control.h"

namespace ui {

// The caret's blink counter (odd: shown) and "a double click has just
// selected everything", shared by all edit boxes: only the focused one uses them.
extern int CaretBlinkCount;
extern int DoubleClickSelect;

constexpr UINT kCaretBlinkInterval = 500;

struct EditBoxOptions {
    // No lasting effect: every measurement and paint sets no-wrap again.
    bool wrap = false;
    int inputMode = kEditNormal;
    AnsiText mask = "*";
    ArgbColor textColor = 0xE6000000u;        // black, alpha 230
    ArgbColor backgroundColor = 0xA0FFFFFFu;  // white, alpha 160; 0 = no fill
    std::optional<AnsiText> fontFace{};
    std::optional<float> fontSize{};  // pixels
    std::optional<int> fontStyle{};
    ArgbColor borderStyle = 1;  // a DrawRectBorder style; 0 = no border
    bool visible = true;
};

// Numbers of the edit box's own fields, behind the base class fields.
enum EditBoxField : int {
    kEfLastMessage = 11,
    kEfFont = 12,
    kEfBackground = 13,
    kEfBorderStyle = 14,
    kEfInputMode = 15,
    kEfMask = 16,
    kEfMaxLength = 17,
    kEfTextFormat = 18,
    kEfCaretX = 19,      // whole pixels
    kEfTextY = 20,       // whole pixels
    kEfLineHeight = 21,  // whole pixels
    kEfText = 22,
    kEfDoubleByteCount = 23,
    kEfCaretPen = 24,
    kEfTextBrush = 25,
    kEfTextArea = 26,
    kEfTextExtent = 27,
    kEfScrollOffset = 28,  // whole pixels
    kEfAnchor = 29,
    kEfCaret = 30,
    kEfSelectedText = 31,
};

class UiEditBox : public UiControl, private EditView {
public:
    UiEditBox();
    ~UiEditBox() override;

    // Returns the control id. On an edit box that exists already it takes the
    // new font, settings, colours and text and keeps its id and bounds.
    int Create(HWND host, const AnsiText& text, int x, int y, int width, int height,
               const EditBoxOptions& options = {});
    // Sets a copy of `text` (any input mode; cut to the maximum length) with
    // the caret at 0 and nothing selected; returns a copy of the text.
    AnsiText Text(std::optional<AnsiText> text = std::nullopt);
    void SetForeColor(ArgbColor color);
    // Get, or set without repainting.
    int InputMode(std::optional<int> mode = std::nullopt);
    int MaxLength(std::optional<int> bytes = std::nullopt);

    FieldValue OnMessage(HWND host, UINT message, WPARAM wParam, LPARAM lParam, int windowIndex, int controlIndex,
                         int paintAlone) override;

    // The selection highlight in window coordinates; empty when nothing is selected.
    RectF SelectionRect() { return model_.SelectionRect(); }
    // The editing state, for reading.
    const EditModel& Model() const { return model_; }
    GpFont* Font() const { return font_.Get(); }

protected:
    // Texts read as a pointer to the held text, rectangles as a pointer to the
    // held RectF. Background, border style, input mode, mask and maximum
    // length can be written; they show at the next paint.
    FieldValue ClassField(int k) const override;
    void SetClassField(int k, FieldValue value) override;

private:
    void Paint(int windowIndex, int controlIndex, int paintAlone);
    void OnPaintOrMouse(HWND host, UINT message, LPARAM lParam, int windowIndex, int controlIndex, int paintAlone);
    void StartBlink(HWND host, int windowIndex, int controlIndex);
    // Window x of the mouse pointer.
    float PointerX(int windowIndex) const;
    GpGraphics* WorkGraphics() const;
    void SetMeasuringFormat();

    // EditView
    bool MeasureText(const AnsiText& text, RectF& extent) override;
    bool MeasureCharRange(const AnsiText& text, const RectF& layout, int first, int length, RectF& box) override;
    float FontHeight() override;
    void DrawCaret(bool show) override;
    void Paint() override;
    bool ShiftDown() override;
    void SetClipboardText(const AnsiText& text) override;
    AnsiText ClipboardText() override;

    UINT lastMessage_ = 0;
    CaptionFont font_;
    ArgbColor background_ = 0;
    ArgbColor border_ = 0;
    AnsiText mask_ = "*";
    UiTextFormat format_;
    PenPtr caretPen_;
    SolidBrushPtr textBrush_;
    // How the message being handled asked to paint; model changes repaint the same way.
    int paintAlone_ = 1;
    EditModel model_{*this};
};

// Measures `length` characters from `first` of `text` laid out in `layout`;
// false unless the range lies inside the text (GDI+ under Wine answers Ok with
// an empty box for a range past the end).
bool MeasureCharRange(GpGraphics* graphics, const AnsiText& text, GpFont* font, GpStringFormat* format,
                      const RectF& layout, int first, int length, RectF& box);

}  // namespace ui
