/*
 * Hands the target's pose from onLateFrame to the next onFrame through lastFramePos and
 * lastFrameRot.
 */
#include "gameplay/FollowLastFramesLateUpdate.h"

#include "engine/core/World.h"

void FollowLastFramesLateUpdate::onFirstFrame() {
  if (!target) {
    setEnabled(false);
    return;
  }
  // Read before the parent is dropped, because keeping the world pose then changes the local
  // rotation.
  rotationOffset = transform().localRotation();
  transform().setParent(nullptr, true);
}

void FollowLastFramesLateUpdate::onFrame() {
  transform().setPosition(lastFramePos);
  const bool recorded = lastFrameRot != engine::Quat(0.0f, 0.0f, 0.0f, 0.0f);
  transform().setRotation(recorded ? lastFrameRot * rotationOffset : rotationOffset);
}

void FollowLastFramesLateUpdate::onLateFrame() {
  const engine::Transform* followed = target.get();
  if (followed == nullptr) {
    world().destroy(object());
    return;
  }
  lastFramePos = followed->position();
  lastFrameRot = followed->rotation();
}
