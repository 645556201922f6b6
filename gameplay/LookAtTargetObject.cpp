#include "gameplay/LookAtTargetObject.h"

#include "engine/math/Rotation.h"

void LookAtTargetObject::onLateFrame() {
  // A shared variable that is not assigned reads as no target, like an empty constant.
  if (!target.useConstant && !target.variable) return;
  const engine::SceneObject* aim = target.get().get();
  if (aim == nullptr) return;
  if (glm::length(worldUp) == 0.0f) worldUp = engine::axis::up;
  transform().lookAt(aim->transform().position(), worldUp);
  transform().setRotation(transform().rotation() * engine::rotation::fromEuler(postRotation));
}
