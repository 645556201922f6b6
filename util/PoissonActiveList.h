#pragma once
// The active list of Poisson disc sampling: points appended at the end, any of them taken by
// its position among those still active, and removed without disturbing the others' order.
// Points stay where they were appended; a bit per place in 64-bit words says which are still
// active, and a count tree (a Fenwick tree over the words' counts) finds the word of the k-th
// active one in a few steps, where erasing from the middle of an array would move every later
// point. A tree over the words rather than the places is six levels shallower, and each draw
// of a spawn point waits for the whole walk; the bit within the word comes from the word's
// running byte counts, kept up to date as points come and go, and a table.
//
// Only the growing front of a scattering is active, a few hundred points however many have
// been placed: when every place is taken, the active points move down to the first places
// (in their order) and the tree is built anew over room for twice as many. The tree then
// stays small, near at hand for the walk that every draw of a spawn point waits on, where
// one over every point ever appended would outgrow the nearest cache.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Types.h"

// For each byte, where its i-th set bit is: the last step of finding the k-th active point.
struct PoissonBitOfByte {
  std::uint8_t bit[256][8];
};
constexpr PoissonBitOfByte poissonBitOfByte() {
  PoissonBitOfByte t{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    unsigned found = 0;
    for (unsigned bit = 0; bit < 8; ++bit)
      if ((byte >> bit & 1U) != 0) t.bit[byte][found++] = static_cast<std::uint8_t>(bit);
  }
  return t;
}
inline constexpr PoissonBitOfByte kPoissonBitOfByte = poissonBitOfByte();

class PoissonActiveList final {
public:
  PoissonActiveList() { rebuild(); }

  int size() const { return active_; }
  bool empty() const { return active_ == 0; }

  void append(engine::Vec2 point) {
    if (points_.size() == top_) rebuild();
    const std::size_t place = points_.size();
    points_.push_back(point);
    alive_[place >> 6U] |= std::uint64_t{1} << (place & 63U);
    wordChanged(place >> 6U, 1);
    ++active_;
  }

  // Where the k-th active point (0-based, in the order of appending) is; k < size().
  std::size_t find(int k) const {
    // Down the tree to the word, reading both counts the next step may need before this
    // step's turn is known, and taking the turn with masks rather than branches (the turns
    // follow no pattern): a step's reads then overlap the compare before them instead of
    // waiting for it.
    std::size_t at = 0;
    std::size_t step = words_ >> 1U;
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
    // Then the k-th set bit of the word: the bytes whose running counts are k or less are
    // those before its byte, and a table gives its bit within that byte.
    const std::uint64_t word = alive_[at];
    const std::uint64_t upTo = runningCounts_[at];
    const std::uint64_t notPast =
        ((static_cast<std::uint64_t>(k) * kOnes | kHighBits) - upTo) & kHighBits;
    const auto shift = static_cast<unsigned>((((notPast >> 7U) * kOnes) >> 56U) * 8U);
    const auto inByte = static_cast<unsigned>(k) - static_cast<unsigned>(((upTo << 8U) >> shift) & 0xFFU);
    return (at << 6U) + shift + kPoissonBitOfByte.bit[(word >> shift) & 0xFFU][inByte];
  }
  engine::Vec2 at(std::size_t place) const { return points_[place]; }
  void remove(std::size_t place) {
    alive_[place >> 6U] &= ~(std::uint64_t{1} << (place & 63U));
    wordChanged(place >> 6U, -1);
    --active_;
  }

private:
  static constexpr std::size_t kLeastTop = 1024;
  static constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  static constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

  static std::size_t lowestBit(std::size_t i) { return i & (~i + 1); }

  // Byte b of the result: the set bits of the word's bytes 0 to b.
  static std::uint64_t runningCountsOf(std::uint64_t word) {
    std::uint64_t s = word - ((word >> 1U) & 0x5555555555555555ULL);
    s = (s & 0x3333333333333333ULL) + ((s >> 2U) & 0x3333333333333333ULL);
    s = (s + (s >> 4U)) & 0x0F0F0F0F0F0F0F0FULL;
    return s * kOnes;
  }

  // A word's running counts anew, and `delta` added to every node whose words take in its
  // own. As many steps as the tree has levels, wherever the node is: those past the top land
  // on a spare node, so that the loop ends after the same count every time and its end is
  // never guessed wrong.
  void wordChanged(std::size_t word, int delta) {
    runningCounts_[word] = runningCountsOf(alive_[word]);
    const std::size_t spare = words_ + 1;
    std::size_t i = word + 1;
    for (std::size_t step = words_; step > 0; step >>= 1U) {
      counts_[i] += delta;
      const std::size_t next = i + lowestBit(i);
      i = next ^ ((next ^ spare) & (std::size_t{0} - static_cast<std::size_t>(next > words_)));
    }
  }

  // The active points moved down to the first places, in order, and the tree built over
  // them in one pass: each node adds its count into the node that covers it next.
  void rebuild() {
    std::size_t kept = 0;
    for (std::size_t place = 0; place < points_.size(); ++place)
      if ((alive_[place >> 6U] >> (place & 63U) & 1U) != 0) points_[kept++] = points_[place];
    points_.resize(kept);
    top_ = kLeastTop;
    while (top_ < 2 * kept) top_ <<= 1U;
    words_ = top_ >> 6U;
    points_.reserve(top_);
    alive_.assign(words_, 0);
    for (std::size_t place = 0; place < kept; ++place) alive_[place >> 6U] |= std::uint64_t{1} << (place & 63U);
    runningCounts_.resize(words_);
    counts_.assign(words_ + 2, 0);
    for (std::size_t i = 1; i <= words_; ++i) {
      runningCounts_[i - 1] = runningCountsOf(alive_[i - 1]);
      counts_[i] += static_cast<int>(runningCounts_[i - 1] >> 56U);
      const std::size_t up = i + lowestBit(i);
      if (up <= words_) counts_[up] += counts_[i];
    }
  }

  std::size_t top_ = 0;    // a power of two, 64 or more: the places the words cover
  std::size_t words_ = 0;  // top_ / 64
  int active_ = 0;
  std::vector<engine::Vec2> points_;
  std::vector<std::uint64_t> alive_;          // bit p % 64 of word p / 64: place p still active
  std::vector<std::uint64_t> runningCounts_;  // runningCountsOf each word
  std::vector<int> counts_;  // counts_[i]: the active points among the lowestBit(i) words ending at word i;
                             // counts_[words_ + 1]: the spare node
};
