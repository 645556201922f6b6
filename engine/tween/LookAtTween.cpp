/*
 * Turns a transform toward a fixed world point along an arc set once in begin(), so moving the
 * transform later does not change the final rotation.
 */
#include "engine/tween/LookAtTween.h"

#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"

namespace engine {

LookAtTween::LookAtTween(ObjectId transform, const Vec3& worldPoint, const Vec3& up, float duration)
    : Tween(transform, duration), point_(worldPoint), up_(up) {}

bool LookAtTween::begin(EngineObject& target) {
  const auto& t = static_cast<Transform&>(target);
  const Quat from = t.rotation();
  const Vec3 toward = point_ - t.position();
  // Compares the squared length: within 1e-6 of the point there is no usable direction, so the
  // rotation stays.
  arc_ = RotationArc(from, glm::dot(toward, toward) > 1e-12f ? rotation::lookAt(toward, up_) : from);
  return true;
}

bool LookAtTween::write(EngineObject& target, float eased) {
  static_cast<Transform&>(target).setRotation(eased == 1.0f ? arc_.to() : arc_.at(eased));
  return true;
}

}  // namespace engine
