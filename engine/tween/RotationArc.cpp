#include "engine/tween/RotationArc.h"

#include <cmath>

namespace engine {

void RotationArc::wideSinCos(float x, float& s, float& c) {
  s = std::sin(x);
  c = std::cos(x);
}

RotationArc::RotationArc(const Quat& from, const Quat& to) : from_(glm::normalize(from)), to_(glm::normalize(to)) {
  Quat delta = glm::conjugate(from_) * to_;
  // q and -q are the same rotation; the one with w >= 0 turns the short way.
  if (delta.w < 0.0f) delta = -delta;
  const Vec3 v{delta.x, delta.y, delta.z};
  const float sinHalf = glm::length(v);
  if (sinHalf > 1e-7f) {
    axis_ = v / sinHalf;
    halfAngle_ = std::atan2(sinHalf, delta.w);
  }
}

float RotationArc::degrees() const { return 2.0f * halfAngle_ * kRad2Deg; }

}  // namespace engine
