/*
 * Sets the theme's material as the renderer's shared material, provided the cast shows it is one.
 */
#include "theme/MaterialThemeSetter.h"

void MaterialThemeSetter::ApplyTheme(engine::Ref<ThemeData> data) {
  const ThemeData* theme = data.get();
  if (theme == nullptr || !targetRenderer) return;
  if (auto* material = dynamic_cast<engine::Material*>(theme->GetObjectThemeValue(targetId)))
    targetRenderer->setSharedMaterial(material);
}
