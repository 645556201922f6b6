#pragma once
// A tween that turns a transform so that its +z faces a world point, keeping +y as close
// to `up` as it can (world up unless told). The end rotation is fixed when the tween
// starts, from the transform's position then: a transform that moves while it turns ends
// facing where the point was seen from. A point on the transform's own position turns
// nothing.
#include "engine/math/Types.h"
#include "engine/tween/RotationArc.h"
#include "engine/tween/Tween.h"

namespace engine {

class LookAtTween final : public Tween {
public:
  LookAtTween(ObjectId transform, const Vec3& worldPoint, const Vec3& up, float duration);

  const Vec3& point() const { return point_; }

protected:
  bool begin(EngineObject& target) override;
  bool write(EngineObject& target, float eased) override;

private:
  Vec3 point_;
  Vec3 up_;
  RotationArc arc_;
};

}  // namespace engine
