#pragma once
// The shortest turn from one rotation to another, worked out once so that each step of a
// turning tween costs one sine and cosine: the rotation at a share t of the way is the
// start followed by a turn of t times the angle about one fixed axis. Shares below 0 or
// above 1 (easings that overshoot) carry on along the same arc.
#include "engine/math/Types.h"

namespace engine {

class RotationArc {
public:
  RotationArc() = default;
  RotationArc(const Quat& from, const Quat& to);

  Quat at(float t) const {
    float s = 0.0f;
    float c = 1.0f;
    sinCos(t * halfAngle_, s, c);
    return from_ * Quat{c, axis_.x * s, axis_.y * s, axis_.z * s};
  }
  const Quat& to() const { return to_; }
  // The angle of the whole turn in degrees (0 to 180).
  float degrees() const;

private:
  // sin and cos for |x| up to pi/2 by their series, within 4e-6 (a few ten-thousandths of
  // a degree of turn; a turning tween needs them every frame, and the end of a turn is
  // written exactly). Wider angles, from easings that overshoot, go to the library.
  static void sinCos(float x, float& s, float& c) {
    if (x > 1.5707964f || x < -1.5707964f) {
      wideSinCos(x, s, c);
      return;
    }
    const float x2 = x * x;
    s = x * (1.0f + x2 * (-1.0f / 6.0f + x2 * (1.0f / 120.0f + x2 * (-1.0f / 5040.0f + x2 * (1.0f / 362880.0f)))));
    c = 1.0f + x2 * (-0.5f + x2 * (1.0f / 24.0f + x2 * (-1.0f / 720.0f + x2 * (1.0f / 40320.0f + x2 * (-1.0f / 3628800.0f)))));
  }
  static void wideSinCos(float x, float& s, float& c);

  Quat from_ = identityRotation();
  Quat to_ = identityRotation();
  Vec3 axis_{0.0f, 1.0f, 0.0f};
  float halfAngle_ = 0.0f;  // radians, 0 to pi/2
};

}  // namespace engine
