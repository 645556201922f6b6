#pragma once
// The broad phase for colliders at rest: a four-way bounding-volume tree over their world
// boxes. Built top down: each node's items are split at the median of their centres along
// the widest axis, and the larger part again, until there are four parts; a part of one
// item is a child of its own. Each node keeps its four children's boxes side by side, so
// that one step of a query tests four boxes with the same few instructions.
//
// Why a tree built once rather than a grid or a sweep: most colliders of a level (walls,
// furniture, the bed) never move, and their sizes range from a floor spanning the level
// to a small prop, which no single grid cell size fits. A tree adapts to both, answers a
// sphere or a ray by visiting the few nodes near it (about log4 n levels), needs no
// tuning, and costs a rebuild only when the set of resting colliders changes (tens of
// microseconds for hundreds of colliders). Colliders that move are kept out of it (see
// ColliderSet).
#include <cstdint>
#include <vector>

#include "engine/physics/Aabb.h"
#include "engine/physics/ShapeRaycast.h"

namespace engine {

class BoundingTree {
public:
  struct Item {
    Aabb bounds;
    std::int32_t slot = 0;     // what the item stands for (a ColliderSet slot)
    std::uint64_t filter = 0;  // bits a query must share with it (layers, trigger or not)
  };

  // Builds the tree; items() then holds them in the tree's order, and visits name items
  // by their index there.
  void build(std::vector<Item> items);
  void clear();
  std::size_t size() const { return items_.size(); }
  const std::vector<Item>& items() const { return items_; }

  // Each visits only items whose filter shares a bit with `filter`; a subtree without
  // such items is skipped whole.
  // Every item whose box meets the ball (touching counts).
  template <class F>
  void forEachTouchingSphere(const Vec3& center, float radius, std::uint64_t filter, F&& visit) const;
  // Every item whose box meets the box.
  template <class F>
  void forEachTouchingBox(const Aabb& box, std::uint64_t filter, F&& visit) const;
  // Items whose box the ray enters within the current reach, nearest nodes first.
  // hitAt(index, reach) returns the distance of a hit on that item (the reach then shrinks
  // to it), a value above the reach for none, or a negative value to stop at once.
  template <class F>
  void raycast(const Vec3& origin, const Vec3& direction, float maxDistance, std::uint64_t filter, F&& hitAt) const;

private:
  // Four children's boxes, filters and links. A link >= 0 is a node; < 0 is the item
  // ~link. An unused child has filter 0.
  struct Node {
    float minX[4], minY[4], minZ[4], maxX[4], maxY[4], maxZ[4];
    std::uint64_t filter[4];
    std::int32_t link[4];
  };
  // A balanced four-way split halves the items at least every level.
  static constexpr int kStackSize = 128;

  std::int32_t buildNode(std::int32_t begin, std::int32_t end);

  std::vector<Node> nodes_;
  std::vector<Item> items_;
  // Every item's filter together: a query for layers the tree does not hold (the player's,
  // among walls) leaves at once, without reading a node.
  std::uint64_t filter_ = 0;
};

template <class F>
void BoundingTree::forEachTouchingSphere(const Vec3& center, float radius, std::uint64_t filter, F&& visit) const {
  if (nodes_.empty() || (filter_ & filter) == 0) return;
  const float r2 = radius * radius;
  std::int32_t stack[kStackSize];
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const Node& n = nodes_[static_cast<std::size_t>(stack[--top])];
    float d2[4];
    for (int k = 0; k < 4; ++k) {
      const float dx = std::max(std::max(n.minX[k] - center.x, center.x - n.maxX[k]), 0.0f);
      const float dy = std::max(std::max(n.minY[k] - center.y, center.y - n.maxY[k]), 0.0f);
      const float dz = std::max(std::max(n.minZ[k] - center.z, center.z - n.maxZ[k]), 0.0f);
      d2[k] = dx * dx + dy * dy + dz * dz;
    }
    for (int k = 0; k < 4; ++k) {
      if (d2[k] > r2 || (n.filter[k] & filter) == 0) continue;
      if (n.link[k] >= 0) stack[top++] = n.link[k];
      else visit(~n.link[k]);
    }
  }
}

template <class F>
void BoundingTree::forEachTouchingBox(const Aabb& box, std::uint64_t filter, F&& visit) const {
  if (nodes_.empty() || (filter_ & filter) == 0) return;
  std::int32_t stack[kStackSize];
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const Node& n = nodes_[static_cast<std::size_t>(stack[--top])];
    bool meets[4];
    for (int k = 0; k < 4; ++k)
      meets[k] = (n.minX[k] <= box.max.x) & (n.maxX[k] >= box.min.x) & (n.minY[k] <= box.max.y) &
                 (n.maxY[k] >= box.min.y) & (n.minZ[k] <= box.max.z) & (n.maxZ[k] >= box.min.z);
    for (int k = 0; k < 4; ++k) {
      if (!meets[k] || (n.filter[k] & filter) == 0) continue;
      if (n.link[k] >= 0) stack[top++] = n.link[k];
      else visit(~n.link[k]);
    }
  }
}

template <class F>
void BoundingTree::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, std::uint64_t filter,
                           F&& hitAt) const {
  if (nodes_.empty() || (filter_ & filter) == 0) return;
  const Vec3 inv = ray::inverseOf(direction);
  float reach = maxDistance;
  struct Pending {
    std::int32_t link;
    float entry;
  };
  Pending stack[kStackSize];
  int top = 0;
  stack[top++] = {0, 0.0f};
  while (top > 0) {
    const Pending p = stack[--top];
    if (p.entry > reach) continue;
    if (p.link < 0) {  // an item, reached in order of its box's entry
      const float t = hitAt(~p.link, reach);
      if (t < 0.0f) return;
      if (t < reach) reach = t;
      continue;
    }
    const Node& n = nodes_[static_cast<std::size_t>(p.link)];
    float enter[4];
    float exit[4];
    for (int k = 0; k < 4; ++k) {
      const float x1 = (n.minX[k] - origin.x) * inv.x;
      const float x2 = (n.maxX[k] - origin.x) * inv.x;
      const float y1 = (n.minY[k] - origin.y) * inv.y;
      const float y2 = (n.maxY[k] - origin.y) * inv.y;
      const float z1 = (n.minZ[k] - origin.z) * inv.z;
      const float z2 = (n.maxZ[k] - origin.z) * inv.z;
      enter[k] = std::max(std::max(std::min(x1, x2), std::min(y1, y2)), std::max(std::min(z1, z2), 0.0f));
      exit[k] = std::min(std::min(std::max(x1, x2), std::max(y1, y2)), std::min(std::max(z1, z2), reach));
    }
    // Farthest first onto the stack, so that the nearest child is searched first.
    Pending hits[4];
    int count = 0;
    for (int k = 0; k < 4; ++k) {
      if (enter[k] > exit[k] || (n.filter[k] & filter) == 0) continue;
      int at = count++;
      for (; at > 0 && hits[at - 1].entry < enter[k]; --at) hits[at] = hits[at - 1];
      hits[at] = {n.link[k], enter[k]};
    }
    for (int k = 0; k < count; ++k) stack[top++] = hits[k];
  }
}

}  // namespace engine
