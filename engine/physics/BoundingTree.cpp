/*
 * Builds the tree top down and by recursion: build takes the items over, and buildNode cuts a
 * range of them into up to four parts, reordering items_ in place as it goes. A part of several
 * items becomes a child node over the same range, so node links and item indices both refer to the
 * final order of items_. Boxes and filters are gathered from each part's items on the way.
 */
#include "engine/physics/BoundingTree.h"

#include <algorithm>
#include <limits>

#include "engine/core/CompactSort.h"

namespace engine {

namespace {

// The widest axis of the items' centres, and a median split along it.
std::int32_t splitAtMedian(std::vector<BoundingTree::Item>& items, std::int32_t begin, std::int32_t end) {
  const auto first = items.begin() + begin;
  const auto last = items.begin() + end;
  // min + max is twice the centre; the factor does not matter, as these sums are only compared
  // with each other. The range must hold at least one item.
  Vec3 lo = first->bounds.min + first->bounds.max;
  Vec3 hi = lo;
  for (auto it = first + 1; it != last; ++it) {
    const Vec3 c = it->bounds.min + it->bounds.max;
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  const Vec3 spread = hi - lo;
  int axis = 0;
  if (spread.y > spread[axis]) axis = 1;
  if (spread.z > spread[axis]) axis = 2;
  // With two or more items both halves are non-empty: 5 items from 0 give 0..2 and 2..5.
  const std::int32_t mid = begin + (end - begin) / 2;
  // The item bounds are finite (ColliderSet keeps others out), so centres order strictly.
  std::nth_element(first, items.begin() + mid, last, [axis](const BoundingTree::Item& a, const BoundingTree::Item& b) {
    return a.bounds.min[axis] + a.bounds.max[axis] < b.bounds.min[axis] + b.bounds.max[axis];
  });
  return mid;
}

}  // namespace

void BoundingTree::clear() {
  nodes_.clear();
  items_.clear();
  filter_ = 0;
}

void BoundingTree::build(std::vector<Item> items) {
  items_ = std::move(items);
  nodes_.clear();
  filter_ = 0;
  for (const Item& item : items_) filter_ |= item.filter;
  if (items_.empty()) return;
  nodes_.reserve(items_.size() / 2 + 1);
  buildNode(0, static_cast<std::int32_t>(items_.size()));
}

std::int32_t BoundingTree::buildNode(std::int32_t begin, std::int32_t end) {
  // Up to four parts: split the largest part in two until there are four or all are single.
  struct Part {
    std::int32_t begin;
    std::int32_t end;
  };
  Part parts[4] = {{begin, end}, {0, 0}, {0, 0}, {0, 0}};
  int count = 1;
  while (count < 4) {
    int largest = 0;
    for (int k = 1; k < count; ++k)
      if (parts[k].end - parts[k].begin > parts[largest].end - parts[largest].begin) largest = k;
    const Part whole = parts[largest];
    // The largest part is a single item, so no part can be split further.
    if (whole.end - whole.begin < 2) break;
    const std::int32_t mid = splitAtMedian(items_, whole.begin, whole.end);
    parts[largest] = {whole.begin, mid};
    parts[count++] = {mid, whole.end};
  }
  // Splitting leaves the parts out of order: 10 items give 0..2, 5..7, 2..5, 7..10. Sorting makes
  // the children follow the item order.
  CompactSort::sort(std::span(parts, static_cast<std::size_t>(count)), [](const Part& a, const Part& b) { return a.begin < b.begin; });

  // The node takes its place before its children do, which puts the root at 0, where queries
  // start.
  const auto index = static_cast<std::int32_t>(nodes_.size());
  nodes_.emplace_back();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  for (int k = 0; k < 4; ++k) {
    Aabb box{Vec3(kInf), Vec3(-kInf)};  // unused: meets nothing
    std::uint64_t filter = 0;
    std::int32_t link = 0;
    if (k < count) {
      const Part part = parts[k];
      box = items_[static_cast<std::size_t>(part.begin)].bounds;
      for (std::int32_t i = part.begin; i < part.end; ++i) {
        box.encapsulate(items_[static_cast<std::size_t>(i)].bounds);
        filter |= items_[static_cast<std::size_t>(i)].filter;
      }
      // ~ maps item 0 to -1, so an item link is always negative. The index stays right because
      // later calls reorder items only within their own parts.
      link = part.end - part.begin == 1 ? ~part.begin : buildNode(part.begin, part.end);
    }
    Node& n = nodes_[static_cast<std::size_t>(index)];  // buildNode may have moved the nodes
    n.minX[k] = box.min.x;
    n.minY[k] = box.min.y;
    n.minZ[k] = box.min.z;
    n.maxX[k] = box.max.x;
    n.maxY[k] = box.max.y;
    n.maxZ[k] = box.max.z;
    n.filter[k] = filter;
    n.link[k] = link;
  }
  return index;
}

}  // namespace engine
