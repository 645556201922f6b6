#pragma once
#include "engine/math/Types.h"

namespace engine {

class Collider;

// The first collider a ray met: where, with which surface normal (unit, facing the ray's
// origin side) and how far along the ray (world units).
struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
};

}  // namespace engine
