/*
 * Writes a material's values into the uniforms of a program through a short-lived binder that
 * looks up each name and hands out texture units in order. Properties the drawing shader declares
 * go first, then the material's remaining values, then the overriding main texture if one is
 * given. The glUniform calls act on the program in use and nothing here selects it, so the caller
 * must have made the given program current.
 */
#include "engine/gl/GlMaterialUniforms.h"

#include <string>

#include "engine/gl/GlProgram.h"
#include "engine/gl/GlTextures.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

// Carries the inputs of one apply call and the next free texture unit. The counter starts at zero
// with each binder, so units are numbered afresh for each material.
class Binder {
public:
  Binder(const GlProgram& program, const Shader& shader, const Material& material, GlTextures& textures)
      : program_(program), shader_(shader), material_(material), textures_(textures) {}

  void property(const ShaderProperty& p) {
    // The material's value when it has one (set, or declared by its own shader); else the
    // drawing shader's default.
    const bool own = material_.hasProperty(p.name);
    switch (p.type) {
      case ShaderPropertyType::Float:
        setFloat(p.name, own ? material_.getFloat(p.name) : p.floatValue);
        break;
      case ShaderPropertyType::Int:
        setInt(p.name, own ? material_.getInt(p.name) : p.intValue);
        break;
      case ShaderPropertyType::Color:
        setColor(p.name, own ? material_.getColor(p.name) : p.colorValue);
        break;
      case ShaderPropertyType::Vector:
        setVector(p.name, own ? material_.getVector(p.name) : p.vectorValue);
        break;
      case ShaderPropertyType::Texture: {
        // Textures skip the own-value test above: a null result covers both a missing property and
        // one set to nothing, and either way a built-in default is bound.
        const Texture* t = material_.getTexture(p.name);
        texture(p.name, t != nullptr ? textures_.textureOf(*t) : textures_.builtIn(defaultOf(p.name, p.textureDefault)));
        break;
      }
    }
  }

  // Covers values set on the material under names the drawing shader does not declare. Declared
  // names are left out because property() has already handled them, and binding a texture twice
  // would use up a second unit.
  void undeclared(bool skipMainTexture) {
    for (const auto& f : material_.floats())
      if (!shader_.hasProperty(f.name)) setFloat(f.name, f.value);
    for (const auto& i : material_.ints())
      if (!shader_.hasProperty(i.name)) setInt(i.name, i.value);
    for (const auto& c : material_.colors())
      if (!shader_.hasProperty(c.name)) setColor(c.name, c.value);
    for (const auto& v : material_.vectors())
      if (!shader_.hasProperty(v.name)) setVector(v.name, v.value);
    for (const auto& t : material_.textures()) {
      // The material's own main texture must not take a unit when the caller supplies a
      // replacement, which is bound afterwards.
      if (shader_.hasProperty(t.name) || (skipMainTexture && t.name == Material::kMainTexture)) continue;
      const Texture* value = t.value.get();
      texture(t.name, value != nullptr ? textures_.textureOf(*value) : textures_.builtIn("white"));
    }
  }

  void texture(const std::string& name, GLuint id) {
    const GLint at = program_.uniform(name.c_str());
    // Leaving before the counter moves keeps the units consecutive: if the second of three
    // textures has no uniform, the other two get units 0 and 1.
    if (at < 0) return;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(units_));
    glBindTexture(GL_TEXTURE_2D, id);
    glUniform1i(at, units_);
    ++units_;
  }

  int units() const { return units_; }

private:
  // A material's own shader may give a texture another default than the drawing one.
  std::string defaultOf(const std::string& name, const std::string& drawingDefault) const {
    // Matters when a material is drawn with a shader other than its own. If the drawing shader
    // defaults a texture to "white" but the material's shader declares it as "bump", "bump" is
    // used. A property of the same name that is not a texture is ignored.
    if (const Shader* own = material_.shader(); own != nullptr && own != &shader_)
      if (const ShaderProperty* p = own->findProperty(name); p != nullptr && p->type == ShaderPropertyType::Texture)
        return p->textureDefault;
    return drawingDefault;
  }

  void setFloat(const std::string& name, float v) {
    if (const GLint at = program_.uniform(name.c_str()); at >= 0) glUniform1f(at, v);
  }
  void setInt(const std::string& name, int v) {
    if (const GLint at = program_.uniform(name.c_str()); at >= 0) glUniform1i(at, v);
  }
  void setColor(const std::string& name, const Color& c) {
    if (const GLint at = program_.uniform(name.c_str()); at >= 0) glUniform4f(at, c.r, c.g, c.b, c.a);
  }
  void setVector(const std::string& name, const Vec4& v) {
    if (const GLint at = program_.uniform(name.c_str()); at >= 0) glUniform4f(at, v.x, v.y, v.z, v.w);
  }

  const GlProgram& program_;
  const Shader& shader_;
  const Material& material_;
  GlTextures& textures_;
  int units_ = 0;
};

}  // namespace

int GlMaterialUniforms::apply(const GlProgram& program, const Shader& shader, const Material& material,
                              GlTextures& textures, GLuint mainTexture) {
  Binder binder(program, shader, material, textures);
  for (const ShaderProperty& p : shader.properties()) {
    // Skipped here and in undeclared(), then bound once below. With two other textures on units 0
    // and 1, the replacement lands on unit 2 and the result is 3.
    if (mainTexture != 0 && p.name == Material::kMainTexture) continue;
    binder.property(p);
  }
  binder.undeclared(mainTexture != 0);
  if (mainTexture != 0) binder.texture(Material::kMainTexture, mainTexture);
  // Later code that binds a texture without choosing a unit would otherwise replace the last one
  // bound here.
  glActiveTexture(GL_TEXTURE0);
  return binder.units();
}

}  // namespace engine
