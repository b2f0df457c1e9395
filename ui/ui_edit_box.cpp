/*
 * Implements the edit box as a UiControl that drives an EditModel. Window messages become model
 * calls: clicks, drags, double clicks and typed characters. The model calls back through the
 * EditView methods here to measure text with the window's work graphics, draw or erase the caret,
 * repaint, read the Shift key and use the clipboard. Painting draws the fill and border, clips to
 * the model's text area, then draws the selection highlight and the text, masked in password mode
 * and shifted by the scroll offset. The caret blinks on the control's timer while the box holds
 * its window's focus, using two globals shared by every edit box.
 */
#include "ui/ui_edit_box.h"

#include <cstring>

#include "ui/draw.h"
#include "ui/fields.h"
#include "ui/owners.h"
#include "ui/paint.h"
#include "ui/timers.h"

namespace ui {

// Odd values show the caret. Each timer tick increments it and draws from the low bit, so 1
// becomes 2 (hidden), then 3 (shown). A mouse press sets it back to 1.
int CaretBlinkCount = 0;
// Set by a double click so that the button-up which follows skips ReleaseAt and leaves the
// selection to SelectAll. The next button press clears it.
int DoubleClickSelect = 0;

namespace {

constexpr int kIdcIBeam = 32513;
// Blue at alpha 155 (COLORREF 0xFF8800 is red 0, green 136, blue 255).
constexpr COLORREF kSelectionColor = 0xFF8800;
constexpr int kSelectionAlpha = 155;

// The text shown in password mode: the mask once for every byte.
AnsiText Masked(const AnsiText& text, const AnsiText& mask) {
    // Counts bytes, not characters: 3 bytes with mask "*" give "***", and a double-byte character
    // shows as two masks. A two-byte mask doubles the length again.
    AnsiText shown;
    shown.reserve(text.size() * mask.size());
    for (std::size_t i = 0; i < text.size(); ++i) shown += mask;
    return shown;
}

}  // namespace

// Converts to wide text first, so first and length index wide characters. The range check rejects
// negative, empty or past-the-end ranges before GDI+ sees them. It replaces the format's
// measurable ranges with this single range as a side effect. box is written only when both
// measuring and reading the bounds succeed.
bool MeasureCharRange(GpGraphics* graphics, const AnsiText& text, GpFont* font, GpStringFormat* format,
                      const RectF& layout, int first, int length, RectF& box) {
    if (!graphics || !format) return false;
    const std::wstring wide = WideText(text);
    if (first < 0 || length < 1 || first + length > static_cast<int>(wide.size())) return false;
    const Gdiplus::CharacterRange range(first, length);
    if (gp::GdipSetStringFormatMeasurableCharacterRanges(format, 1, &range) != kGpOk) return false;
    GpRegion* created = nullptr;
    if (gp::GdipCreateRegion(&created) != kGpOk) return false;
    // RegionPtr owns the region, so it is freed on every return below.
    const RegionPtr region(created);
    GpRegion* regions[] = {region.get()};
    const Gdiplus::RectF rect = ToGp(layout);
    Gdiplus::RectF bounds;
    // The && skips reading the bounds when measuring failed.
    const bool ok = gp::GdipMeasureCharacterRanges(graphics, wide.c_str(), static_cast<INT>(wide.size()), font, rect,
                                                   format, 1, regions) == kGpOk &&
                    gp::GdipGetRegionBounds(region.get(), graphics, &bounds) == kGpOk;
    if (ok) box = FromGp(bounds);
    return ok;
}

UiEditBox::UiEditBox() = default;
UiEditBox::~UiEditBox() = default;

// Font, format, pen and brush are rebuilt on every call, so calling again on an existing box
// replaces them.
int UiEditBox::Create(HWND host, const AnsiText& text, int x, int y, int width, int height,
                      const EditBoxOptions& options) {
    font_.Choose(options.fontFace, options.fontSize, options.fontStyle);
    format_.CreateTypographic();
    format_.SetFlags(options.wrap ? 0 : kFormatNoWrap);
    format_.SetTrimming(kTrimmingNone);
    format_.SetAlign(kStringAlignNear);
    // Black at alpha 254, one pixel wide. Only the layered-window path of DrawCaret draws with it.
    caretPen_.reset(MakePen(ColorRefToArgb(RGB(0, 0, 0), 254), 1));
    textBrush_.reset(MakeSolidBrush(options.textColor));
    background_ = options.backgroundColor;
    border_ = options.borderStyle;
    model_.SetInputMode(options.inputMode);
    mask_ = options.mask;
    const RectF bounds{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                       static_cast<float>(height)};
    model_.SetTextArea(Inset(bounds, 2));
    // Leaves an existing control, its id and its bounds as they are.
    UiControl::Create(host, bounds, kTypeEditBox, options.visible ? kStyleVisible : 0, 1, kIdcIBeam);
    // Measured once the control is on its window.
    model_.SetText(text);
    if (options.visible) Redraw();
    return Id();
}

// Only setting repaints. The return value is read after SetText, so it reflects any change SetText
// made to the given text.
AnsiText UiEditBox::Text(std::optional<AnsiText> text) {
    if (text) {
        model_.SetText(*text);
        Redraw();
    }
    return model_.Text();
}

void UiEditBox::SetForeColor(ArgbColor color) {
    textBrush_.reset(MakeSolidBrush(color));
    Redraw();
}

// Unlike Text, neither setter here repaints: a new mode or limit shows from the next paint or
// edit.
int UiEditBox::InputMode(std::optional<int> mode) {
    if (mode) model_.SetInputMode(*mode);
    return model_.InputMode();
}

int UiEditBox::MaxLength(std::optional<int> bytes) {
    if (bytes) model_.SetMaxLength(*bytes);
    return model_.MaxLength();
}

FieldValue UiEditBox::ClassField(int k) const {
    // static_cast<int> truncates toward zero: a caret x of 37.8 reads as 37, and a scroll offset
    // of -3.5 reads as -3.
    const auto pixels = [](float v) { return static_cast<FieldValue>(static_cast<int>(v)); };
    switch (k) {
    case kEfLastMessage: return static_cast<FieldValue>(lastMessage_);
    case kEfFont: return reinterpret_cast<FieldValue>(font_.Get());
    case kEfBackground: return background_;
    case kEfBorderStyle: return border_;
    case kEfInputMode: return model_.InputMode();
    case kEfMask: return reinterpret_cast<FieldValue>(mask_.c_str());
    case kEfMaxLength: return model_.MaxLength();
    case kEfTextFormat: return reinterpret_cast<FieldValue>(format_.Handle());
    case kEfCaretX: return pixels(model_.CaretX());
    case kEfTextY: return pixels(model_.TextY());
    case kEfLineHeight: return pixels(model_.LineHeight());
    case kEfText: return reinterpret_cast<FieldValue>(model_.Text().c_str());
    case kEfDoubleByteCount: return model_.DoubleByteCount();
    case kEfCaretPen: return reinterpret_cast<FieldValue>(caretPen_.get());
    case kEfTextBrush: return reinterpret_cast<FieldValue>(textBrush_.get());
    case kEfTextArea: return reinterpret_cast<FieldValue>(&model_.TextArea());
    case kEfTextExtent: return reinterpret_cast<FieldValue>(&model_.TextExtent());
    case kEfScrollOffset: return pixels(model_.ScrollOffset());
    case kEfAnchor: return model_.Anchor();
    case kEfCaret: return model_.Caret();
    case kEfSelectedText: return reinterpret_cast<FieldValue>(model_.SelectedText().c_str());
    // Unknown field numbers, including the base-class ones, read as 0 here.
    default: return 0;
    }
}

void UiEditBox::SetClassField(int k, FieldValue value) {
    // Only five fields are writable; writes to any other field, including the model's measured
    // values, are ignored. Nothing repaints here.
    switch (k) {
    case kEfBackground: background_ = static_cast<ArgbColor>(value); break;
    case kEfBorderStyle: border_ = static_cast<ArgbColor>(value); break;
    case kEfInputMode: model_.SetInputMode(static_cast<int>(value)); break;
    // A null pointer stores an empty mask, so Masked yields no text and password text draws as
    // nothing.
    case kEfMask: mask_ = value ? reinterpret_cast<const char*>(value) : ""; break;
    case kEfMaxLength: model_.SetMaxLength(static_cast<int>(value)); break;
    default: break;
    }
}

// ---- Messages ------------------------------------------------------------------------------

FieldValue UiEditBox::OnMessage(HWND host, UINT message, WPARAM wParam, LPARAM lParam, int windowIndex,
                                int controlIndex, int paintAlone) {
    // Stored so that a Paint() the model calls back during this message uses the caller's paint
    // mode.
    paintAlone_ = paintAlone;
    switch (message) {
    case WM_DESTROY:
        // Frees the GDI+ objects that Create made.
        font_.Release();
        caretPen_.reset();
        textBrush_.reset();
        format_.Destroy();
        break;
    case WM_TIMER:
        // Blinking continues only while this box is its window's focused control and enabled.
        // Otherwise the counter resets and the timer that fired (wParam) is stopped, so a box that
        // lost focus stops blinking on its next tick.
        if (WindowField(windowIndex, kWfFocused) == controlIndex && !Disabled()) {
            ++CaretBlinkCount;
            DrawCaret((CaretBlinkCount & 1) != 0);
        } else {
            CaretBlinkCount = 0;
            StopTimer(host, wParam);
        }
        break;
    case WM_LBUTTONDBLCLK:
        // The following WM_LBUTTONUP sees this flag and skips ReleaseAt, keeping the select-all.
        DoubleClickSelect = 1;
        model_.SelectAll();
        break;
    case WM_CHAR:
        // The second argument is true only when lParam equals SYNTH_MARK exactly.
        model_.OnKey(wParam, lParam == static_cast<LPARAM>(SYNTH_MARK));
        break;
    case WM_PAINT:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        OnPaintOrMouse(host, message, lParam, windowIndex, controlIndex, paintAlone);
        break;
    default:
        break;
    }
    // Outside a message, model-driven repaints fall back to 1.
    paintAlone_ = 1;
    return 0;
}

void UiEditBox::OnPaintOrMouse(HWND host, UINT message, LPARAM lParam, int windowIndex, int controlIndex,
                               int paintAlone) {
    const bool mouse = message != WM_PAINT;
    // Paint messages still run on a disabled box; only mouse input is ignored.
    if (mouse && Disabled()) return;
    // While this box is the window's pressed control, every move updates the selection. It returns
    // before the duplicate filter below, which would otherwise drop every move after the first.
    if (message == WM_MOUSEMOVE && WindowField(windowIndex, kWfPressed) == controlIndex) {
        model_.DragTo(PointerX(windowIndex));
        lastMessage_ = message;
        return;
    }
    // A repeated mouse message changes nothing: dropped.
    if (mouse && message == lastMessage_) return;
    const bool focused = WindowField(windowIndex, kWfFocused) == controlIndex;
    switch (message) {
    case WM_PAINT:
        // Other lParam values skip the body repaint and only redraw the caret below.
        if (lParam == kPaintForced || lParam == kPaintFocusLost) Paint(windowIndex, controlIndex, paintAlone);
        // Half a character typed here never ends in another field.
        if (lParam == kPaintFocusLost) PendingLeadByte = 0;
        // Every paint while focused shows the caret and restarts the blink timer. The WM_TIMER
        // branch stops that timer once focus leaves.
        if (focused) {
            DrawCaret(true);
            StartBlink(host, windowIndex, controlIndex);
        }
        break;
    case WM_LBUTTONDOWN:
        DoubleClickSelect = 0;
        // Clears any half-typed double-byte character before the caret moves.
        PendingLeadByte = 0;
        model_.PressAt(PointerX(windowIndex));
        DrawCaret(true);
        // Starting at 1 with the caret shown means the next tick makes the count 2 and hides it,
        // so each click restarts a full visible period.
        CaretBlinkCount = 1;
        StartBlink(host, windowIndex, controlIndex);
        break;
    case WM_LBUTTONUP:
        if (!DoubleClickSelect) model_.ReleaseAt(PointerX(windowIndex));
        break;
    default:
        break;
    }
    // Recorded after handling, so an identical mouse message that follows is dropped. Any other
    // message in between breaks the chain.
    lastMessage_ = message;
}

void UiEditBox::StartBlink(HWND host, int windowIndex, int controlIndex) {
    StartTimer(host, ControlTimerId(windowIndex, controlIndex), kCaretBlinkInterval);
}

// Reads the live cursor position rather than lParam and subtracts the window's left edge. With no
// window record, the raw screen x comes back.
float UiEditBox::PointerX(int windowIndex) const {
    POINT point{};
    GetCursorPos(&point);
    const WindowRecord* record = WindowRecordAt(windowIndex);
    return static_cast<float>(point.x - (record ? record->rect.left : 0));
}

// ---- Painting ------------------------------------------------------------------------------

void UiEditBox::Paint(int windowIndex, int controlIndex, int paintAlone) {
    const ControlRecord* record = ControlRecordAt(windowIndex, controlIndex);
    // Draws only when the record at these indices still holds this object.
    if (!record || record->object != this) return;
    const RectF bounds = record->bounds;
    // Shown at once, never faded: a fade would run on the control's one timer,
    // which blinks the caret at its own interval.
    const ControlPaint paint(windowIndex, controlIndex, bounds, paintAlone, Presentation::kPresentNow);
    GpGraphics* graphics = paint.Graphics();
    if (!graphics) return;
    // A zero background or border style draws no fill or no border.
    if (background_ != 0) FillRectSolid(graphics, bounds, background_);
    if (border_ != 0) DrawRectBorder(graphics, bounds, border_);
    const AnsiText& text = model_.Text();
    // Narrowed to the text area inside whatever clip the paint began with (a
    // region repaint clips to its region), which comes back afterwards.
    const ScopedClip clip(graphics);
    SetClipRectF(graphics, model_.TextArea(), Gdiplus::CombineModeIntersect);
    // Returns after the clip is set, so an empty box still shows its fill and border, and
    // ScopedClip restores the clip on this return too.
    if (text.empty()) return;
    // Drawn before the text, so the translucent highlight sits under the glyphs.
    FillRectSolid(graphics, model_.SelectionRect(), ColorRefToArgb(kSelectionColor, kSelectionAlpha));
    const bool masked = model_.InputMode() == kEditPassword;
    const AnsiText shownText = masked ? Masked(text, mask_) : text;
    // GDI+ leaves out a character that does not fit the layout box, so the
    // mask gets a box as wide as itself, not as the hidden text.
    float width = model_.TextExtent().width;
    RectF maskExtent;
    if (masked && MeasureText(shownText, maskExtent)) width = maskExtent.width;
    const RectF& area = model_.TextArea();
    // x moves by the scroll offset. With an area x of 12 and an offset of -30, the string starts
    // at -18 and the clip hides what lies left of the area.
    const Gdiplus::RectF layout(area.x + model_.ScrollOffset(), model_.TextY(), width, model_.LineHeight());
    const std::wstring shown = WideText(shownText);
    // Draws with the same flags the measurements used, so the caret and selection line up with the
    // glyphs.
    SetMeasuringFormat();
    gp::GdipDrawString(graphics, shown.c_str(), static_cast<INT>(shown.size()), font_.Get(), &layout,
                       format_.Handle(), textBrush_.get());
}

// The model's repaint hook. Index 0 means the control was not found in its window, and nothing is
// drawn.
void UiEditBox::Paint() {
    if (!IsCreated()) return;
    const int index = ControlIndexOf(WindowIndex(), Id());
    if (index == 0) return;
    Paint(WindowIndex(), index, paintAlone_);
}

// A window whose alpha is -1 gets the line drawn straight on its DC with the DC's current pen.
// Otherwise the caret is drawn with caretPen_ on the layered surface and the whole layered bitmap
// is presented. Hiding copies the one-pixel-wide column back from the work buffer in both cases.
void UiEditBox::DrawCaret(bool show) {
    if (!IsCreated()) return;
    const WindowRecord* record = WindowRecordAt(WindowIndex());
    if (!record) return;
    const int x = static_cast<int>(model_.CaretX()), y = static_cast<int>(model_.TextY());
    const int height = static_cast<int>(model_.LineHeight());
    if (record->alpha == -1) {
        if (show) {
            MoveToEx(record->windowDc, x, y, nullptr);
            LineTo(record->windowDc, x, y + height);
        } else {
            BitBlt(record->windowDc, x, y, 1, height + 1, record->work.Dc(), x, y, SRCCOPY);
        }
        return;
    }
    if (show) {
        gp::GdipDrawLine(record->layered.Graphics(), caretPen_.get(), model_.CaretX(), model_.TextY(), model_.CaretX(),
                         model_.TextY() + model_.LineHeight() - 2);
    } else {
        BitBlt(record->layered.Dc(), x, y, 1, height + 1, record->work.Dc(), x, y, SRCCOPY);
    }
    PresentLayered(record->window, record->layered.Dc(), record->rect.right - record->rect.left,
                   record->rect.bottom - record->rect.top);
}

// ---- Measuring -----------------------------------------------------------------------------

GpGraphics* UiEditBox::WorkGraphics() const {
    if (!IsCreated()) return nullptr;
    const WindowRecord* record = WindowRecordAt(WindowIndex());
    return record ? record->work.Graphics() : nullptr;
}

// Runs before every measurement and draw because the format is shared with Create's wrap setting.
// Trailing spaces are measured so that a caret after a space moves right.
void UiEditBox::SetMeasuringFormat() {
    format_.SetFlags(kFormatNoWrap | kFormatMeasureTrailingSpaces);
    format_.SetAlign(kStringAlignNear);
    format_.SetTrimming(kTrimmingNone);
}

// Measures against an empty layout rectangle. It returns false until the control is on a window
// with work graphics.
bool UiEditBox::MeasureText(const AnsiText& text, RectF& extent) {
    GpGraphics* graphics = WorkGraphics();
    if (!graphics) return false;
    SetMeasuringFormat();
    return ui::MeasureText(graphics, text, font_.Get(), format_.Handle(), RectF{}, extent);
}

bool UiEditBox::MeasureCharRange(const AnsiText& text, const RectF& layout, int first, int length, RectF& box) {
    GpGraphics* graphics = WorkGraphics();
    if (!graphics) return false;
    SetMeasuringFormat();
    return ui::MeasureCharRange(graphics, text, font_.Get(), format_.Handle(), layout, first, length, box);
}

// Returns 0 when there is no work graphics or font.
float UiEditBox::FontHeight() {
    GpGraphics* graphics = WorkGraphics();
    float height = 0;
    if (graphics && font_.Get()) gp::GdipGetFontHeight(font_.Get(), graphics, &height);
    return height;
}

// GetKeyState sets the high bit while the key is down, which makes the SHORT negative.
bool UiEditBox::ShiftDown() { return GetKeyState(VK_SHIFT) < 0; }

// ---- Clipboard -----------------------------------------------------------------------------

void UiEditBox::SetClipboardText(const AnsiText& text) {
    const WindowRecord* record = IsCreated() ? WindowRecordAt(WindowIndex()) : nullptr;
    const ClipboardSession clipboard(record ? record->window : nullptr);
    if (!clipboard.IsOpen()) return;
    // Emptied first so the clipboard holds only this text.
    EmptyClipboard();
    // The block is size()+1 bytes so the terminating NUL is copied too: "abc" needs 4 bytes.
    // GlobalMemoryPtr keeps the block until release hands it over.
    GlobalMemoryPtr memory(GlobalAlloc(GMEM_MOVEABLE, text.size() + 1));
    if (!memory) return;
    void* bytes = GlobalLock(memory.get());
    if (!bytes) return;
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    GlobalUnlock(memory.get());
    // The clipboard owns the block once it took it.
    if (SetClipboardData(CF_TEXT, memory.get())) memory.release();
}

AnsiText UiEditBox::ClipboardText() {
    // Checked before opening, so a clipboard without text is never opened.
    if (!IsClipboardFormatAvailable(CF_TEXT)) return {};
    const WindowRecord* record = IsCreated() ? WindowRecordAt(WindowIndex()) : nullptr;
    const ClipboardSession clipboard(record ? record->window : nullptr);
    if (!clipboard.IsOpen()) return {};
    AnsiText text;
    // The block stays the clipboard's: locked and read, never freed here.
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const auto* bytes = static_cast<const char*>(GlobalLock(data))) {
            // Never read past the block, terminated or not.
            text.assign(bytes, strnlen(bytes, GlobalSize(data)));
            GlobalUnlock(data);
        }
    }
    return text;
}

}  // namespace ui
