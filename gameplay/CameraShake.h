#pragma once
// Shakes its object's local position with a configured tween; scene data binds Shake to
// the moment that should jolt the view (a shot, a catch). A shake started while one runs
// first completes the running one, so shakes never add up and the object always comes
// back to where it rests.
//
//   shake.shakeDuration = 0.3f;  shake.shakeStrenght = {0.2f, 0.2f, 0};
//   shake.vibrato = 20;  shake.randomness = 90;  shake.shakeEase = Ease::OutQuad;
//   shake.Shake();
//
// On a camera that code also moves (a zoom), put the shake on a parent of the camera: the
// camera's own moves then add to the shake instead of fighting it.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"
#include "engine/tween/Ease.h"

class CameraShake final : public engine::Component {
  ENGINE_COMPONENT(CameraShake, engine::Component)

public:
  float shakeDuration = 0.0f;
  engine::Ease shakeEase = engine::Ease::Linear;
  engine::Vec3 shakeStrenght{0.0f};
  int vibrato = 0;
  float randomness = 0.0f;

  void Shake();

  static void describe(engine::TypeBuilder<CameraShake>& t) {
    t.field("shakeDuration", &CameraShake::shakeDuration)
        .field("shakeEase", &CameraShake::shakeEase)
        .field("shakeStrenght", &CameraShake::shakeStrenght)
        .field("vibrato", &CameraShake::vibrato)
        .field("randomness", &CameraShake::randomness)
        .method("Shake", &CameraShake::Shake);
  }
};
