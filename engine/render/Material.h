#pragma once
// A material: a shader and the values of its properties: named floats, integers, colours,
// vectors and textures, and a main colour ("_Color"). A property that was never set on the
// material reads the shader's default, or zero (white for colours, none for textures) when
// the shader does not declare it. Setting a property the shader does not declare is allowed
// and simply has no visible effect.
//
//   Material& m = assets.create<Material>("Fade");     // a data asset (Ref<Material> fields)
//   m.setShader(Shader::find("Hidden/FadeCameraShader"));
//   m.setColor(Color::black());                         // "_Color"
//   m.setFloat("_opacity", 0.25f);
//   float o = m.getFloat("_opacity");
//
//   auto own = std::make_unique<Material>(shader);     // a material a component owns
//   auto copy = m.clone();                              // same shader and values
//
// Renderers share a material; renderer.material() gives the renderer its own copy on first
// use (see Renderer.h). In designer data a material names its shader ("shader": the
// shader's name, found in ShaderLibrary::shared() on first use) and lists its values.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/binding/Asset.h"
#include "engine/render/MaterialProperty.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

class Material : public Asset {
  ENGINE_ASSET(Material, Asset)

public:
  static constexpr const char* kMainColor = "_Color";
  static constexpr const char* kMainTexture = "_MainTex";

  Material() = default;
  explicit Material(Shader* shader);

  // A new material with this one's shader and values, named "<name> (Instance)".
  std::unique_ptr<Material> clone() const;
  // Takes the other material's shader and every value it holds.
  void copyFrom(const Material& other);

  // The shader; one known only by name (designer data) is looked up in the shared library
  // on first use, with one error line if it does not exist.
  Shader* shader() const;
  const std::string& shaderName() const { return shaderName_; }
  void setShader(Shader* shader);

  Color color() const { return getColor(kMainColor); }
  void setColor(const Color& c) { setColor(kMainColor, c); }
  Texture* mainTexture() const { return getTexture(kMainTexture); }
  void setMainTexture(Texture* t) { setTexture(kMainTexture, t); }

  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  void setInt(std::string_view name, int value);
  int getInt(std::string_view name) const;
  void setColor(std::string_view name, const Color& value);
  Color getColor(std::string_view name) const;
  void setVector(std::string_view name, const Vec4& value);
  Vec4 getVector(std::string_view name) const;
  void setTexture(std::string_view name, Texture* value);
  Texture* getTexture(std::string_view name) const;

  // Declared by the shader, or set on this material.
  bool hasProperty(std::string_view name) const;

  // The values set on this material (not the shader's defaults), in the order first set.
  const std::vector<MaterialFloat>& floats() const { return floats_; }
  const std::vector<MaterialInt>& ints() const { return ints_; }
  const std::vector<MaterialColor>& colors() const { return colors_; }
  const std::vector<MaterialVector>& vectors() const { return vectors_; }
  const std::vector<MaterialTexture>& textures() const { return textures_; }

  // Changes whenever a value or the shader changes (for backends that cache uniforms).
  std::uint64_t revision() const { return revision_; }

  // The renderer whose own copy this is (null id for shared materials).
  ObjectId owner() const { return owner_; }
  void setOwner(ObjectId owner) { owner_ = owner; }

  static void describe(TypeBuilder<Material>& t) {
    t.field("shader", &Material::shaderName_)
        .field("floats", &Material::floats_)
        .field("ints", &Material::ints_)
        .field("colors", &Material::colors_)
        .field("vectors", &Material::vectors_)
        .field("textures", &Material::textures_);
  }

private:
  std::string shaderName_;
  mutable Ref<Shader> shader_;
  mutable std::string failedLookup_;  // a name already looked for in vain
  std::vector<MaterialFloat> floats_;
  std::vector<MaterialInt> ints_;
  std::vector<MaterialColor> colors_;
  std::vector<MaterialVector> vectors_;
  std::vector<MaterialTexture> textures_;
  std::uint64_t revision_ = 1;
  ObjectId owner_;
};

}  // namespace engine
