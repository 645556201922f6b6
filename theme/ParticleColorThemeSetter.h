#pragma once
// Makes the theme's colour under the key the single constant start colour of a particle
// system (particles already born keep theirs).
#include "engine/render/ParticleSystem.h"
#include "theme/BaseThemeSetter.h"

class ParticleColorThemeSetter final : public BaseThemeSetter {
  ENGINE_COMPONENT(ParticleColorThemeSetter, BaseThemeSetter)

public:
  void ApplyTheme(engine::Ref<ThemeData> data) override;
  void onDataLoaded() override { fillFromOwnObject(targetParticleSystem); }

  static void describe(engine::TypeBuilder<ParticleColorThemeSetter>& t) {
    t.field("targetParticleSystem", &ParticleColorThemeSetter::targetParticleSystem);
  }

private:
  engine::Ref<engine::ParticleSystem> targetParticleSystem;
};
