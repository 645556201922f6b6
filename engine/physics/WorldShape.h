#pragma once
// A collider's shape placed in the world: the form the exact tests work on. Two kinds:
// - a box: centre, three unit axes and half extents (an oriented box);
// - a rounded segment: every point within `radius` of the segment a-b. A sphere has
//   a == b; a capsule's segment joins the centres of its two caps.
#include "engine/math/Types.h"
#include "engine/physics/Aabb.h"

namespace engine {

struct WorldShape {
  bool isBox = true;
  Vec3 center{0.0f};
  Vec3 axes[3] = {axis::right, axis::up, axis::forward};
  Vec3 halfExtents{0.5f};
  Vec3 a{0.0f};
  Vec3 b{0.0f};
  float radius = 0.0f;

  static WorldShape box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents) {
    WorldShape s;
    s.isBox = true;
    s.center = center;
    s.axes[0] = rotation * axis::right;
    s.axes[1] = rotation * axis::up;
    s.axes[2] = rotation * axis::forward;
    s.halfExtents = halfExtents;
    return s;
  }
  static WorldShape rounded(const Vec3& a, const Vec3& b, float radius) {
    WorldShape s;
    s.isBox = false;
    s.center = (a + b) * 0.5f;
    s.a = a;
    s.b = b;
    s.radius = radius;
    return s;
  }

  Aabb bounds() const {
    if (isBox) {
      const Vec3 reach = glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y +
                         glm::abs(axes[2]) * halfExtents.z;
      return Aabb::around(center, reach);
    }
    const Vec3 r(radius);
    return {glm::min(a, b) - r, glm::max(a, b) + r};
  }

  void translate(const Vec3& offset) {
    center += offset;
    a += offset;
    b += offset;
  }
};

}  // namespace engine
