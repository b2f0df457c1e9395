/*
 * Keeps the process-wide, one-based list of host window records and answers lookups into it by
 * window index, by control index within a window, and by window handle. Field reads and writes go
 * through a record's NumberedFields host or control object, and yield 0 or false when the index or
 * the object is missing. Removing a window renumbers every later window, its controls and its
 * control timers, so indexes stay dense. Beside these sit helpers for raw memory, colour packing,
 * code-page conversion and GDI+ text measurement.
 */
#include "ui/records.h"

#include <cstring>

#include "ui/fields.h"
#include "ui/timers.h"
#include "ui/ui_control.h"

namespace ui {

// A function-local static, so the list is built on first use, even during start-up.
WindowListType& WindowList() {
    static WindowListType list;
    return list;
}

int AppendWindowRecord(std::unique_ptr<WindowRecord> record) {
    return WindowList().Append(std::move(record));
}

std::unique_ptr<WindowRecord> RemoveWindowRecord(int index) {
    auto& list = WindowList();
    if (!list.IsValid(index)) return nullptr;
    std::unique_ptr<WindowRecord> removed = list.Take(index);
    // Every window behind moves down one place; so do its controls' window index.
    // Control timers carry the window index in their id: move each running one
    // so that its ticks still reach its own control.
    for (int i = index; i <= list.Count(); ++i) {
        // After Take, slot i holds the record that was at i + 1, so i is its new index.
        WindowRecord& record = *list[i];
        if (record.host) record.host->SetField(kWfIndex, i);
        for (int j = 1; j <= record.controls.Count(); ++j)
            if (record.controls[j].object) record.controls[j].object->SetField(kCfWindowIndex, i);
        // RunningTimers hands back a copy, so MoveTimer may change the timer map during this loop.
        // Example: with window 3 removed, window 4 becomes 3 and its control 2's timer (2 << 16) |
        // 4 = 131076 becomes (2 << 16) | 3 = 131075.
        for (const auto& [id, interval] : RunningTimers(record.window)) {
            const int j = static_cast<int>(id >> 16);
            // Only ids whose low word is the old index i + 1 and whose high word names an existing
            // control move; other timers keep their ids.
            if (record.controls.IsValid(j) && id == ControlTimerId(i + 1, j))
                MoveTimer(record.window, id, ControlTimerId(i, j));
        }
    }
    return removed;
}

void ClearWindowList() { WindowList().Clear(); }

WindowRecord* WindowRecordAt(int windowIndex) {
    return IsValidIndex(windowIndex) ? WindowList()[windowIndex].get() : nullptr;
}

ControlRecord* ControlRecordAt(int windowIndex, int controlIndex) {
    return IsValidIndex(windowIndex, controlIndex) ? &WindowList()[windowIndex]->controls[controlIndex]
                                                   : nullptr;
}

int WindowIndexOf(HWND window) {
    auto& list = WindowList();
    // Linear scan: the first record with this handle wins, and 0 means none.
    for (int i = 1; i <= list.Count(); ++i)
        if (list[i]->window == window) return i;
    return 0;
}

bool IsValidIndex(int windowIndex, std::optional<int> controlIndex) {
    auto& list = WindowList();
    if (windowIndex < 1 || windowIndex > list.Count()) return false;
    if (!controlIndex) return true;
    // Control indexes are checked only when given, and run from 1 to the window's control count.
    return *controlIndex >= 1 && *controlIndex <= list[windowIndex]->controls.Count();
}

FieldValue WindowField(int windowIndex, int k) {
    WindowRecord* record = WindowRecordAt(windowIndex);
    // A missing record or host reads as 0, which a caller can't tell from a field holding 0.
    return (record && record->host) ? record->host->Field(k) : 0;
}

bool SetWindowField(int windowIndex, int k, FieldValue value) {
    WindowRecord* record = WindowRecordAt(windowIndex);
    if (!record || !record->host) return false;
    record->host->SetField(k, value);
    return true;
}

int ControlIndexOf(int windowIndex, int controlId) {
    WindowRecord* record = WindowRecordAt(windowIndex);
    return record ? record->controls.IndexOf(controlId) : 0;
}

FieldValue ControlField(int windowIndex, int controlIndex, int k) {
    ControlRecord* record = ControlRecordAt(windowIndex, controlIndex);
    return (record && record->object) ? record->object->Field(k) : 0;
}

bool SetControlField(int windowIndex, int controlIndex, int k, FieldValue value) {
    ControlRecord* record = ControlRecordAt(windowIndex, controlIndex);
    if (!record || !record->object) return false;
    SetObjectField(record->object, k, value);
    return true;
}

void SetObjectField(NumberedFields* object, int k, FieldValue value) {
    if (object) object->SetField(k, value);
}

FieldValue ReadInt(const void* address) {
    FieldValue value;
    // memcpy reads a pointer-sized value from any address, aligned or not.
    std::memcpy(&value, address, sizeof value);
    return value;
}

void WriteInt(void* address, FieldValue value) { std::memcpy(address, &value, sizeof value); }

void* VirtualBlockAlloc(std::size_t bytes) {
    // A zero size gives null without calling VirtualAlloc; committed pages come back zero-filled.
    if (bytes == 0) return nullptr;
    return VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

void VirtualBlockFree(void* block) {
    if (block) VirtualFree(block, 0, MEM_RELEASE);
}

ArgbColor ColorRefToArgb(COLORREF color, std::optional<int> alpha) {
    int a = alpha.value_or(254);
    // Example: RGB(255, 0, 0) with no alpha gives 0xFEFF0000; only the low byte of a is kept.
    if (a == 255) a = 254;
    const ArgbColor red = GetRValue(color), green = GetGValue(color), blue = GetBValue(color);
    return (static_cast<ArgbColor>(a & 0xFF) << 24) | (red << 16) | (green << 8) | blue;
}

ColorAndAlpha ArgbToColorRef(ArgbColor argb) {
    const BYTE red = (argb >> 16) & 0xFF, green = (argb >> 8) & 0xFF, blue = argb & 0xFF;
    return {RGB(red, green, blue), static_cast<int>(argb >> 24)};
}

RectF MakeRectF(float x, float y, float width, float height, RectF& target) {
    target = RectF{x, y, width, height};
    return target;
}

ByteSet AnsiToWide(const AnsiText& text, UINT codePage) {
    const int chars = MultiByteToWideChar(codePage, 0, text.c_str(), -1, nullptr, 0);
    // The count includes the terminator; when conversion fails the set is still two zero bytes, an
    // empty terminated string.
    ByteSet wide(static_cast<std::size_t>(chars > 0 ? chars : 1) * 2, 0);
    if (chars > 0)
        MultiByteToWideChar(codePage, 0, text.c_str(), -1, reinterpret_cast<wchar_t*>(wide.data()), chars);
    return wide;
}

AnsiText WideToAnsi(const ByteSet& wide, UINT codePage) {
    if (wide.size() < 2) return {};
    // The set may lack a terminator: convert a terminated copy.
    std::wstring text(reinterpret_cast<const wchar_t*>(wide.data()), wide.size() / 2);
    // An odd trailing byte is dropped, and conversion stops at the first 0 character.
    return AnsiFromWide(text.c_str(), codePage);
}

std::wstring WideText(const AnsiText& text, UINT codePage) {
    ByteSet wide = AnsiToWide(text, codePage);
    return std::wstring(reinterpret_cast<const wchar_t*>(wide.data()));
}

AnsiText AnsiFromWide(const wchar_t* text, UINT codePage) {
    if (!text) return {};
    const int bytes = WideCharToMultiByte(codePage, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return {};
    std::string out(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(codePage, 0, text, -1, out.data(), bytes, nullptr, nullptr);
    // The byte count included the terminator; trimming to strlen leaves it out of the text.
    out.resize(std::strlen(out.c_str()));
    return out;
}

bool MeasureText(GpGraphics* graphics, const AnsiText& text, GpFont* font, GpStringFormat* format,
                 const RectF& layout, RectF& result) {
    const std::wstring wide = WideText(text);
    Gdiplus::RectF layoutGp = ToGp(layout);
    Gdiplus::RectF box;
    // lstrlenW stops at the first 0 character; on failure `result` keeps its old value.
    const GpStatus status = gp::GdipMeasureString(graphics, wide.c_str(), lstrlenW(wide.c_str()), font,
                                                  &layoutGp, format, &box, nullptr, nullptr);
    if (status != kGpOk) return false;
    result = FromGp(box);
    return true;
}

}  // namespace ui
