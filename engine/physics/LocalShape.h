#pragma once
// A collider's shape as its fields give it, in its object's own space, before the
// transform places and scales it. Kept to tell when a collider's fields change.
#include <cstdint>

#include "engine/math/Types.h"

namespace engine {

enum class ShapeKind : std::uint8_t { Box, Sphere, Capsule };

struct LocalShape {
  ShapeKind kind = ShapeKind::Box;
  Vec3 center{0.0f};
  Vec3 size{1.0f};       // box: edge lengths
  float radius = 0.5f;   // sphere, capsule
  float height = 2.0f;   // capsule: end to end, caps included
  int axis = 1;          // capsule: 0, 1, 2 = x, y, z

  friend bool operator==(const LocalShape&, const LocalShape&) = default;
};

}  // namespace engine
