#pragma once
// A material's values as a program's uniforms: every property the drawing shader declares
// (the material's value, or else the shader's default), then every value set on the
// material that the shader does not declare, each as a uniform of its own name. Textures
// go to consecutive texture units; an unset texture property binds its built-in default
// ("white", "black", "clear", "bump", "dot"). Uniforms the program does not have are
// skipped.
//
//   GlMaterialUniforms::apply(program, shader, material, textures, spriteTexture);
//
// `shader` is the one the program was built from; it may differ from the material's own
// (a material without a shader drawn by a renderer's default one).
#include "engine/gl/GlApi.h"

namespace engine {

class GlProgram;
class GlTextures;
class Material;
class Shader;

class GlMaterialUniforms {
public:
  // `mainTexture`, when not 0, is bound as "_MainTex" in place of the material's (a
  // sprite's picture, the source of a full-screen pass). Returns the texture units used.
  static int apply(const GlProgram& program, const Shader& shader, const Material& material, GlTextures& textures,
                   GLuint mainTexture = 0);
};

}  // namespace engine
