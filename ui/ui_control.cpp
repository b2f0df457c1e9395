/*
 * Implements the base control. A control is a UiControl object plus a ControlRecord in its host
 * window's list. The record's id stays fixed while its 1-based index shifts whenever records are
 * removed or reordered. SendToControl delivers each message through the record's handler
 * (DispatchToObject, which calls the virtual OnMessage) and then through any callback bound to
 * that message. Because any handler or callback may reshape the list, code that runs after one
 * finds its record again by id or by object. ReindexControls keeps the host's focus, hover and
 * press fields and the running control timers in step after a move or removal.
 */
#include "ui/ui_control.h"

#include <algorithm>
#include <cmath>

#include "ui/paint.h"
#include "ui/fields.h"

namespace ui {
namespace {

// Every record stores this function as its handler, so each message reaches the owner's virtual
// OnMessage; a record with no owner yields 0.
FieldValue DispatchToObject(UiControl* owner, HWND host, UINT message, WPARAM wParam, LPARAM lParam,
                            int windowIndex, int controlIndex, int paintAlone) {
    return owner ? owner->OnMessage(host, message, wParam, lParam, windowIndex, controlIndex, paintAlone) : 0;
}

// The record is looked up by id on every call because its index may have changed. When the id is
// no longer listed, the function returns null and sets the index to 0.
ControlRecord* RecordOf(const UiControl& control, int* index = nullptr) {
    const int j = ControlIndexOf(control.WindowIndex(), control.Id());
    if (index) *index = j;
    return j ? ControlRecordAt(control.WindowIndex(), j) : nullptr;
}

// Truncates toward zero, so 12.9 reads as 12 and -0.5 as 0.
int Truncate(float value) { return static_cast<int>(value); }

// Index of `object`'s record: where its id says, or, should a handler have
// reshaped the list, wherever the object is (the highest such place); 0 when gone.
int IndexOfObject(int windowIndex, int controlId, const UiControl* object) {
    WindowRecord* record = WindowRecordAt(windowIndex);
    if (!record) return 0;
    const int j = record->controls.IndexOf(controlId);
    // The fast path applies when the record at the id's index still belongs to this object.
    if (j && record->controls[j].object == object) return j;
    for (int k = record->controls.Count(); k >= 1; --k)
        if (record->controls[k].object == object) return k;
    return 0;
}

}  // namespace

UiControl::~UiControl() {
    // An object that goes while still on a window leaves no record behind. Its
    // class part is already gone, so it hears no WM_DESTROY.
    if (IsCreated()) {
        if (WindowRecord* record = WindowRecordAt(windowIndex_)) {
            if (const int j = IndexOfObject(windowIndex_, id_, this)) {
                // A control going while it holds the mouse gives the capture back.
                if (WindowField(windowIndex_, kWfCapture) != 0 && WindowField(windowIndex_, kWfPressed) == j) {
                    SetWindowField(windowIndex_, kWfCapture, 0);
                    SetWindowField(windowIndex_, kWfPressed, 0);
                    ReleaseCapture();
                }
                // The timer id is built from the window index and the list index, so it is stopped
                // while j still names this control.
                StopTimer(record->window, ControlTimerId(windowIndex_, j));
                record->controls.Remove(j);
                // Moving to 0 shifts the focus, hover and press fields of every later control down
                // by one, and moves their timers along with them.
                ReindexControls(windowIndex_, j, 0);
            }
        }
    }
    // The binding table is freed whether or not the control was ever registered.
    VirtualBlockFree(bindings_);
}

// The guard keeps the host HWND, the id and the object instead of indices, and Index() resolves
// all three again on every call.
ControlGuard::ControlGuard(int windowIndex, int controlIndex) {
    const ControlRecord* record = ControlRecordAt(windowIndex, controlIndex);
    const WindowRecord* window = WindowRecordAt(windowIndex);
    if (!record || !window) return;
    host_ = window->window;
    id_ = record->id;
    object_ = record->object;
}

int ControlGuard::WindowIndex() const { return host_ ? WindowIndexOf(host_) : 0; }

int ControlGuard::Index() const {
    if (!host_) return 0;
    const int w = WindowIndexOf(host_);
    const int j = w ? ControlIndexOf(w, id_) : 0;
    // A new control may have taken a removed one's id.
    const ControlRecord* record = j ? ControlRecordAt(w, j) : nullptr;
    return record && record->object == object_ ? j : 0;
}

FieldValue UiControl::Field(int k) const {
    switch (k) {
    case kCfDisabled: return disabled_;
    case kCfWindowIndex: return windowIndex_;
    case kCfId: return id_;
    case kCfToolTip: return reinterpret_cast<FieldValue>(toolTip_.c_str());
    case kCfCursor: return cursor_;
    case kCfTag: return reinterpret_cast<FieldValue>(tag_.c_str());
    case kCfBounds: return reinterpret_cast<FieldValue>(&bounds_);
    case kCfOwner: return reinterpret_cast<FieldValue>(owner_);
    case kCfBindings: return reinterpret_cast<FieldValue>(bindings_);
    case kCfRedrawEnabled: return redrawEnabled_;
    // Numbers 1 to 10 belong to the base class; anything above 10 goes to the derived class, and 0
    // or a negative number reads as 0.
    default: return k > kCfRedrawEnabled ? ClassField(k) : 0;
    }
}

void UiControl::SetField(int k, FieldValue value) {
    switch (k) {
    case kCfDisabled: disabled_ = static_cast<int>(value); break;
    case kCfWindowIndex: windowIndex_ = static_cast<int>(value); break;
    case kCfId: id_ = static_cast<int>(value); break;
    case kCfToolTip: toolTip_ = value ? reinterpret_cast<const char*>(value) : ""; break;
    case kCfCursor: cursor_ = static_cast<int>(value); break;
    case kCfTag: tag_ = value ? reinterpret_cast<const char*>(value) : ""; break;
    // A null value resets the bounds to an empty RectF.
    case kCfBounds: bounds_ = value ? *reinterpret_cast<const RectF*>(value) : RectF{}; break;
    case kCfOwner: owner_ = reinterpret_cast<UiControl*>(value); break;
    case kCfBindings: bindings_ = reinterpret_cast<FieldValue*>(value); break;
    case kCfRedrawEnabled: redrawEnabled_ = static_cast<int>(value); break;
    default: if (k > kCfRedrawEnabled) SetClassField(k, value); break;
    }
}

void UiControl::Create(HWND host, const RectF& bounds, int typeCode, int styleFlags, std::optional<int> extra,
                       std::optional<int> cursor) {
    // Calling Create a second time on a registered control does nothing. A failed registration
    // leaves id_ at 0, so Create can be called again.
    if (id_ != 0) return;
    owner_ = this;
    bounds_ = bounds;
    ControlRecord record;
    record.host = host;
    record.bounds = bounds;
    record.handler = DispatchToObject;
    record.owner = owner_;
    record.object = ObjectOf(owner_);
    record.typeCode = typeCode;
    record.styleFlags = styleFlags;
    record.extra = extra.value_or(0);
    int id = 0;
    // RegisterControl returns window index 0 and sets id to 0 when the host is not skinned, which
    // keeps IsCreated false.
    windowIndex_ = RegisterControl(record, id);
    id_ = id;
    redrawEnabled_ = 1;
    toolTip_.clear();
    cursor_ = cursor.value_or(32512);  // IDC_ARROW
}

bool UiControl::Disabled(std::optional<bool> value) {
    if (value) {
        disabled_ = *value ? 1 : 0;
        // Only setting the value repaints the control; reading it does not.
        Redraw();
    }
    return disabled_ != 0;
}

int UiControl::Left(std::optional<int> value) {
    // The setters go through Move and therefore repaint. The getters return the stored bounds
    // truncated.
    if (value) Move(*value);
    return Truncate(bounds_.x);
}

int UiControl::Top(std::optional<int> value) {
    if (value) Move(std::nullopt, *value);
    return Truncate(bounds_.y);
}

int UiControl::Width(std::optional<int> value) {
    if (value) Move(std::nullopt, std::nullopt, *value);
    return Truncate(bounds_.width);
}

int UiControl::Height(std::optional<int> value) {
    if (value) Move(std::nullopt, std::nullopt, std::nullopt, *value);
    return Truncate(bounds_.height);
}

// Returns the record's style flags (kStyleVisible or 0), or 0 when the control has no record.
int UiControl::Visible(std::optional<bool> visible) {
    int index = 0;
    ControlRecord* record = RecordOf(*this, &index);
    if (!record) return 0;
    const int w = windowIndex_;
    const HWND host = record->host;
    if (visible) {
        if (*visible) {
            // The flags are set before sending because SendToControl drops every message to a
            // control whose flags are 0. Assigning kStyleVisible also replaces any other bits.
            record->styleFlags = kStyleVisible;
            SendToControl(w, index, host, UIM_SHOWN, 0, 0, 1);
            SendToControl(w, index, host, WM_PAINT, 0, kPaintForced, 1);
        } else {
            // An already hidden control returns 0 and receives no UIM_HIDDEN.
            if ((record->styleFlags & kStyleVisible) == 0) return 0;
            // UIM_HIDDEN is sent while the control is still visible, because a hidden control
            // would never receive it. The handler may reshape the list, so the record is looked up
            // again afterwards.
            SendToControl(w, index, host, UIM_HIDDEN, 0, 0, 1);
            record = RecordOf(*this, &index);
            if (!record) return 0;
            record->styleFlags = 0;
            // The area is repainted after the flags are cleared, so the control no longer draws
            // itself there.
            RepaintRegion(w, record->bounds, true, true);
        }
    }
    record = RecordOf(*this);
    return record ? record->styleFlags : 0;
}

// Width and height below zero are clamped, so -5 becomes 0. bounds_ follows the record even when
// repaint is false.
void UiControl::Move(std::optional<int> x, std::optional<int> y, std::optional<int> width,
                     std::optional<int> height, bool repaint) {
    const RectF oldBounds = bounds_;
    int index = 0;
    ControlRecord* record = RecordOf(*this, &index);
    if (!record) return;
    if (x) record->bounds.x = static_cast<float>(*x);
    if (y) record->bounds.y = static_cast<float>(*y);
    if (width) record->bounds.width = static_cast<float>(std::max(*width, 0));
    if (height) record->bounds.height = static_cast<float>(std::max(*height, 0));
    bounds_ = record->bounds;
    if (!repaint) return;
    // Repaint the old area without the control, then the control at its new place.
    const int w = windowIndex_;
    // While the host's painting field is 1, the new bounds are kept but nothing is repainted.
    if (WindowField(w, kWfPainting) == 1) return;
    const bool wasVisible = record->styleFlags != 0;
    // The control is hidden for a moment so that repainting its old area draws only what lies
    // beneath it. It is then shown again and painted at its new place.
    if (wasVisible) record->styleFlags = 0;
    RepaintRegion(w, oldBounds, true, true);
    record = RecordOf(*this, &index);
    if (wasVisible && record) {
        record->styleFlags = kStyleVisible;
        SendToControl(w, index, record->host, WM_PAINT, 0, kPaintForced, 1);
    }
}

void UiControl::Redraw() {
    // Nothing is drawn while redraw is off or before the control is registered.
    if (!redrawEnabled_ || !IsCreated()) return;
    int index = 0;
    ControlRecord* record = RecordOf(*this, &index);
    if (record) SendToControl(windowIndex_, index, record->host, WM_PAINT, 0, kPaintForced, 1);
}

// Front means the end of the list. Back means the first place that is not a caption button, or the
// end if every other record is a caption button. For example, in a list of 4 where index 2 goes to
// the front, Take leaves 3 records, at becomes 4, and ReindexControls(w, 2, 4) moves indices 3 and
// 4 down to 2 and 3.
void UiControl::SetZOrder(bool toFront) {
    const int w = windowIndex_;
    int index = 0;
    if (!RecordOf(*this, &index)) return;
    WindowRecord* window = WindowRecordAt(w);
    ControlRecord record = window->controls.Take(index);
    int at = window->controls.Count() + 1;
    if (!toFront) {
        // Just above the caption buttons, which stay at the bottom.
        for (int j = 1; j <= window->controls.Count(); ++j) {
            if (window->controls[j].typeCode != kTypeCaptionButton) { at = j; break; }
        }
    }
    window->controls.Insert(at, record);
    ReindexControls(w, index, at);
    Redraw();
}

AnsiText UiControl::ToolTipText(std::optional<AnsiText> text) {
    if (text) toolTip_ = *text;
    return toolTip_;
}

bool UiControl::HasFocus() const {
    const int focused = static_cast<int>(WindowField(windowIndex_, kWfFocused));
    const ControlRecord* record = focused ? ControlRecordAt(windowIndex_, focused) : nullptr;
    // The check compares ids rather than indices, and an unregistered control (id 0) never counts
    // as focused.
    return record && id_ != 0 && record->id == id_;
}

// The extra value lives in the record rather than the object, so it reads as 0 once the record is
// gone.
int UiControl::Extra(std::optional<int> value) {
    ControlRecord* record = RecordOf(*this);
    if (!record) return 0;
    if (value) record->extra = *value;
    return record->extra;
}

bool UiControl::Destroy() {
    if (!IsCreated()) return true;
    bounds_ = RectF{};
    // Returns false when the id is no longer in the host's list. Bounds are cleared either way.
    return DetachControl(windowIndex_, id_);
}

int UiControl::Cursor(std::optional<int> cursorId) {
    if (cursorId) cursor_ = *cursorId;
    return cursor_;
}

AnsiText UiControl::Tag(std::optional<AnsiText> text) {
    if (text) tag_ = *text;
    return tag_;
}

bool UiControl::RedrawEnabled(std::optional<bool> value) {
    if (value) redrawEnabled_ = *value ? 1 : 0;
    return redrawEnabled_ != 0;
}

// The table is laid out as [count, message1, callback1, message2, callback2, ...]. Binding a
// message that is already listed replaces its callback in place. Otherwise a block one pair larger
// is built, so count 2 grows to 7 entries, the pairs are copied over and the old block is freed.
void UiControl::BindEvent(UINT message, BoundEventCallback callback) {
    const FieldValue address = AddressOf(callback);
    const FieldValue count = bindings_ ? bindings_[0] : 0;
    for (FieldValue i = 0; i < count; ++i) {
        if (bindings_[1 + 2 * i] == static_cast<FieldValue>(message)) {
            bindings_[2 + 2 * i] = address;
            return;
        }
    }
    auto* table = static_cast<FieldValue*>(VirtualBlockAlloc(sizeof(FieldValue) * (1 + 2 * (count + 1))));
    // If allocation fails, the old table stays and the new binding is dropped.
    if (!table) return;
    table[0] = count + 1;
    for (FieldValue i = 0; i < 2 * count; ++i) table[1 + i] = bindings_[1 + i];
    table[1 + 2 * count] = static_cast<FieldValue>(message);
    table[2 + 2 * count] = address;
    VirtualBlockFree(bindings_);
    bindings_ = table;
}

// Returns the first callback bound to the message, or 0 when the message has no binding.
FieldValue UiControl::BoundCallback(UINT message) const {
    const FieldValue count = bindings_ ? bindings_[0] : 0;
    for (FieldValue i = 0; i < count; ++i)
        if (bindings_[1 + 2 * i] == static_cast<FieldValue>(message)) return bindings_[2 + 2 * i];
    return 0;
}

FieldValue SendToControl(int windowIndex, int controlIndex, HWND host, UINT message, WPARAM wParam, LPARAM lParam,
                         int paintAlone) {
    ControlRecord* record = ControlRecordAt(windowIndex, controlIndex);
    // Hidden controls, records without an object and controls with redraw off all get 0, and their
    // handlers are not called.
    if (!record || record->styleFlags == 0 || !record->object || !record->object->RedrawEnabled()) return 0;
    UiControl* object = record->object;
    const FieldValue result = CallAddress<ControlMessageHandler>(AddressOf(record->handler), record->owner, host,
                                                                 message, wParam, lParam, windowIndex, controlIndex,
                                                                 paintAlone);
    // The handler may have changed the list: only call the same control's binding.
    record = ControlRecordAt(windowIndex, controlIndex);
    if (record && record->object == object) {
        CallAddress<BoundEventCallback>(object->BoundCallback(message), windowIndex, controlIndex, wParam, lParam,
                                        paintAlone);
    }
    // The caller receives the handler's result; whatever the bound callback does is not returned.
    return result;
}

// For a removal (to 0) the list has already shrunk, so one is added back to get the old count. For
// example, from 2 to 0 with 4 records gives 1→1, 2→0, 3→2, 4→3; from 3 to 1 gives 1→2, 2→3, 3→1.
void ReindexControls(int windowIndex, int from, int to) {
    WindowRecord* record = WindowRecordAt(windowIndex);
    if (!record || from < 1) return;
    const int countBefore = record->controls.Count() + (to == 0 ? 1 : 0);
    auto newIndexOf = [&](int old) -> int {
        if (old < 1 || old > countBefore) return 0;
        if (old == from) return to;
        if (to == 0) return old > from ? old - 1 : old;
        if (from < to && old > from && old <= to) return old - 1;
        if (to < from && old >= to && old < from) return old + 1;
        return old;
    };
    // Only fields that are set are touched. A field that named a removed control becomes 0.
    for (int k : {kWfFocused, kWfHovered, kWfPressed}) {
        const int old = static_cast<int>(WindowField(windowIndex, k));
        if (old) SetWindowField(windowIndex, k, newIndexOf(old));
    }
    // Only running timers move (a removed control's just stops). Stop every one
    // that changes its id first, then restart them under the new ids, so two
    // moving timers never collide.
    std::vector<std::pair<UINT_PTR, UINT>> restart;
    // The high 16 bits of a timer id hold the list index. Ids that do not match this window's
    // control-timer id for that index are left alone.
    for (const auto& [id, interval] : RunningTimers(record->window)) {
        const int old = static_cast<int>(id >> 16);
        if (old < 1 || old > countBefore || id != ControlTimerId(windowIndex, old)) continue;
        const int now = newIndexOf(old);
        if (now == old) continue;
        // A timer is restarted only if it really stopped and its control still has an index.
        if (StopTimer(record->window, id) && now) restart.push_back({ControlTimerId(windowIndex, now), interval});
    }
    for (const auto& [id, interval] : restart) StartTimer(record->window, id, interval);
}

bool DetachControl(int windowIndex, int controlId) {
    // Returns false when the id is not in the list.
    const int index = ControlIndexOf(windowIndex, controlId);
    if (index == 0) return false;
    WindowRecord* record = WindowRecordAt(windowIndex);
    // Only the control that holds the capture gives it up.
    if (WindowField(windowIndex, kWfCapture) == 1 && WindowField(windowIndex, kWfPressed) == index) {
        SetWindowField(windowIndex, kWfCapture, 0);
        ReleaseCapture();
    }
    // Every control hears WM_DESTROY, hidden and redraw-disabled ones too, so
    // that its fonts, images and timers are released.
    const ControlRecord detached = record->controls[index];
    UiControl* object = detached.object;
    CallAddress<ControlMessageHandler>(AddressOf(detached.handler), detached.owner, record->window,
                                       static_cast<UINT>(WM_DESTROY), WPARAM{0}, LPARAM{0}, windowIndex, index, 1);
    StopTimer(detached.host, ControlTimerId(windowIndex, index));
    // The handler may have reshaped the list: find the record again.
    record = WindowRecordAt(windowIndex);
    if (!record) return true;
    const int now = IndexOfObject(windowIndex, controlId, object);
    if (object) {
        // With window index and id cleared, the object no longer counts as created, even when the
        // handler already removed its record.
        object->SetField(kCfWindowIndex, 0);
        object->SetField(kCfId, 0);
    }
    // If the handler already removed the record, there is nothing left to remove or repaint.
    if (now == 0) return true;
    const RectF area = record->controls[now].bounds;
    record->controls.Remove(now);
    ReindexControls(windowIndex, now, 0);
    RepaintRegion(windowIndex, area, true, true);
    return true;
}

int FirstFreeControlId(HWND host) {
    const WindowRecord* record = WindowRecordAt(WindowIndexOf(host));
    // A host without a record reports 1.
    return record ? record->controls.FirstFreeId() : 1;
}

int ControlIndexByHandle(HWND host, int controlId) { return ControlIndexOf(WindowIndexOf(host), controlId); }

// The record is copied and appended, so a new control always takes the highest index. On failure,
// id is reset to 0.
int RegisterControl(ControlRecord record, int& id) {
    id = FirstFreeControlId(record.host);
    const int windowIndex = WindowIndexOf(record.host);
    WindowRecord* window = WindowRecordAt(windowIndex);
    if (!window) {
        id = 0;
        return 0;
    }
    record.id = id;
    window->controls.Append(record);
    return windowIndex;
}

}  // namespace ui
