#pragma once
// Play, Stop and Clear of one particle system, for scene data to bind. Without one set,
// it takes the particle system of its own object before its first frame.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"

class ParticlesController final : public engine::Component {
  ENGINE_COMPONENT(ParticlesController, engine::Component)

public:
  engine::Ref<engine::ParticleSystem> particle;

  void Play() { particle->play(); }
  void Stop() { particle->stop(); }
  void Clear() { particle->clear(); }

  void onFirstFrame() override {
    if (!particle) particle = getComponent<engine::ParticleSystem>();
  }

  static void describe(engine::TypeBuilder<ParticlesController>& t) {
    t.field("particle", &ParticlesController::particle)
        .method("Play", &ParticlesController::Play)
        .method("Stop", &ParticlesController::Stop)
        .method("Clear", &ParticlesController::Clear);
  }
};
