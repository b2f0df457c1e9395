#include "ui/ui_control.h"

namespace ui {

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
    case kCfBounds: bounds_ = value ? *reinterpret_cast<const RectF*>(value) : RectF{}; break;
    case kCfOwner: owner_ = reinterpret_cast<UiControl*>(value); break;
    case kCfBindings: bindings_ = reinterpret_cast<void*>(value); break;
    case kCfRedrawEnabled: redrawEnabled_ = static_cast<int>(value); break;
    default: if (k > kCfRedrawEnabled) SetClassField(k, value); break;
    }
}

}  // namespace ui
