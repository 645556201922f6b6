#pragma once
// Sets the float material property `shaderPropertyId` to the theme's float under the key,
// on the renderer's own material instance, so that others sharing the material keep
// theirs. A property the shader does not have is set all the same and shows nothing.
#include <string>

#include "engine/render/Renderer.h"
#include "theme/BaseThemeSetter.h"

class ShaderFloatThemeSetter final : public BaseThemeSetter {
  ENGINE_COMPONENT(ShaderFloatThemeSetter, BaseThemeSetter)

public:
  std::string shaderPropertyId;

  void ApplyTheme(engine::Ref<ThemeData> data) override;
  void onDataLoaded() override { fillFromOwnObject(targetRenderer); }

  static void describe(engine::TypeBuilder<ShaderFloatThemeSetter>& t) {
    t.field("targetRenderer", &ShaderFloatThemeSetter::targetRenderer)
        .field("shaderPropertyId", &ShaderFloatThemeSetter::shaderPropertyId);
  }

private:
  engine::Ref<engine::Renderer> targetRenderer;
};
