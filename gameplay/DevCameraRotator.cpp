/*
 * Multiplies the frame's yaw on the right, which makes it a turn about the local axis.
 */
#include "gameplay/DevCameraRotator.h"

#include "engine/core/World.h"
#include "engine/math/Rotation.h"

void DevCameraRotator::onFrame() {
  if (!world().isDevelopmentBuild()) return;
  const float dt = world().time().deltaTime();
  transform().setRotation(transform().rotation() * engine::rotation::fromEuler({0.0f, 120.0f * dt, 0.0f}));
}
