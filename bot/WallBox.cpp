/*
 * Reduces a box collider to a turned rectangle on the floor plane and tests points and segments
 * against it. The rectangle is a snapshot, so a box that moves later needs a new WallBox. Queries
 * first turn their points into the rectangle's own axes, which must be perpendicular and of unit
 * length for the distances to hold.
 */
#include "bot/WallBox.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

using engine::Vec2;
using engine::Vec3;

namespace {
Vec2 topDown(const Vec3& v) { return {v.x, v.z}; }
Vec2 unitOr(Vec2 v, Vec2 fallback) {
  const float l = glm::length(v);
  return l > 1e-6f ? v / l : fallback;
}
}  // namespace

WallBox::WallBox(Vec2 center, Vec2 halfExtents, Vec2 localX, Vec2 localZ)
    : center_(center), half_(halfExtents), axisX_(localX), axisZ_(localZ) {}

WallBox WallBox::fromCollider(const engine::BoxCollider& box) {
  const engine::Transform& t = box.transform();
  const Vec3 scale = t.lossyScale();
  // Mirroring makes a scale negative; without abs the half extents would be too, and contains
  // would fail even at the centre.
  const Vec3 size = glm::abs(box.size * scale);
  return WallBox(topDown(t.transformPoint(box.center)), {size.x * 0.5f, size.z * 0.5f}, unitOr(topDown(t.right()), {1.0f, 0.0f}),
                 unitOr(topDown(t.forward()), {0.0f, 1.0f}));
}

Vec2 WallBox::toLocal(Vec2 p) const {
  const Vec2 d = p - center_;
  return {glm::dot(d, axisX_), glm::dot(d, axisZ_)};
}

Vec2 WallBox::boundsHalfExtents() const {
  return {std::abs(axisX_.x) * half_.x + std::abs(axisZ_.x) * half_.y, std::abs(axisX_.y) * half_.x + std::abs(axisZ_.y) * half_.y};
}

bool WallBox::contains(Vec2 p, float inflate) const {
  const Vec2 l = toLocal(p);
  return std::abs(l.x) <= half_.x + inflate && std::abs(l.y) <= half_.y + inflate;
}

bool WallBox::blocksSegment(Vec2 a, Vec2 b, float shrink) const {
  const Vec2 h{half_.x - shrink, half_.y - shrink};
  if (h.x <= 0.0f || h.y <= 0.0f) return false;
  const Vec2 la = toLocal(a);
  const Vec2 d = toLocal(b) - la;
  // Slab test on the segment's parameter in [0, 1].
  float lo = 0.0f;
  float hi = 1.0f;
  for (int axis = 0; axis < 2; ++axis) {
    const float o = la[axis];
    const float dir = d[axis];
    const float ext = h[axis];
    // Parallel to this pair of sides, where dividing would blow up: the segment lies between them
    // for its whole length or misses.
    if (std::abs(dir) < 1e-9f) {
      if (o < -ext || o > ext) return false;
      continue;
    }
    float t0 = (-ext - o) / dir;
    float t1 = (ext - o) / dir;
    if (t0 > t1) std::swap(t0, t1);
    // With half extents 1 and 1, a segment from (-3, 0) to (3, 0) is between the x sides from 1/3
    // to 2/3 of its way.
    lo = std::max(lo, t0);
    hi = std::min(hi, t1);
    if (lo > hi) return false;
  }
  return true;
}
