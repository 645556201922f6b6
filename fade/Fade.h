#pragma once
// The screen fade (see ScreenFade.h) whose shaders are loaded from the resource folders by path:
// "FadeCameraShader" or "FadeCameraTextureShader". Instance is the latest made.
#include <array>
#include <string_view>

#include "fade/ScreenFade.h"

class Fade final : public ScreenFade {
  ENGINE_COMPONENT(Fade, ScreenFade)

public:
  // Set at creation, never cleared: it reads null once that fade is gone.
  static inline engine::Ref<Fade> Instance;
  // Its shaders' paths, which are also the names they declare: for compiling ahead.
  static constexpr std::array<std::string_view, 2> kShaders{"FadeCameraShader", "FadeCameraTextureShader"};

  static void describe(engine::TypeBuilder<Fade>&) {}

protected:
  engine::Shader* shaderFor(bool texture) const override;
  void becomeInstance() override { Instance = *this; }
};
