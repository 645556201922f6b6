/*
 * Indexes the path table: 1 with a texture, 0 without.
 */
#include "fade/Fade.h"

#include "engine/render/Shader.h"

engine::Shader* Fade::shaderFor(bool texture) const { return engine::Shader::load(kShaders[texture ? 1 : 0]); }
