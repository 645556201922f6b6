/*
 * Multiplies Speed by the frame time: 90 over 0.02 seconds turns 1.8 degrees.
 */
#include "gameplay/AutoRotator.h"

#include "engine/core/World.h"
#include "engine/math/Rotation.h"

void AutoRotator::onFrame() {
  const float dt = world().time().deltaTime();
  transform().setRotation(transform().rotation() * engine::rotation::fromEuler(Speed * dt));
}
