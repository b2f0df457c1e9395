/*
 * Keeps names in insertion order and answers case-blind lookups from an index built on the first
 * search after a change; Clear and Append only mark that index stale.
 */
#include "app/name_list.h"

namespace skelvane {

void NameList::Clear() {
    names_.clear();
    index_.clear();
    indexed_ = false;
}

void NameList::Append(AnsiText name) {
    names_.push_back(std::move(name));
    indexed_ = false;
}

const AnsiText& NameList::At(int index) const {
    static const AnsiText empty;
    // Any index outside 0..Count-1 returns a reference to one shared static empty text.
    return (index >= 0 && index < Count()) ? names_[static_cast<size_t>(index)] : empty;
}

int NameList::FindIgnoreCase(const AnsiText& name) const {
    if (!indexed_) {
        index_.clear();
        index_.reserve(names_.size());
        // emplace keeps the first entry of names that differ only in case.
        for (int i = 0; i < Count(); ++i) index_.emplace(rt::ToUpperAscii(names_[static_cast<size_t>(i)]), i);
        indexed_ = true;
    }
    // "a.npk" and "A.NPK" both look up the key "A.NPK".
    const auto found = index_.find(rt::ToUpperAscii(name));
    return found == index_.end() ? -1 : found->second;
}

}  // namespace skelvane
