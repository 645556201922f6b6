#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/CompactSort.h"

namespace engine {
namespace {

struct Keyed {
  int key;
  int serial;  // where the item began, to see that equal keys keep their order
};

// Lengths around the insertion runs and the merges between them, keys with many ties.
TEST(CompactSort, SortsLikeStableSortAtEveryLength) {
  for (std::size_t n : {0U, 1U, 2U, 15U, 16U, 17U, 31U, 32U, 33U, 48U, 100U, 257U, 1000U}) {
    std::vector<Keyed> items;
    std::uint32_t state = 12345U + static_cast<std::uint32_t>(n);
    for (std::size_t i = 0; i < n; ++i) {
      state = state * 1664525U + 1013904223U;
      items.push_back({static_cast<int>((state >> 16) % 7), static_cast<int>(i)});
    }
    std::vector<Keyed> expected = items;
    const auto byKey = [](const Keyed& a, const Keyed& b) { return a.key < b.key; };
    std::stable_sort(expected.begin(), expected.end(), byKey);
    CompactSort::sort(items, byKey);
    for (std::size_t i = 0; i < n; ++i) {
      ASSERT_EQ(items[i].key, expected[i].key) << "length " << n << " at " << i;
      ASSERT_EQ(items[i].serial, expected[i].serial) << "length " << n << " at " << i;
    }
  }
}

// Items larger than the sort's own room for one item, in reverse order.
TEST(CompactSort, SortsLargeItems) {
  struct Large {
    std::array<double, 20> payload;
  };
  std::vector<Large> items(40);
  for (std::size_t i = 0; i < items.size(); ++i) items[i].payload.fill(static_cast<double>(items.size() - i));
  CompactSort::sort(items, [](const Large& a, const Large& b) { return a.payload[0] < b.payload[0]; });
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].payload[0], static_cast<double>(i + 1));
    EXPECT_EQ(items[i].payload[19], static_cast<double>(i + 1));
  }
}

}  // namespace
}  // namespace engine
