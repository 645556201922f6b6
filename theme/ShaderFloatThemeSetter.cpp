/*
 * Writes the theme's float to one shader property, through the renderer's material() and not its
 * shared material.
 */
#include "theme/ShaderFloatThemeSetter.h"

void ShaderFloatThemeSetter::ApplyTheme(engine::Ref<ThemeData> data) {
  const ThemeData* theme = data.get();
  if (theme == nullptr || !targetRenderer) return;
  targetRenderer->material()->setFloat(shaderPropertyId, theme->GetFloatThemeValue(targetId));
}
