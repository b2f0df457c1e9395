#include "ui/edit_model.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ui {

int PendingLeadByte = 0;

namespace {

constexpr float kEpsilon = 1e-7f;

// A byte that can follow a lead byte in GBK.
bool IsTrailByte(WPARAM code) { return (code >= 0x40 && code <= 0x7E) || (code >= 0x80 && code <= 0xFE); }

// Modes that take characters beyond ASCII.
bool TakesDoubleByte(int mode) { return mode == kEditNormal || mode == kEditPassword; }

bool Accepts(int mode, WPARAM code) {
    if (mode == kEditDigits) return code >= '0' && code <= '9';
    if (mode == kEditDecimal) return (code >= '0' && code <= '9') || code == '.';
    return true;
}

}  // namespace

void EditModel::SetText(const AnsiText& text) {
    PendingLeadByte = 0;
    text_ = text;
    EnforceMaxLength();
    caret_ = anchor_ = 0;
    scroll_ = textY_ = lineHeight_ = 0;
    selected_.clear();
    MeasureLayout();
    caretX_ = textArea_.x;
}

// ---- Layout --------------------------------------------------------------------------

void EditModel::MeasureLayout() {
    doubleByteCount_ = CountDoubleByteChars(text_);
    if (text_.empty()) {
        // Nothing to measure: an empty text has no extent, and the line is as
        // high as the font.
        extent_ = RectF{};
        lineHeight_ = view_.FontHeight();
        caretX_ = textArea_.x;
    } else {
        RectF extent;
        if (view_.MeasureText(text_, extent)) extent_ = extent;
        lineHeight_ = extent_.height;
    }
    textY_ = textArea_.y + (textArea_.height - lineHeight_ + 1) / 2;
}

RectF EditModel::SelectionRect() {
    if (caret_ == anchor_) return RectF{};
    RectF box;
    if (!Measure(std::min(caret_, anchor_), std::abs(caret_ - anchor_), box)) return RectF{};
    box.x = textArea_.x + box.x + scroll_;
    box.y = textY_ - 2;
    box.height = lineHeight_ + 3;
    return box;
}

bool EditModel::PlaceCaret(int index) {
    if (text_.empty()) {
        scroll_ = 0;
        view_.DrawCaret(false);
        AdjustScroll();
        caretX_ = textArea_.x;
        view_.DrawCaret(true);
        return true;
    }
    RectF box;
    if (!Measure(index, 1, box)) return false;
    view_.DrawCaret(false);
    AdjustScroll();
    caretX_ = box.x + textArea_.x + scroll_;
    view_.DrawCaret(true);
    return true;
}

bool EditModel::PlaceCaretAfter(int index) {
    RectF box;
    if (!Measure(index - 1, 1, box)) return false;
    view_.DrawCaret(false);
    AdjustScroll();
    caretX_ = box.x + box.width + textArea_.x + scroll_;
    view_.DrawCaret(true);
    return true;
}

void EditModel::PlaceCaretAt(int index) {
    if (index == Count() && index != 0) PlaceCaretAfter(index);
    else PlaceCaret(index);
}

// Works on the caret x from before the move, so a caret that lands outside
// the area is brought in by placing it once more.
void EditModel::AdjustScroll() {
    const float w = extent_.width, v = textArea_.width, l = textArea_.x, x = caretX_;
    if (!(w > v)) return;
    if (x - (l + v) > kEpsilon) {
        scroll_ -= x - l - v;
        if (std::abs(scroll_) - (w - v) > kEpsilon) scroll_ = -(w - v);
    } else if (x < l) {
        scroll_ -= x - l;
        if (scroll_ > kEpsilon) scroll_ = 0;
    }
}

int EditModel::CharIndexAt(float pointerX) {
    const float left = textArea_.x;
    if (text_.empty()) {
        caretX_ = left;
        return 0;
    }
    const int mx = static_cast<int>(pointerX - scroll_);
    const int n = Count();
    const int average = static_cast<int>(extent_.width / static_cast<float>(n));
    int guess = -1;
    if (average != 0) {
        guess = static_cast<int>((static_cast<float>(mx) - left) / static_cast<float>(average));
        if (guess >= n) guess -= doubleByteCount_;
    }
    // Walk from the guess to the character under the pointer. A pointer in a
    // gap between two boxes turns the walk around: it settles on the box
    // where it turned.
    RectF box;
    int direction = 0;
    while (guess >= 0 && guess < n) {
        RectF measured;
        if (!Measure(guess, 1, measured)) break;
        box = measured;
        const float boxLeft = measured.x + left, boxRight = boxLeft + measured.width;
        if (boxLeft - mx <= kEpsilon && mx - boxRight <= kEpsilon) break;
        const int step = boxRight < mx ? 1 : -1;
        if (direction != 0 && step != direction) break;
        direction = step;
        guess += step;
    }
    if (guess >= n) {
        PlaceCaretAfter(n);
        return n;
    }
    int index = 0;
    if (guess >= 0) {
        index = guess;
        if (box.x + box.width / 2 + left < mx) ++index;
        if (index >= n) {
            PlaceCaretAfter(n);
            return n;
        }
    }
    PlaceCaretAt(index);
    // A caret that landed just outside the area moves one character inwards.
    if (caretX_ < left) ++index;
    else if (caretX_ - (left + textArea_.width) > kEpsilon) --index;
    index = std::clamp(index, 0, n);
    PlaceCaretAt(index);
    return index;
}

// ---- Mouse -----------------------------------------------------------------------------

void EditModel::PressAt(float pointerX) { anchor_ = CharIndexAt(pointerX); }

void EditModel::DragTo(float pointerX) {
    caret_ = CharIndexAt(pointerX);
    const float w = extent_.width, v = textArea_.width, l = textArea_.x;
    if (w > v) {
        if (caretX_ - (l + v) > kEpsilon) {
            scroll_ -= caretX_ - l - v;
            if (scroll_ < -(w - v)) scroll_ = -(w - v);
        } else if (caretX_ < l) {
            scroll_ -= caretX_ - l;
            if (scroll_ > 0) scroll_ = 0;
        }
    }
    Paint();
}

void EditModel::ReleaseAt(float pointerX) {
    caret_ = CharIndexAt(pointerX);
    Paint();
    UpdateSelection();
}

void EditModel::SelectAll() {
    anchor_ = 0;
    caret_ = Count();
    scroll_ = std::min(-(extent_.width - textArea_.width), 0.0f);
    PlaceCaretAfter(caret_);
    Paint();
    UpdateSelection();
}

// ---- Keyboard --------------------------------------------------------------------------

void EditModel::OnKey(WPARAM code, bool marked) {
    if (marked) {
        // A command between the two bytes of a character ends that character.
        PendingLeadByte = 0;
        Command(static_cast<int>(code));
    } else {
        Typed(code);
    }
}

void EditModel::Command(int code) {
    const int count = Count();
    switch (code) {
    case kEditSelectAll:
        anchor_ = 0;
        caret_ = count;
        selected_ = text_;
        Paint();
        break;
    case kEditCopy:
        if (inputMode_ != kEditPassword) Copy();
        break;
    case kEditPaste:
        if (inputMode_ != kEditReadOnly) Paste();
        break;
    case kEditCut:
        if (inputMode_ == kEditReadOnly || inputMode_ == kEditPassword || selected_.empty()) break;
        Copy();
        DeleteAtCaret();
        break;
    case kEditDelete:
        // Delete takes the character before the caret, as Backspace does.
        DeleteAtCaret();
        break;
    case kEditHome:
        if (view_.ShiftDown()) {
            caret_ = 0;
            UpdateSelection();
            scroll_ = 0;
            PlaceCaret(0);
            Paint();
        } else {
            anchor_ = caret_ = 0;
            selected_.clear();
            scroll_ = 0;
            PlaceCaret(0);
            StepCaret(false);
        }
        break;
    case kEditEnd:
        if (view_.ShiftDown()) {
            caret_ = count;
            UpdateSelection();
            scroll_ = std::min(-(extent_.width - textArea_.width), 0.0f);
            PlaceCaretAfter(count);
            Paint();
        } else {
            // One past the end, then one step back: the step brings the end into view.
            anchor_ = caret_ = count + 1;
            selected_.clear();
            StepCaret(false);
        }
        break;
    case kEditLeft:
        if (view_.ShiftDown()) {
            if (caret_ > 0) StepCaret(false, true);
            UpdateSelection();
        } else {
            anchor_ = caret_;
            selected_.clear();
            StepCaret(false);
        }
        PlaceCaretAt(caret_);
        break;
    case kEditRight:
        if (view_.ShiftDown()) {
            if (caret_ < count) StepCaret(true, true);
            UpdateSelection();
        } else {
            caret_ = std::min(caret_, count - 1);
            anchor_ = caret_;
            selected_.clear();
            StepCaret(true);
        }
        PlaceCaretAt(caret_);
        break;
    default:
        break;
    }
}

void EditModel::Typed(WPARAM code) {
    if (inputMode_ == kEditReadOnly) {
        PendingLeadByte = 0;
        return;
    }
    if (code == VK_BACK) {
        // Never the second byte of a character: a waiting first byte goes.
        PendingLeadByte = 0;
        DeleteAtCaret();
        return;
    }
    const AnsiText piece = TypedPiece(code);
    if (!piece.empty()) InsertText(piece);
}

AnsiText EditModel::TypedPiece(WPARAM code) {
    if (PendingLeadByte != 0) {
        const char lead = static_cast<char>(PendingLeadByte);
        PendingLeadByte = 0;
        // The byte after a lead byte is its trail, also in the ASCII range
        // (瞭 is B2 74). Modes without double-byte characters drop the whole
        // character, never keeping its trail as a letter.
        if (IsTrailByte(code))
            return TakesDoubleByte(inputMode_) ? AnsiText{lead, static_cast<char>(code)} : AnsiText{};
    }
    if (code >= 32 && code <= 126) return Accepts(inputMode_, code) ? AnsiText(1, static_cast<char>(code)) : AnsiText{};
    // A character of its own in code page 936 (the euro sign).
    if (code == 0x80) return TakesDoubleByte(inputMode_) ? AnsiText(1, static_cast<char>(code)) : AnsiText{};
    if (code <= 0xFF && rt::IsLeadByte(static_cast<unsigned char>(code))) PendingLeadByte = static_cast<int>(code);
    return {};
}

void EditModel::Copy() {
    // An empty selection leaves the clipboard as it was.
    if (!selected_.empty()) view_.SetClipboardText(selected_);
}

void EditModel::Paste() {
    const AnsiText clip = view_.ClipboardText();
    if (clip.empty()) return;
    std::vector<AnsiText> chars;
    SplitChars(clip, chars);
    PendingLeadByte = 0;
    // The characters that typing the text would insert: the input mode filters
    // a paste exactly like typing.
    std::vector<AnsiText> pieces;
    const auto type = [this, &pieces](unsigned char b) {
        AnsiText piece = TypedPiece(b);
        if (!piece.empty()) pieces.push_back(std::move(piece));
    };
    // Control characters (Backspace, CR, LF, Tab) are not typed, and a lone
    // lead byte would wait for the next key: both are left out.
    const auto typeSingle = [&type](unsigned char b) {
        if (b >= 32 && b != 127 && !rt::IsLeadByte(b)) type(b);
    };
    for (const AnsiText& c : chars) {
        const auto first = static_cast<unsigned char>(c[0]);
        if (c.size() == 1) {
            typeSingle(first);
            continue;
        }
        const auto second = static_cast<unsigned char>(c[1]);
        if (IsTrailByte(second)) {
            type(first);
            type(second);
        } else {
            typeSingle(second);
        }
    }
    PendingLeadByte = 0;
    ++holdPaint_;
    InsertPieces(pieces);
    if (--holdPaint_ == 0 && paintHeld_) {
        paintHeld_ = false;
        view_.Paint();
    }
}

// ---- Text changes ------------------------------------------------------------------------

void EditModel::InsertText(const AnsiText& piece) {
    if (!selected_.empty() || caret_ != anchor_) DeleteAtCaret();
    if (caret_ >= Count()) {
        text_ += piece;
    } else {
        const int p = BytePosOfChar(text_, caret_);
        text_.insert(static_cast<std::size_t>(p - 1), piece);
    }
    if (EnforceMaxLength()) StepCaret(true);
}

// One character after another at the caret, as InsertText takes each (a cut
// to the maximum length keeps the caret where it was), with the text measured
// and the caret placed once at the end: a long paste costs one measurement,
// not one per character.
void EditModel::InsertPieces(const std::vector<AnsiText>& pieces) {
    if (pieces.empty()) return;
    if (!selected_.empty() || caret_ != anchor_) DeleteAtCaret();
    std::size_t at = caret_ >= Count() ? text_.size() : static_cast<std::size_t>(BytePosOfChar(text_, caret_) - 1);
    for (const AnsiText& piece : pieces) {
        text_.insert(at, piece);
        if (maxLength_ > 0 && static_cast<int>(text_.size()) > maxLength_) {
            // Cut at the end, wherever the caret is; the caret does not advance.
            text_.resize(static_cast<std::size_t>(WholeCharPrefix(text_, maxLength_)));
            if (at > text_.size()) {
                // A text longer than the maximum before the paste lost its tail.
                at = text_.size();
                caret_ = static_cast<int>(text_.size()) - CountDoubleByteChars(text_);
            }
            continue;
        }
        at += piece.size();
        ++caret_;
    }
    selected_.clear();
    MeasureLayout();
    ClampIndices();
    anchor_ = caret_;
    // Ends as a step to the right does: the caret in view, the text no further
    // scrolled than its overhang.
    scroll_ = textArea_.width > extent_.width ? 0 : std::max(scroll_, -(extent_.width - textArea_.width));
    PlaceCaretAt(caret_);
    if (caretX_ - (textArea_.x + textArea_.width) > kEpsilon) PlaceCaretAt(caret_);
    Paint();
}

void EditModel::DeleteAtCaret() {
    if (text_.empty() || inputMode_ == kEditReadOnly) {
        PlaceCaret(caret_);
        return;
    }
    if (caret_ == anchor_) {
        if (caret_ > 0) {
            const int p = BytePosOfChar(text_, caret_ - 1);
            if (p > 0) text_.erase(static_cast<std::size_t>(p - 1), CharByteLength(text_, p - 1));
        }
        StepCaret(false);
        return;
    }
    const CharSpan span = CharSpanText(text_, anchor_, caret_);
    if (span.start > 0)
        text_.erase(static_cast<std::size_t>(span.start - 1), static_cast<std::size_t>(span.end - span.start));
    selected_.clear();
    anchor_ = caret_ = std::min(anchor_, caret_) + 1;
    StepCaret(false);
}

void EditModel::StepCaret(bool right, bool keepAnchor) {
    const float remembered = std::trunc(extent_.width);
    MeasureLayout();
    const int d = right ? 1 : -1;
    caret_ += d;
    if (!keepAnchor) anchor_ += d;
    if (textArea_.width > extent_.width) {
        scroll_ = 0;
    } else if (!right && scroll_ <= 0) {
        // After a deletion the text's right end stays where it was.
        scroll_ += remembered - extent_.width;
    }
    if (scroll_ > kEpsilon) scroll_ = 0;
    const int count = Count();
    if (caret_ < 0 || anchor_ < 0) {
        caret_ = std::max(caret_, 0);
        anchor_ = std::max(anchor_, 0);
    } else {
        caret_ = std::min(caret_, count);
        anchor_ = std::min(anchor_, count);
        PlaceCaretAt(caret_);
        if (caretX_ - (textArea_.x + textArea_.width) > kEpsilon) PlaceCaretAt(caret_);
    }
    Paint();
}

bool EditModel::EnforceMaxLength() {
    if (maxLength_ <= 0 || static_cast<int>(text_.size()) <= maxLength_) return true;
    // Never keep half of a double-byte character.
    text_.resize(static_cast<std::size_t>(WholeCharPrefix(text_, maxLength_)));
    MeasureLayout();
    // The shorter text scrolls no further than its own overhang.
    scroll_ = textArea_.width > extent_.width ? 0 : std::max(scroll_, -(extent_.width - textArea_.width));
    ClampIndices();
    UpdateSelection();
    PlaceCaretAt(caret_);
    Paint();
    return false;
}

void EditModel::ClampIndices() {
    const int count = Count();
    caret_ = std::clamp(caret_, 0, count);
    anchor_ = std::clamp(anchor_, 0, count);
}

void EditModel::UpdateSelection() { selected_ = CharSpanText(text_, anchor_, caret_).text; }

void EditModel::Paint() {
    if (holdPaint_ > 0) {
        paintHeld_ = true;
        return;
    }
    view_.Paint();
}

}  // namespace ui
