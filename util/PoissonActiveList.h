#pragma once
// The active list of Poisson disc sampling: points appended at the end, any of them taken by
// its position among those still active, and removed without disturbing the others' order.
// Points stay where they were appended; a count tree (a Fenwick tree over "still active")
// finds the k-th active one and forgets a removed one in a few steps each, where erasing
// from the middle of an array would move every later point.
//
// Only the growing front of a scattering is active, a few hundred points however many have
// been placed: when every place is taken, the active points move down to the first places
// (in their order) and the tree is built anew over room for twice as many. The tree then
// stays a few kilobytes, near at hand for the walk that every draw of a spawn point waits
// on, where one over every point ever appended would outgrow the nearest cache.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Types.h"

class PoissonActiveList final {
public:
  PoissonActiveList() { rebuild(); }

  int size() const { return active_; }
  bool empty() const { return active_ == 0; }

  void append(engine::Vec2 point) {
    if (points_.size() == top_) rebuild();
    points_.push_back(point);
    alive_.push_back(1);
    addAlong(points_.size(), 1);
    ++active_;
  }

  // Where the k-th active point (0-based, in the order of appending) is; k < size().
  std::size_t find(int k) const {
    // Down the tree, reading both counts the next step may need before this step's turn is
    // known, and taking the turn with masks rather than branches (the turns follow no
    // pattern): a step's reads then overlap the compare before them instead of waiting for it.
    std::size_t at = 0;
    std::size_t step = top_ >> 1U;
    int before = counts_[step];
    while (step > 0) {
      const std::size_t half = step >> 1U;
      const int stay = counts_[at + half];
      const int go = counts_[at + step + half];
      const int further = -static_cast<int>(before <= k);
      k -= before & further;
      at += step & static_cast<std::size_t>(static_cast<std::ptrdiff_t>(further));
      before = (go & further) | (stay & ~further);
      step = half;
    }
    return at;
  }
  engine::Vec2 at(std::size_t place) const { return points_[place]; }
  void remove(std::size_t place) {
    alive_[place] = 0;
    addAlong(place + 1, -1);
    --active_;
  }

private:
  static constexpr std::size_t kLeastTop = 1024;

  static std::size_t lowestBit(std::size_t i) { return i & (~i + 1); }

  // Adds to every node whose places take in node i's last one. As many steps as the tree
  // has levels, wherever the node is: those past the top land on a spare node, so that the
  // loop ends after the same count every time and its end is never guessed wrong.
  void addAlong(std::size_t i, int delta) {
    const std::size_t spare = top_ + 1;
    for (std::size_t step = top_; step > 0; step >>= 1U) {
      counts_[i] += delta;
      const std::size_t next = i + lowestBit(i);
      i = next ^ ((next ^ spare) & (std::size_t{0} - static_cast<std::size_t>(next > top_)));
    }
  }

  // The active points moved down to the first places, in order, and the tree built over
  // them in one pass: each node adds its count into the node that covers it next.
  void rebuild() {
    std::size_t kept = 0;
    for (std::size_t place = 0; place < points_.size(); ++place)
      if (alive_[place] != 0) points_[kept++] = points_[place];
    points_.resize(kept);
    alive_.assign(kept, 1);
    top_ = kLeastTop;
    while (top_ < 2 * kept) top_ <<= 1U;
    points_.reserve(top_);
    alive_.reserve(top_);
    counts_.assign(top_ + 2, 0);
    std::fill(counts_.begin() + 1, counts_.begin() + 1 + static_cast<std::ptrdiff_t>(kept), 1);
    for (std::size_t i = 1; i <= top_; ++i) {
      const std::size_t up = i + lowestBit(i);
      if (up <= top_) counts_[up] += counts_[i];
    }
  }

  std::size_t top_ = 0;  // a power of two: the places the tree covers
  int active_ = 0;
  std::vector<engine::Vec2> points_;
  std::vector<std::uint8_t> alive_;
  std::vector<int> counts_;  // counts_[i]: the active points among the lowestBit(i) places ending at place i;
                             // counts_[top_ + 1]: the spare node
};
