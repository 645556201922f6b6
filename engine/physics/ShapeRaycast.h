#pragma once
// Exact ray tests against placed shapes.
#include "engine/math/Types.h"
#include "engine/physics/WorldShape.h"

namespace engine::ray {

// Where a ray (origin, unit direction) first enters a shape within maxDistance: the
// distance along the ray and the outward surface normal there. A ray that starts inside
// the shape or on its surface does not hit it.
bool hitShape(const WorldShape& shape, const Vec3& origin, const Vec3& direction, float maxDistance, float& distance,
              Vec3& normal);

// Where a ray enters an axis-aligned box, given 1/direction per axis; a start inside
// gives 0. False when the box lies off the ray or beyond maxDistance.
bool entersBox(const Vec3& boxMin, const Vec3& boxMax, const Vec3& origin, const Vec3& inverseDirection,
               float maxDistance, float& entry);

// 1/direction per axis, with zero parts replaced by a tiny value of the same sign so that
// box tests stay free of 0 * infinity.
Vec3 inverseOf(const Vec3& direction);

}  // namespace engine::ray
