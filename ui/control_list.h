// A host window's control records: a 1-based list in z-order (the first entry
// is the bottom) that also knows where each id sits and which ids are free, so
// that finding a control by id and picking the lowest free id cost the same
// with thousands of controls as with ten.
//
// Records carry their id (`Record::id`) when they enter the list, ids are unique
// within it, and an id does not change while its record is in the list.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "runtime/array1.h"

namespace ui {

template <class Record>
class ControlList {
public:
    int Count() const { return items_.Count(); }
    bool Empty() const { return items_.Empty(); }
    bool IsValid(int index) const { return items_.IsValid(index); }

    Record& operator[](int index) { return items_[index]; }
    const Record& operator[](int index) const { return items_[index]; }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // Returns the new record's index (the top).
    int Append(Record record) {
        const int id = record.id;
        const int index = items_.Append(std::move(record));
        Use(id, index);
        return index;
    }
    // Inserts before `index`; Count() + 1 appends.
    void Insert(int index, Record record) {
        const int id = record.id;
        items_.Insert(index, std::move(record));
        Use(id, index);
        Renumber(index + 1);
    }
    void Remove(int index) { (void)Take(index); }
    Record Take(int index) {
        Record record = items_.Take(index);
        Free(record.id);
        Renumber(index);
        return record;
    }
    void Clear() {
        items_.Clear();
        indexOfId_.clear();
        freeIds_.clear();
        nextId_ = 1;
    }

    // Index of the record with `id`, 0 when none.
    int IndexOf(int id) const {
        if (id < 1) {
            // Ids below 1 are never handed out; look for one the slow way.
            for (int j = 1; j <= Count(); ++j)
                if (items_[j].id == id) return j;
            return 0;
        }
        return static_cast<std::size_t>(id) < indexOfId_.size() ? indexOfId_[static_cast<std::size_t>(id)] : 0;
    }
    // The smallest id from 1 up that no record carries.
    int FirstFreeId() const { return freeIds_.empty() ? nextId_ : freeIds_.front(); }

private:
    void Use(int id, int index) {
        if (id < 1) return;
        // Every id from nextId_ up is free; ids skipped below a new high one become gaps.
        for (; nextId_ < id; ++nextId_) PushFree(nextId_);
        if (nextId_ == id) {
            ++nextId_;
        } else if (!freeIds_.empty() && freeIds_.front() == id) {
            std::pop_heap(freeIds_.begin(), freeIds_.end(), std::greater<>());
            freeIds_.pop_back();
        } else if (auto it = std::find(freeIds_.begin(), freeIds_.end(), id); it != freeIds_.end()) {
            // An id other than the lowest free one (never handed out that way).
            freeIds_.erase(it);
            std::make_heap(freeIds_.begin(), freeIds_.end(), std::greater<>());
        }
        if (indexOfId_.size() < static_cast<std::size_t>(nextId_))
            indexOfId_.resize(static_cast<std::size_t>(nextId_), 0);
        indexOfId_[static_cast<std::size_t>(id)] = index;
    }
    void Free(int id) {
        if (id < 1) return;
        indexOfId_[static_cast<std::size_t>(id)] = 0;
        PushFree(id);
    }
    void PushFree(int id) {
        freeIds_.push_back(id);
        std::push_heap(freeIds_.begin(), freeIds_.end(), std::greater<>());
    }
    // Records from `from` up moved: store their new places.
    void Renumber(int from) {
        int j = from;
        for (auto it = items_.begin() + (from - 1); it != items_.end(); ++it, ++j)
            if (it->id >= 1) indexOfId_[static_cast<std::size_t>(it->id)] = j;
    }

    rt::Array1<Record> items_;
    std::vector<int> indexOfId_;  // id -> index, 0 = none; sized to nextId_
    std::vector<int> freeIds_;    // min-heap of the free ids below nextId_
    int nextId_ = 1;              // this and every higher id are free
};

}  // namespace ui
