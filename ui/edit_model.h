// What an edit box knows without a window: its GBK text, the caret and the
// selection anchor (character indices), the selected text, the input mode and
// maximum length, and the horizontal layout (text area, measured extent,
// scroll offset, caret x). Editing keys, typed characters, the clipboard
// commands and the mouse selection all work here; measuring, drawing and the
// clipboard itself are asked of an EditView, so the rules can be checked with
// a view that measures fixed-width characters.
#pragma once

#include <windows.h>

#include <vector>

#include "ui/gbk_chars.h"
#include "ui/records.h"

namespace ui {

enum EditInputMode : int {
    kEditNormal = 0,
    kEditReadOnly = 1,
    kEditPassword = 2,
    kEditDigits = 3,
    kEditDecimal = 4,
};

// Codes of the commands the host sends as WM_CHAR marked with SYNTH_MARK
// (Ctrl plus the letter, or the navigation key).
enum EditCommand : int {
    kEditSelectAll = 0x41,
    kEditCopy = 0x43,
    kEditPaste = 0x56,
    kEditCut = 0x58,
    kEditDelete = VK_DELETE,
    kEditHome = VK_HOME,
    kEditEnd = VK_END,
    kEditLeft = VK_LEFT,
    kEditRight = VK_RIGHT,
};

// The first byte of a double-byte character between the two WM_CHAR messages
// that deliver it; 0 when none is waiting. Shared by all edit boxes: only the
// focused one types.
extern int PendingLeadByte;

// What the model needs from its window. Coordinates of measured ranges are
// relative to the layout rectangle's origin.
class EditView {
public:
    virtual ~EditView() = default;
    // Bounding box of the whole text on one line; false when it can't be measured.
    virtual bool MeasureText(const AnsiText& text, RectF& extent) = 0;
    // Box of `length` characters from `first`; false unless the range lies in the text.
    virtual bool MeasureCharRange(const AnsiText& text, const RectF& layout, int first, int length, RectF& box) = 0;
    // Line height of an empty text.
    virtual float FontHeight() = 0;
    // Shows or hides the caret line at the model's caret x.
    virtual void DrawCaret(bool show) = 0;
    virtual void Paint() = 0;
    virtual bool ShiftDown() = 0;
    virtual void SetClipboardText(const AnsiText& text) = 0;
    virtual AnsiText ClipboardText() = 0;
};

class EditModel {
public:
    explicit EditModel(EditView& view) : view_(view) {}
    EditModel(const EditModel&) = delete;
    EditModel& operator=(const EditModel&) = delete;

    // ---- State ----------------------------------------------------------------------
    const AnsiText& Text() const { return text_; }
    int Caret() const { return caret_; }
    int Anchor() const { return anchor_; }
    const AnsiText& SelectedText() const { return selected_; }
    // Characters in the text (a double-byte character is one).
    int Count() const { return static_cast<int>(text_.size()) - doubleByteCount_; }
    int DoubleByteCount() const { return doubleByteCount_; }
    int InputMode() const { return inputMode_; }
    void SetInputMode(int mode) { inputMode_ = mode; }
    // In bytes; 0 = unlimited. Setting it leaves a longer text as it is.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int bytes) { maxLength_ = bytes; }

    const RectF& TextArea() const { return textArea_; }
    void SetTextArea(const RectF& area) { textArea_ = area; }
    const RectF& TextExtent() const { return extent_; }
    float CaretX() const { return caretX_; }
    void SetCaretX(float x) { caretX_ = x; }
    float TextY() const { return textY_; }
    float LineHeight() const { return lineHeight_; }
    float ScrollOffset() const { return scroll_; }

    // A new text: cut to the maximum length, caret and anchor at 0, nothing
    // selected, no scroll, the caret at the area's left edge, measured.
    void SetText(const AnsiText& text);

    // ---- Layout -------------------------------------------------------------------
    void MeasureLayout();
    // The highlight behind the selection in window coordinates; empty when nothing is selected.
    RectF SelectionRect();
    // Put the caret line before / after character `index`; false (nothing
    // changed) when that character does not exist.
    bool PlaceCaret(int index);
    bool PlaceCaretAfter(int index);
    void AdjustScroll();
    // The caret index under window x `pointerX`; places the caret there.
    int CharIndexAt(float pointerX);

    // ---- Mouse ----------------------------------------------------------------------
    // Button down: the selection starts under the pointer.
    void PressAt(float pointerX);
    // Pointer moved with the button held: the caret follows, the text scrolls.
    void DragTo(float pointerX);
    // Button up: the selection ends under the pointer.
    void ReleaseAt(float pointerX);
    // Double click: everything is selected, the end in view.
    void SelectAll();

    // ---- Keyboard -------------------------------------------------------------------
    // One WM_CHAR: a command code when `marked` (lParam was SYNTH_MARK),
    // otherwise a typed byte.
    void OnKey(WPARAM code, bool marked);
    // Insert one character (one or two bytes) at the caret, replacing the selection.
    void InsertText(const AnsiText& piece);
    // Insert the characters one after another at the caret, as InsertText
    // takes each, measuring and placing the caret once at the end.
    void InsertPieces(const std::vector<AnsiText>& pieces);
    // Delete the selection, or the character before the caret.
    void DeleteAtCaret();
    // Move the caret one character (with the anchor unless `keepAnchor`),
    // re-measure, keep the caret in view and repaint.
    void StepCaret(bool right, bool keepAnchor = false);
    // Cut the text to the maximum length between two characters; false when it cut.
    bool EnforceMaxLength();

private:
    void Command(int code);
    void Typed(WPARAM code);
    // What typing `code` inserts (empty: nothing yet or nothing at all); keeps
    // PendingLeadByte between the two bytes of a character. Not Backspace.
    AnsiText TypedPiece(WPARAM code);
    void Paste();
    void Copy();
    // Places the caret at `index`, after the last character when it is the end.
    void PlaceCaretAt(int index);
    void UpdateSelection();
    void ClampIndices();
    void Paint();
    bool Measure(int first, int length, RectF& box) {
        return view_.MeasureCharRange(text_, extent_, first, length, box);
    }

    EditView& view_;
    AnsiText text_;
    int caret_ = 0;
    int anchor_ = 0;
    AnsiText selected_;
    int doubleByteCount_ = 0;
    int inputMode_ = kEditNormal;
    int maxLength_ = 0;

    RectF textArea_;
    RectF extent_;
    float caretX_ = 0;
    float textY_ = 0;
    float lineHeight_ = 0;
    float scroll_ = 0;

    // While a paste feeds its characters one by one, their repaints are held
    // back and done once at the end.
    int holdPaint_ = 0;
    bool paintHeld_ = false;
};

}  // namespace ui
