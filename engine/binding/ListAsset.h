#pragma once
// Shared lists: ordered lists held as data assets, with a count, an indexed read, add and
// remove. Reading outside the list stops the calling callback with an error line that
// names the list and the index.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/binding/Asset.h"

namespace engine {

template <class T>
class ListAsset : public Asset {
public:
  using ValueType = T;
  int count() const { return static_cast<int>(items_.size()); }
  const T& at(int index) const {
    if (index < 0 || index >= count())
      throw std::out_of_range("index " + std::to_string(index) + " is outside the list '" + name() + "' of " +
                              std::to_string(count()) + " entries");
    return items_[static_cast<std::size_t>(index)];
  }
  void add(const T& item) { items_.push_back(item); }
  // Removes the first entry equal to `item`; false when there is none.
  bool remove(const T& item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
  }
  bool contains(const T& item) const { return std::find(items_.begin(), items_.end(), item) != items_.end(); }
  void clear() { items_.clear(); }
  const std::vector<T>& items() const { return items_; }

  template <class Self>
  static void describe(TypeBuilder<Self>& t) {
    t.field("items", &ListAsset::items_);
  }

private:
  std::vector<T> items_;
};

}  // namespace engine
