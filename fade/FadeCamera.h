#pragma once
// The screen fade (see ScreenFade.h) whose shaders are looked up by the name each declares:
// "Hidden/FadeCameraShader" or "Hidden/FadeCameraTextureShader". Instance is the latest made.
#include "fade/ScreenFade.h"

class FadeCamera final : public ScreenFade {
  ENGINE_COMPONENT(FadeCamera, ScreenFade)

public:
  // Set at creation, never cleared: it reads null once that fade is gone.
  static inline engine::Ref<FadeCamera> Instance;

  static void describe(engine::TypeBuilder<FadeCamera>&) {}

protected:
  engine::Shader* shaderFor(bool texture) const override;
  void becomeInstance() override { Instance = *this; }
};
