/*
 * Freezes a material's values by copying its lists, then fills in the shader's declared defaults
 * for names the material did not set. After construction the getters search only these copies, so
 * later edits to the material or its shader do not alter the answers. Names that are missing
 * altogether give the same fallbacks as Material: zero, white or no texture.
 */
#include "engine/render/MaterialSnapshot.h"

namespace engine {

namespace {
template <class Record>
const Record* findSnapshotRecord(const std::vector<Record>& list, std::string_view name) {
  for (const auto& r : list)
    if (r.name == name) return &r;
  return nullptr;
}
template <class Record>
bool contains(const std::vector<Record>& list, std::string_view name) {
  return findSnapshotRecord(list, name) != nullptr;
}
}  // namespace

// The material's own values are copied first so that the loop can tell which defaults are still
// needed. material.shader() may look the shader up by name and log an error if that fails; the
// snapshot then holds only the material's own values.
MaterialSnapshot::MaterialSnapshot(const Material& material)
    : material_(material.id()),
      materialName_(material.name()),
      shaderName_(material.shaderName()),
      floats_(material.floats()),
      ints_(material.ints()),
      colors_(material.colors()),
      vectors_(material.vectors()),
      textures_(material.textures()) {
  // Declared properties not set on the material draw with their defaults.
  if (const Shader* shader = material.shader()) {
    for (const ShaderProperty& p : shader->properties()) {
      switch (p.type) {
        case ShaderPropertyType::Float:
          // With "_opacity" set to 0.25 and a declared default of 1, the name is already present
          // and 0.25 stays. The check covers this kind only, so a record of the same name in
          // another list does not block the default.
          if (!contains(floats_, p.name)) floats_.push_back({p.name, p.floatValue});
          break;
        case ShaderPropertyType::Int:
          if (!contains(ints_, p.name)) ints_.push_back({p.name, p.intValue});
          break;
        case ShaderPropertyType::Color:
          if (!contains(colors_, p.name)) colors_.push_back({p.name, p.colorValue});
          break;
        case ShaderPropertyType::Vector:
          if (!contains(vectors_, p.name)) vectors_.push_back({p.name, p.vectorValue});
          break;
        case ShaderPropertyType::Texture:
          // Shader properties supply no texture here, so an empty reference is stored; has() then
          // still reports the declared name.
          if (!contains(textures_, p.name)) textures_.push_back({p.name, {}});
          break;
      }
    }
  }
}

float MaterialSnapshot::getFloat(std::string_view name) const {
  const auto* r = findSnapshotRecord(floats_, name);
  return r != nullptr ? r->value : 0.0f;
}
int MaterialSnapshot::getInt(std::string_view name) const {
  const auto* r = findSnapshotRecord(ints_, name);
  return r != nullptr ? r->value : 0;
}
Color MaterialSnapshot::getColor(std::string_view name) const {
  const auto* r = findSnapshotRecord(colors_, name);
  return r != nullptr ? r->value : Color::white();
}
Vec4 MaterialSnapshot::getVector(std::string_view name) const {
  const auto* r = findSnapshotRecord(vectors_, name);
  return r != nullptr ? r->value : Vec4{0.0f};
}
// Gives the texture's id, not a pointer, so a caller can compare what was drawn without touching
// the texture itself.
ObjectId MaterialSnapshot::getTexture(std::string_view name) const {
  const auto* r = findSnapshotRecord(textures_, name);
  return r != nullptr ? r->value.id() : ObjectId{};
}
bool MaterialSnapshot::has(std::string_view name) const {
  return contains(floats_, name) || contains(ints_, name) || contains(colors_, name) || contains(vectors_, name) ||
         contains(textures_, name);
}

}  // namespace engine
