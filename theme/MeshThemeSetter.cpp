/*
 * Hands the theme's mesh to the mesh filter, and skips values that are not meshes.
 */
#include "theme/MeshThemeSetter.h"

void MeshThemeSetter::ApplyTheme(engine::Ref<ThemeData> data) {
  const ThemeData* theme = data.get();
  if (theme == nullptr || !meshFilter) return;
  if (auto* mesh = dynamic_cast<engine::Mesh*>(theme->GetObjectThemeValue(targetId))) meshFilter->setMesh(mesh);
}
