/*
 * Completes the tweens on this transform before starting the new shake, which is owned by this
 * component.
 */
#include "gameplay/CameraShake.h"

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

void CameraShake::Shake() {
  auto& tweens = world().service<engine::Tweens>();
  tweens.completeAll(transform());
  tweens.shakePosition(transform(), shakeDuration, shakeStrenght, vibrato, randomness, true)
      .setEase(shakeEase)
      .setOwner(*this);
}
