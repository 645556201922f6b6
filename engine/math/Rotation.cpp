#include "engine/math/Rotation.h"

#include <algorithm>
#include <cmath>

namespace engine::rotation {

namespace {
constexpr float kEpsilon = 1e-6f;
}

float wrapDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // fmod of a value just below a multiple of 360 can round to 360 itself.
  if (d >= 360.0f || d == 0.0f) d = 0.0f;
  return d;
}

Quat angleAxis(float degrees, const Vec3& axisDirection) {
  return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axisDirection));
}

Quat fromEuler(const Vec3& degrees) {
  const Quat qx = glm::angleAxis(degrees.x * kDeg2Rad, axis::right);
  const Quat qy = glm::angleAxis(degrees.y * kDeg2Rad, axis::up);
  const Quat qz = glm::angleAxis(degrees.z * kDeg2Rad, axis::forward);
  return qy * qx * qz;
}

Vec3 toEuler(const Quat& q) {
  // R = Ry * Rx * Rz. glm matrices are indexed [column][row].
  const Mat3 m = glm::mat3_cast(glm::normalize(q));
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0.0f;
  float z = 0.0f;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: only y + z or y - z is defined; put it all in y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {wrapDegrees(x * kRad2Deg), wrapDegrees(y * kRad2Deg), wrapDegrees(z * kRad2Deg)};
}

Quat fromTo(const Vec3& from, const Vec3& to) {
  const float lf = glm::length(from);
  const float lt = glm::length(to);
  if (lf < kEpsilon || lt < kEpsilon) return identityRotation();
  const Vec3 a = from / lf;
  const Vec3 b = to / lt;
  const float d = glm::dot(a, b);
  if (d > 1.0f - kEpsilon) return identityRotation();
  if (d < -1.0f + kEpsilon) {
    // Opposite directions: half a turn about any axis at right angles to `a`.
    Vec3 ortho = glm::cross(axis::up, a);
    if (glm::length(ortho) < 1e-3f) ortho = glm::cross(axis::right, a);
    return glm::angleAxis(glm::pi<float>(), glm::normalize(ortho));
  }
  const Vec3 c = glm::cross(a, b);
  return glm::normalize(Quat{1.0f + d, c.x, c.y, c.z});
}

Quat lookAt(const Vec3& forward, const Vec3& up) {
  const float len = glm::length(forward);
  if (len < kEpsilon) return identityRotation();
  const Vec3 z = forward / len;
  Vec3 x = glm::cross(up, z);
  const float lx = glm::length(x);
  if (lx < kEpsilon) return fromTo(axis::forward, z);
  x /= lx;
  const Vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(Mat3{x, y, z}));
}

Quat slerp(const Quat& a, const Quat& b, float t) {
  return glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

float angleBetween(const Vec3& a, const Vec3& b) {
  const float la = glm::length(a);
  const float lb = glm::length(b);
  if (la < 1e-15f || lb < 1e-15f) return 0.0f;
  const float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
  return std::acos(c) * kRad2Deg;
}

}  // namespace engine::rotation
