#pragma once
// A tween of a transform's local rotation to given Euler angles (degrees, applied z, x,
// y), by the shortest way: from 350 to 10 degrees of yaw it turns 20 degrees through 0,
// and a target of 360 is the same as 0. The start rotation is read when the tween starts.
#include "engine/math/Types.h"
#include "engine/tween/RotationArc.h"
#include "engine/tween/Tween.h"

namespace engine {

class RotateTween final : public Tween {
public:
  RotateTween(ObjectId transform, const Vec3& eulerDegrees, float duration);

  const Quat& endRotation() const { return to_; }

protected:
  bool begin(EngineObject& target) override;
  bool write(EngineObject& target, float eased) override;

private:
  Quat to_;
  RotationArc arc_;
};

}  // namespace engine
