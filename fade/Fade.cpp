#include "fade/Fade.h"

#include "engine/render/Shader.h"

engine::Shader* Fade::shaderFor(bool texture) const {
  return engine::Shader::load(texture ? "FadeCameraTextureShader" : "FadeCameraShader");
}
