#pragma once
// The owned, ordered list of a scene's roots and of an object's children. Taking an item out
// keeps the order of the others and moves only the shorter side: at either end it costs
// nothing, so destroying a long row of siblings front to back (a layout reloaded) or moving
// the newest root under a parent stays linear. A row taken out of the middle in order (new
// copies moved from the roots under a group while the old ones still wait there to be
// destroyed) leaves a gap that grows, moved over once. Finding an item looks beside the last
// gap, then from both ends at once.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Assert.h"

namespace eng {

template <class T>
class OwnedList {
 public:
  using Item = std::unique_ptr<T>;
  using iterator = typename std::vector<Item>::iterator;
  using const_iterator = typename std::vector<Item>::const_iterator;

  size_t size() const { return items_.size() - head_ - gap_; }
  bool empty() const { return size() == 0; }
  Item& operator[](size_t i) {
    Close();
    return items_[head_ + i];
  }
  const Item& operator[](size_t i) const {
    Close();
    return items_[head_ + i];
  }
  Item& back() {
    Close();
    return items_.back();
  }
  const Item& back() const {
    Close();
    return items_.back();
  }
  iterator begin() {
    Close();
    return items_.begin() + static_cast<std::ptrdiff_t>(head_);
  }
  iterator end() {
    Close();
    return items_.end();
  }
  const_iterator begin() const {
    Close();
    return items_.begin() + static_cast<std::ptrdiff_t>(head_);
  }
  const_iterator end() const {
    Close();
    return items_.end();
  }
  auto rbegin() { return std::make_reverse_iterator(end()); }
  auto rend() { return std::make_reverse_iterator(begin()); }
  auto rbegin() const { return std::make_reverse_iterator(end()); }
  auto rend() const { return std::make_reverse_iterator(begin()); }

  void push_back(Item item) {
    Close();
    // The emptied front is given back once it is as long as the rest.
    if (head_ > 0 && head_ >= size()) {
      items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
      head_ = 0;
    }
    items_.push_back(std::move(item));
  }
  void insert(size_t index, Item item) {
    ENG_ASSERT(index <= size(), "OwnedList: insert past the end");
    Close();
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(head_ + index), std::move(item));
  }
  // Position of the item, or size() when it is not listed. After a take from the middle the
  // items beside it are looked at first: a row of siblings moved or destroyed in order is
  // found at once.
  size_t IndexOf(const T* item) const {
    const size_t n = size();
    if (gap_ > 0) {
      if (gapAt_ < n && At(gapAt_) == item) return gapAt_;
      if (gapAt_ > 0 && At(gapAt_ - 1) == item) return gapAt_ - 1;
    }
    for (size_t front = 0, back = n; front < back;) {
      if (At(front) == item) return front;
      ++front;
      if (front < back && At(--back) == item) return back;
    }
    return n;
  }
  // Removes the item at index and hands it over; the others keep their order. An item far
  // from both ends leaves a gap, which grows when the next item taken is beside it and is
  // closed (moving the shorter side once) when the list is next used otherwise.
  Item Take(size_t index) {
    ENG_ASSERT(index < size(), "OwnedList: take past the end");
    if (gap_ > 0) {
      if (index == gapAt_ || index + 1 == gapAt_) {
        Item out = std::move(items_[head_ + (index == gapAt_ ? gapAt_ + gap_ : index)]);
        if (index + 1 == gapAt_) --gapAt_;
        ++gap_;
        Settle();
        return out;
      }
      Close();
    }
    const size_t n = size();
    const size_t at = head_ + index;
    Item out = std::move(items_[at]);
    const size_t after = n - 1 - index;
    if (std::min(index, after) > kShortShift) {
      gapAt_ = index;
      gap_ = 1;
    } else if (index <= after) {
      std::move_backward(items_.begin() + static_cast<std::ptrdiff_t>(head_),
                         items_.begin() + static_cast<std::ptrdiff_t>(at),
                         items_.begin() + static_cast<std::ptrdiff_t>(at + 1));
      ++head_;
    } else {
      items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
    }
    Settle();
    return out;
  }
  // Destroys the items front to back.
  void clear() {
    items_.clear();
    head_ = 0;
    gap_ = 0;
    gapAt_ = 0;
  }

 private:
  // Shifts up to this many items at once rather than leave a gap.
  static constexpr size_t kShortShift = 32;

  const T* At(size_t i) const { return items_[head_ + i + (i >= gapAt_ ? gap_ : 0)].get(); }

  // A gap that reached either end becomes part of the emptied front or is cut off; an empty
  // list gives its storage back.
  void Settle() {
    if (gap_ > 0 && gapAt_ == 0) {
      head_ += gap_;
      gap_ = 0;
    } else if (gap_ > 0 && gapAt_ == size()) {
      items_.resize(items_.size() - gap_);
      gap_ = 0;
    }
    if (empty()) clear();
  }

  // Moves the shorter side over the gap. Logically const: the items and their order stay.
  void Close() const {
    if (gap_ == 0) return;
    auto first = items_.begin() + static_cast<std::ptrdiff_t>(head_);
    auto gapBegin = first + static_cast<std::ptrdiff_t>(gapAt_);
    auto gapEnd = gapBegin + static_cast<std::ptrdiff_t>(gap_);
    if (gapAt_ <= size() - gapAt_) {
      std::move_backward(first, gapBegin, gapEnd);
      head_ += gap_;
    } else {
      items_.erase(gapBegin, gapEnd);
    }
    gap_ = 0;
  }

  // The first head_ slots are emptied; so are the gap_ slots after the first gapAt_ items.
  mutable std::vector<Item> items_;
  mutable size_t head_ = 0;
  mutable size_t gap_ = 0;
  mutable size_t gapAt_ = 0;
};

}  // namespace eng
