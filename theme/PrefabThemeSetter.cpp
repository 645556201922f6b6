/*
 * Swaps the object made from the last theme for a copy of the new theme's template.
 */
#include "theme/PrefabThemeSetter.h"

#include "engine/core/World.h"

void PrefabThemeSetter::ApplyTheme(engine::Ref<ThemeData> data) {
  const ThemeData* theme = data.get();
  if (theme == nullptr) return;
  const auto* original = dynamic_cast<engine::SceneObject*>(theme->GetObjectThemeValue(targetId));
  if (original == nullptr) return;
  // Reached only once a new template is known, so a theme without one destroys nothing.
  if (engine::SceneObject* previous = instantiatedTheme.get()) world().destroy(*previous);
  instantiatedTheme = &world().instantiate(*original, parent.get());
}
