#pragma once
// The active list of Poisson disc sampling: points appended at the end, any of them taken by
// its position among those still active, and removed without disturbing the others' order.
// Points stay where they were appended; a count tree (a Fenwick tree over "still active")
// finds the k-th active one and forgets a removed one in a few steps each, where erasing
// from the middle of an array would move every later point.
#include <cstddef>
#include <vector>

#include "engine/math/Types.h"

class PoissonActiveList final {
public:
  PoissonActiveList() : counts_(top_ + 1, 0) { points_.reserve(top_); }

  int size() const { return active_; }
  bool empty() const { return active_ == 0; }

  void append(engine::Vec2 point) {
    if (points_.size() == top_) grow();
    points_.push_back(point);
    for (std::size_t i = points_.size(); i <= top_; i += lowestBit(i)) ++counts_[i];
    ++active_;
  }

  // Where the k-th active point (0-based, in the order of appending) is; k < size().
  std::size_t find(int k) const {
    std::size_t at = 0;
    // Masks rather than branches: the walk's turns follow no pattern, and a branch on them
    // would be guessed wrong half the time.
    for (std::size_t step = top_ >> 1U; step > 0; step >>= 1U) {
      const int before = counts_[at + step];
      const std::size_t further = std::size_t{0} - static_cast<std::size_t>(before <= k);
      at += step & further;
      k -= before & static_cast<int>(further);
    }
    return at;
  }
  engine::Vec2 at(std::size_t place) const { return points_[place]; }
  void remove(std::size_t place) {
    for (std::size_t i = place + 1; i <= top_; i += lowestBit(i)) --counts_[i];
    --active_;
  }

private:
  static std::size_t lowestBit(std::size_t i) { return i & (~i + 1); }
  // Twice the room: the nodes up to the old top cover the same places as before, the new
  // ones above it cover only empty places except the new top, which covers all.
  void grow() {
    top_ <<= 1U;
    counts_.resize(top_ + 1, 0);
    counts_[top_] = active_;
  }

  std::size_t top_ = 1024;  // a power of two: the places the tree covers
  int active_ = 0;
  std::vector<engine::Vec2> points_;
  std::vector<int> counts_;  // counts_[i]: the active points among the lowestBit(i) places ending at place i
};
