// The base of every toolkit control: identity, geometry, visibility, texts and
// the numbered control fields 1-10 (derived classes number theirs from 11).
#pragma once

#include "ui/records.h"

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

enum ControlFieldNumber : int {
    kCfDisabled = 1,
    kCfWindowIndex = 2,
    kCfId = 3,
    kCfToolTip = 4,
    kCfCursor = 5,
    kCfTag = 6,
    kCfBounds = 7,
    kCfOwner = 8,
    kCfBindings = 9,
    kCfRedrawEnabled = 10,
};

class UiControl : public NumberedFields {
public:
    ~UiControl() override = default;

    // Text fields read as a pointer to the held text and are set from a
    // NUL-terminated text (copied); the bounds read as a pointer to the held
    // RectF and are set from a RectF pointer (copied).
    FieldValue Field(int k) const override;
    void SetField(int k, FieldValue value) override;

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
    void* bindings_ = nullptr;    // 9
    int redrawEnabled_ = 0;       // 10
};

}  // namespace ui
