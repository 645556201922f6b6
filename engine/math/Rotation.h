#pragma once
// Rotations under the world conventions (see Types.h).
//
// See examples/math.cpp.
#include "engine/math/Types.h"

namespace engine::rotation {

// Euler angles in degrees, applied z first, then x, then y.
Quat fromEuler(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360). At x = 90 or 270 (gimbal lock) z reads 0.
Vec3 toEuler(const Quat& q);

// The rotation that turns +z toward `forward` and keeps +y as close to `up` as it can.
// A zero `forward` gives the identity; a `forward` parallel to `up` turns +z onto it by
// the shortest arc.
Quat lookAt(const Vec3& forward, const Vec3& up = axis::up);

// The shortest rotation that turns direction `from` onto direction `to`.
Quat fromTo(const Vec3& from, const Vec3& to);

// Spherical interpolation by the shortest way; t is clamped to [0, 1].
Quat slerp(const Quat& a, const Quat& b, float t);

// A rotation of `degrees` about `axisDirection`.
Quat angleAxis(float degrees, const Vec3& axisDirection);

// The angle in degrees (0 to 180) between two directions; 0 when either is zero.
float angleBetween(const Vec3& a, const Vec3& b);

// An angle in degrees brought into [0, 360).
float wrapDegrees(float degrees);

}  // namespace engine::rotation
