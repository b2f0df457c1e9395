// An ordered list of texts with a whole-text lookup that ignores ASCII case.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/ansi_text.h"

namespace skelvane {

using rt::AnsiText;

class NameList {
public:
    void Clear();
    void Append(AnsiText name);
    int Count() const { return static_cast<int>(names_.size()); }
    // 0-based index; an index outside the list reads as the empty text.
    const AnsiText& At(int index) const;
    // 0-based index of the first entry equal to `name` ignoring ASCII case, or -1.
    // The first lookup after a change builds an index, so a scan that looks up
    // thousands of names does not walk the list for each one.
    int FindIgnoreCase(const AnsiText& name) const;

private:
    std::vector<AnsiText> names_;
    mutable std::unordered_map<std::string, int> index_;
    mutable bool indexed_ = false;
};

}  // namespace skelvane
