// Growable 1-based array. An index outside 1..Count() is a fatal runtime error,
// as the program's lists have always behaved.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "runtime/fatal.h"

namespace rt {

// Wraps a std::vector and shifts each index by one, so position 1 is items_[0] and Count() is the
// last element. Every element access passes through Check, so a bad index never reaches the vector
// and ends the process through FatalError instead.
template <class T>
class Array1 {
public:
    Array1() = default;
    explicit Array1(std::size_t count) : items_(count) {}

    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    bool IsValid(int index) const { return index >= 1 && index <= Count(); }

    T& operator[](int index) { Check(index); return items_[static_cast<std::size_t>(index - 1)]; }
    const T& operator[](int index) const { Check(index); return items_[static_cast<std::size_t>(index - 1)]; }

    // Returns the new element's index.
    int Append(T value) { items_.push_back(std::move(value)); return Count(); }
    // Inserts before `index`; Count()+1 appends.
    void Insert(int index, T value) {
        // Count()+1 is accepted here but not by Check, which is what lets Insert append.
        if (index < 1 || index > Count() + 1) Fail(index);
        items_.insert(items_.begin() + (index - 1), std::move(value));
    }
    void Remove(int index) { Check(index); items_.erase(items_.begin() + (index - 1)); }
    // Moves the element out before erasing it, so the caller keeps the value and the later
    // elements shift down: taking 2 from {a,b,c} returns b and leaves {a,c}.
    T Take(int index) { Check(index); T v = std::move(items_[index - 1]); items_.erase(items_.begin() + (index - 1)); return v; }
    void Clear() { items_.clear(); }
    // A negative count empties the array instead of converting to a huge size_t.
    void Resize(int count) { items_.resize(count < 0 ? 0 : static_cast<std::size_t>(count)); }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    void Check(int index) const { if (!IsValid(index)) Fail(index); }
    [[noreturn]] void Fail(int index) const {
        FatalError("数组成员引用下标超出定义范围 (下标 " + std::to_string(index) + ", 成员数 " +
                   std::to_string(Count()) + ")");
    }

    std::vector<T> items_;
};

}  // namespace rt
