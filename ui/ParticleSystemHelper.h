#pragma once
// Starts a particle system only when it is not playing already, so that an event raised
// again while the effect runs does not restart it. Scene data that sets no system gets the
// one on its own object when its data is loaded.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"

class ParticleSystemHelper final : public engine::Component {
  ENGINE_COMPONENT(ParticleSystemHelper, engine::Component)

public:
  void PlayIfNotPlaying() {
    engine::ParticleSystem* system = particleSystemTarget.get();
    if (system != nullptr && !system->isPlaying()) system->play();
  }

  void onDataLoaded() override {
    if (!particleSystemTarget) particleSystemTarget = getComponent<engine::ParticleSystem>();
  }

  static void describe(engine::TypeBuilder<ParticleSystemHelper>& t) {
    t.field("particleSystemTarget", &ParticleSystemHelper::particleSystemTarget)
        .method("PlayIfNotPlaying", &ParticleSystemHelper::PlayIfNotPlaying);
  }

private:
  engine::Ref<engine::ParticleSystem> particleSystemTarget;
};
