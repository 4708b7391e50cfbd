#pragma once
// The owned, ordered list of a scene's roots and of an object's children. Taking an item out
// keeps the order of the others and moves only the shorter side: at either end it costs
// nothing, so destroying a long row of siblings front to back (a layout reloaded) or moving
// the newest root under a parent stays linear. Finding an item looks from both ends at once.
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

  size_t size() const { return items_.size() - head_; }
  bool empty() const { return size() == 0; }
  Item& operator[](size_t i) { return items_[head_ + i]; }
  const Item& operator[](size_t i) const { return items_[head_ + i]; }
  Item& back() { return items_.back(); }
  const Item& back() const { return items_.back(); }
  iterator begin() { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
  const_iterator end() const { return items_.end(); }
  auto rbegin() { return std::make_reverse_iterator(end()); }
  auto rend() { return std::make_reverse_iterator(begin()); }
  auto rbegin() const { return std::make_reverse_iterator(end()); }
  auto rend() const { return std::make_reverse_iterator(begin()); }

  void push_back(Item item) {
    // The emptied front is given back once it is as long as the rest.
    if (head_ > 0 && head_ >= size()) {
      items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
      head_ = 0;
    }
    items_.push_back(std::move(item));
  }
  void insert(size_t index, Item item) {
    ENG_ASSERT(index <= size(), "OwnedList: insert past the end");
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(head_ + index), std::move(item));
  }
  // Position of the item, or size() when it is not listed.
  size_t IndexOf(const T* item) const {
    const size_t n = size();
    for (size_t front = 0, back = n; front < back;) {
      if ((*this)[front].get() == item) return front;
      ++front;
      if (front < back && (*this)[--back].get() == item) return back;
    }
    return n;
  }
  // Removes the item at index and hands it over; the others keep their order.
  Item Take(size_t index) {
    ENG_ASSERT(index < size(), "OwnedList: take past the end");
    const size_t at = head_ + index;
    Item out = std::move(items_[at]);
    if (index < size() / 2) {
      std::move_backward(items_.begin() + static_cast<std::ptrdiff_t>(head_),
                         items_.begin() + static_cast<std::ptrdiff_t>(at),
                         items_.begin() + static_cast<std::ptrdiff_t>(at + 1));
      ++head_;
    } else {
      items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
    }
    if (empty()) {
      items_.clear();
      head_ = 0;
    }
    return out;
  }
  // Destroys the items front to back.
  void clear() {
    items_.clear();
    head_ = 0;
  }

 private:
  std::vector<Item> items_;  // the first head_ are emptied slots
  size_t head_ = 0;
};

}  // namespace eng
