/*
 * Rebuilds the object's rotation from scratch in the late step, so nothing accumulates between
 * frames: the look comes first, then the saved rotation if asked for, then the extra turn.
 */
#include "gameplay/LookAtCamera.h"

#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"

void LookAtCamera::onFirstFrame() { _original = transform().rotation(); }

void LookAtCamera::onLateFrame() {
  // A zero up vector gives the look no roll reference.
  if (glm::length(worldUp) == 0.0f) worldUp = engine::axis::up;
  const engine::Camera* camera = engine::Camera::main(world());
  if (camera == nullptr) return;  // nothing to face this frame (the camera may come back)
  transform().lookAt(camera->transform().position(), worldUp);
  engine::Quat r = transform().rotation();
  if (KeepOriginalRotation) r = r * _original;
  transform().setRotation(r * engine::rotation::fromEuler(additionalRotation));
}
