#pragma once
// Replaces a renderer's material with the theme's material under the key (a material of a
// derived kind will do); anything else under the key leaves the renderer as it was.
#include "engine/render/Renderer.h"
#include "theme/BaseThemeSetter.h"

class MaterialThemeSetter final : public BaseThemeSetter {
  ENGINE_COMPONENT(MaterialThemeSetter, BaseThemeSetter)

public:
  void ApplyTheme(engine::Ref<ThemeData> data) override;
  void onDataLoaded() override { fillFromOwnObject(targetRenderer); }

  static void describe(engine::TypeBuilder<MaterialThemeSetter>& t) {
    t.field("targetRenderer", &MaterialThemeSetter::targetRenderer);
  }

private:
  engine::Ref<engine::Renderer> targetRenderer;
};
