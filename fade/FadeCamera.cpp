/*
 * Looks up the textured or plain shader by declared name.
 */
#include "fade/FadeCamera.h"

#include "engine/render/Shader.h"

engine::Shader* FadeCamera::shaderFor(bool texture) const {
  return engine::Shader::find(texture ? "Hidden/FadeCameraTextureShader" : "Hidden/FadeCameraShader");
}
