/*
 * Overwrites the particle system's start colour with the theme's colour, with no check for a
 * missing key.
 */
#include "theme/ParticleColorThemeSetter.h"

void ParticleColorThemeSetter::ApplyTheme(engine::Ref<ThemeData> data) {
  const ThemeData* theme = data.get();
  if (theme == nullptr || !targetParticleSystem) return;
  targetParticleSystem->main.startColor.setConstant(theme->GetColorThemeValue(targetId));
}
