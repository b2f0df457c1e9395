// A skinned host window. Its state is the numbered fields F[1]..F[47], which the
// rest of the toolkit reaches by window index (WindowField, SetWindowField).
#pragma once

#include <array>

#include "ui/records.h"

namespace ui {

class UiWindow : public NumberedFields {
public:
    static constexpr int kFieldCount = 47;

    FieldValue Field(int k) const override { return InRange(k) ? F[k] : 0; }
    void SetField(int k, FieldValue value) override { if (InRange(k)) F[k] = value; }

    // F[0] is unused so that the numbers read as they are written.
    std::array<FieldValue, kFieldCount + 1> F{};

private:
    static bool InRange(int k) { return k >= 1 && k <= kFieldCount; }
};

}  // namespace ui
