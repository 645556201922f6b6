/*
 * Settles the target and its start position before the first frame, then serves the rotation
 * callbacks. Each of those sets an absolute rotation, in world space or relative to the parent, so
 * calls replace one another and do not add up.
 */
#include "ui/TransfomInspectorAdapter.h"

#include "engine/math/Rotation.h"

void TransfomInspectorAdapter::onFirstFrame() {
  // Must precede the next line, which reads through target.
  if (!target) target = engine::Ref<engine::Transform>(transform());
  // Overwrites a start position given earlier, so SetStartPosition lasts only when called after
  // this.
  _startPosition = target->position();
}

void TransfomInspectorAdapter::ResetRotation() { target->setRotation(engine::identityRotation()); }
void TransfomInspectorAdapter::ResetLocalRotation() { target->setLocalRotation(engine::identityRotation()); }
// Two calls with (0, 90, 0) leave the target at 90 degrees, not 180.
void TransfomInspectorAdapter::RotateTo(engine::Vec3 rotation) { target->setRotation(engine::rotation::fromEuler(rotation)); }
void TransfomInspectorAdapter::RotateToLocal(engine::Vec3 rotation) {
  target->setLocalRotation(engine::rotation::fromEuler(rotation));
}

void TransfomInspectorAdapter::describe(engine::TypeBuilder<TransfomInspectorAdapter>& t) {
  using T = TransfomInspectorAdapter;
  t.field("target", &T::target)
      .field("_startPosition", &T::_startPosition)
      .method("SetStartPosition", &T::SetStartPosition)
      .method("ResetStartPosition", &T::ResetStartPosition)
      .method("ResetStartLocalPosition", &T::ResetStartLocalPosition)
      .method("ResetPosition", &T::ResetPosition)
      .method("ResetLocalPosition", &T::ResetLocalPosition)
      .method("MoveTo", &T::MoveTo)
      .method("MoveToLocal", &T::MoveToLocal)
      .method("ResetRotation", &T::ResetRotation)
      .method("ResetLocalRotation", &T::ResetLocalRotation)
      .method("RotateTo", &T::RotateTo)
      .method("RotateToLocal", &T::RotateToLocal);
}
