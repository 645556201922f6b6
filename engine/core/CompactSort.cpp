/*
 * Sorts items as raw bytes, keeping equal ones in order: insertion sort first orders runs of 16 in
 * place, then merge passes double the sorted width until it covers the list. Items are moved by
 * memcpy and compared through a function pointer, so nothing here depends on their type.
 */
#include "engine/core/CompactSort.h"

#include <cstring>
#include <vector>

namespace engine {

namespace {

// Runs this short are sorted by insertion, in place; longer lists merge them.
constexpr std::size_t kRun = 16;

unsigned char* at(void* data, std::size_t i, std::size_t size) { return static_cast<unsigned char*>(data) + i * size; }

void insertionSort(void* data, std::size_t count, std::size_t size, CompactSort::Less less, const void* order,
                   unsigned char* held) {
  for (std::size_t i = 1; i < count; ++i) {
    // An item not less than its left neighbour stays put, so a sorted run costs one comparison per
    // item.
    if (!less(at(data, i, size), at(data, i - 1, size), order)) continue;
    std::memcpy(held, at(data, i, size), size);
    std::size_t j = i;
    while (j > 0 && less(held, at(data, j - 1, size), order)) --j;
    // Source and destination overlap by all but one item, which memcpy does not allow.
    std::memmove(at(data, j + 1, size), at(data, j, size), (i - j) * size);
    std::memcpy(at(data, j, size), held, size);
  }
}

}  // namespace

void CompactSort::sortBytes(void* data, std::size_t count, std::size_t size, Less less, const void* order) {
  if (count < 2) return;
  unsigned char small[64];
  std::vector<unsigned char> large;
  unsigned char* held = small;
  if (size > sizeof(small)) {
    large.resize(size);
    held = large.data();
  }
  for (std::size_t begin = 0; begin < count; begin += kRun)
    insertionSort(at(data, begin, size), count - begin < kRun ? count - begin : kRun, size, less, order, held);
  if (count <= kRun) return;
  // Bottom-up merges between the list and a buffer as long; an equal pair keeps the left first.
  std::vector<unsigned char> buffer(count * size);
  unsigned char* from = static_cast<unsigned char*>(data);
  unsigned char* to = buffer.data();
  for (std::size_t width = kRun; width < count; width *= 2) {
    for (std::size_t left = 0; left < count; left += 2 * width) {
      // Both bounds are clamped to the list: with 40 items and width 16, the pair at 32 has mid
      // and end at 40, so its right half is empty and items 32 to 39 are just copied.
      const std::size_t mid = left + width < count ? left + width : count;
      const std::size_t end = mid + width < count ? mid + width : count;
      std::size_t i = left;
      std::size_t j = mid;
      std::size_t k = left;
      while (i < mid && j < end) {
        const bool right = less(at(from, j, size), at(from, i, size), order);
        std::memcpy(at(to, k++, size), at(from, right ? j++ : i++, size), size);
      }
      std::memcpy(at(to, k, size), at(from, i, size), (mid - i) * size);
      k += mid - i;
      std::memcpy(at(to, k, size), at(from, j, size), (end - j) * size);
    }
    unsigned char* swap = from;
    from = to;
    to = swap;
  }
  // Each pass swaps the two areas: 20 items take one pass and end in the buffer, 40 take two and
  // are already back in place.
  if (from != data) std::memcpy(data, from, count * size);
}

}  // namespace engine
