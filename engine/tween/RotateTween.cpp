/*
 * Turns a transform's local rotation along an arc that begin fixes, from the rotation it finds
 * then to the converted Euler target.
 */
#include "engine/tween/RotateTween.h"

#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"

namespace engine {

RotateTween::RotateTween(ObjectId transform, const Vec3& eulerDegrees, float duration)
    : Tween(transform, duration), to_(rotation::fromEuler(eulerDegrees)) {}

bool RotateTween::begin(EngineObject& target) {
  arc_ = RotationArc(static_cast<Transform&>(target).localRotation(), to_);
  return true;
}

bool RotateTween::write(EngineObject& target, float eased) {
  // At 1 the target itself is written, because arc_.at only comes close to it.
  static_cast<Transform&>(target).setLocalRotation(eased == 1.0f ? to_ : arc_.at(eased));
  return true;
}

}  // namespace engine
