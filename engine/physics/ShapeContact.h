#pragma once
// Exact overlap tests between placed shapes, with the shortest way out for push-out.
#include "engine/math/Types.h"
#include "engine/physics/WorldShape.h"

namespace engine {

// How deep shape A is in shape B and along which direction A leaves it by the shortest
// way (unit, from B toward A). Touching shapes overlap with depth 0.
struct Penetration {
  bool overlapping = false;
  Vec3 normal{0.0f, 1.0f, 0.0f};
  float depth = 0.0f;
};

namespace contact {

Penetration between(const WorldShape& a, const WorldShape& b);

// Whether a shape and a ball (centre, radius) overlap; touching counts. Inline: it is
// the inner test of every sphere query.
inline bool withSphere(const WorldShape& shape, const Vec3& center, float radius) {
  if (shape.isBox) {
    // The distance outside the box, measured along each of its axes.
    const Vec3 d = center - shape.center;
    const Vec3 local{glm::dot(d, shape.axes[0]), glm::dot(d, shape.axes[1]), glm::dot(d, shape.axes[2])};
    const Vec3 outside = glm::max(glm::abs(local) - shape.halfExtents, Vec3(0.0f));
    return glm::dot(outside, outside) <= radius * radius;
  }
  const Vec3 ab = shape.b - shape.a;
  const float len2 = glm::dot(ab, ab);
  float t = 0.0f;
  if (len2 > 0.0f) t = glm::clamp(glm::dot(center - shape.a, ab) / len2, 0.0f, 1.0f);
  const Vec3 d = center - (shape.a + ab * t);
  const float reach = radius + shape.radius;
  return glm::dot(d, d) <= reach * reach;
}

}  // namespace contact
}  // namespace engine
