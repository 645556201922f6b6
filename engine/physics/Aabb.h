#pragma once
// An axis-aligned box in world space, given by its two corners. Closed: points on the
// faces are inside, and boxes that share a face overlap.
#include <cmath>

#include "engine/math/Types.h"

namespace engine {

struct Aabb {
  Vec3 min{0.0f};
  Vec3 max{0.0f};

  static Aabb around(const Vec3& center, const Vec3& halfExtents) { return {center - halfExtents, center + halfExtents}; }

  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  Vec3 extents() const { return (max - min) * 0.5f; }

  bool contains(const Vec3& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
  }
  bool overlaps(const Aabb& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
  // Squared distance from a point to the box; 0 inside.
  float distanceSquaredTo(const Vec3& p) const {
    const Vec3 d = glm::max(glm::max(min - p, p - max), Vec3(0.0f));
    return glm::dot(d, d);
  }
  void encapsulate(const Aabb& o) {
    min = glm::min(min, o.min);
    max = glm::max(max, o.max);
  }
  void encapsulate(const Vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  bool isFinite() const {
    return std::isfinite(min.x) && std::isfinite(min.y) && std::isfinite(min.z) && std::isfinite(max.x) &&
           std::isfinite(max.y) && std::isfinite(max.z);
  }
};

}  // namespace engine
