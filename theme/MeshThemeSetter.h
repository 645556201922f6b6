#pragma once
// Replaces a mesh filter's mesh with the theme's mesh under the key; anything else under
// the key leaves it as it was.
#include "engine/render/MeshFilter.h"
#include "theme/BaseThemeSetter.h"

class MeshThemeSetter final : public BaseThemeSetter {
  ENGINE_COMPONENT(MeshThemeSetter, BaseThemeSetter)

public:
  void ApplyTheme(engine::Ref<ThemeData> data) override;
  void onDataLoaded() override { fillFromOwnObject(meshFilter); }

  static void describe(engine::TypeBuilder<MeshThemeSetter>& t) { t.field("meshFilter", &MeshThemeSetter::meshFilter); }

private:
  engine::Ref<engine::MeshFilter> meshFilter;
};
