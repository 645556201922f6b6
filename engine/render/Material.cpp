/*
 * Keeps a material's values in one list of named records per kind. Number, colour and vector reads
 * try the material's own record, then the default its shader declares under that name and kind,
 * then a fixed fallback; texture reads skip the shader. Setters replace or append a record and
 * raise revision_. The shader is held both by name and by reference, and shader() connects the two
 * on demand, caching success and failure in mutable fields so that const readers can trigger it.
 */
#include "engine/render/Material.h"

#include "engine/log/Log.h"
#include "engine/render/ShaderLibrary.h"

namespace engine {

namespace {

// Linear search; the first match wins. The pointer goes into the vector's storage, so it is good
// only until the list next grows.
template <class Record>
Record* findRecord(std::vector<Record>& list, std::string_view name) {
  for (auto& r : list)
    if (r.name == name) return &r;
  return nullptr;
}
template <class Record>
const Record* findRecord(const std::vector<Record>& list, std::string_view name) {
  for (const auto& r : list)
    if (r.name == name) return &r;
  return nullptr;
}
template <class Record, class Value>
void setRecord(std::vector<Record>& list, std::string_view name, const Value& value) {
  // Overwriting in place avoids a second record for the name, which findRecord would never reach,
  // and keeps the order in which names were first set.
  if (Record* r = findRecord(list, name)) {
    r->value = value;
    return;
  }
  Record r;
  r.name = std::string(name);
  r.value = value;
  list.push_back(std::move(r));
}

// The shader's default for a property of the wanted kind, if it declares one.
const ShaderProperty* declared(const Shader* shader, std::string_view name, ShaderPropertyType type) {
  if (shader == nullptr) return nullptr;
  const ShaderProperty* p = shader->findProperty(name);
  // The kind must match too: a property declared as Float gives null to getInt, which then returns
  // 0 instead of converting the default.
  return (p != nullptr && p->type == type) ? p : nullptr;
}

}  // namespace

Material::Material(Shader* shader) {
  setShader(shader);
  if (shader != nullptr) setName(shader->name());
}

std::unique_ptr<Material> Material::clone() const {
  auto copy = std::make_unique<Material>();
  // copyFrom leaves out owner_, so the clone has no owner until setOwner is called.
  copy->copyFrom(*this);
  copy->setName(name() + " (Instance)");
  return copy;
}

void Material::copyFrom(const Material& other) {
  shaderName_ = other.shaderName_;
  shader_ = other.shader_;
  failedLookup_ = other.failedLookup_;
  floats_ = other.floats_;
  ints_ = other.ints_;
  colors_ = other.colors_;
  vectors_ = other.vectors_;
  textures_ = other.textures_;
  // Raised, not copied from the other material: if both stood at 7, copying the number would hide
  // the change from a backend that compares revisions.
  ++revision_;
}

Shader* Material::shader() const {
  if (Shader* s = shader_.get()) {
    // The name decides. describe() exposes shaderName_ as a field, so it can change without
    // setShader; a cached shader with another name is then passed over and the lookup runs again.
    if (s->name() == shaderName_) return s;
  }
  // Remembering the failed name keeps each later property read from repeating the search and the
  // error line. A different name does not match and gets its own attempt.
  if (shaderName_.empty() || failedLookup_ == shaderName_) return nullptr;
  // Known only by name (designer data, or the shader it was made with is gone): ask the
  // shared library once.
  ShaderLibrary& library = ShaderLibrary::shared();
  Shader* found = library.findLoaded(shaderName_);
  if (found == nullptr) found = library.find(shaderName_);
  if (found == nullptr) {
    failedLookup_ = shaderName_;
    Log::error("material '" + name() + "' names shader '" + shaderName_ + "', which does not exist", this);
    return nullptr;
  }
  shader_ = found;
  return found;
}

void Material::setShader(Shader* shader) {
  shader_ = shader;
  shaderName_ = shader != nullptr ? shader->name() : std::string();
  // Allows a fresh lookup, even of a name that failed before.
  failedLookup_.clear();
  ++revision_;
}

void Material::setFloat(std::string_view name, float value) {
  setRecord(floats_, name, value);
  ++revision_;
}
float Material::getFloat(std::string_view name) const {
  // Presence decides, not the value: a float explicitly set to 0 still hides a shader default of
  // 1.
  if (const auto* r = findRecord(floats_, name)) return r->value;
  if (const auto* p = declared(shader(), name, ShaderPropertyType::Float)) return p->floatValue;
  return 0.0f;
}

void Material::setInt(std::string_view name, int value) {
  setRecord(ints_, name, value);
  ++revision_;
}
int Material::getInt(std::string_view name) const {
  if (const auto* r = findRecord(ints_, name)) return r->value;
  if (const auto* p = declared(shader(), name, ShaderPropertyType::Int)) return p->intValue;
  return 0;
}

void Material::setColor(std::string_view name, const Color& value) {
  setRecord(colors_, name, value);
  ++revision_;
}
Color Material::getColor(std::string_view name) const {
  if (const auto* r = findRecord(colors_, name)) return r->value;
  if (const auto* p = declared(shader(), name, ShaderPropertyType::Color)) return p->colorValue;
  return Color::white();
}

void Material::setVector(std::string_view name, const Vec4& value) {
  setRecord(vectors_, name, value);
  ++revision_;
}
Vec4 Material::getVector(std::string_view name) const {
  if (const auto* r = findRecord(vectors_, name)) return r->value;
  if (const auto* p = declared(shader(), name, ShaderPropertyType::Vector)) return p->vectorValue;
  return Vec4{0.0f};
}

void Material::setTexture(std::string_view name, Texture* value) {
  // Setting null still stores a record, so hasProperty reports the name although getTexture
  // returns null.
  setRecord(textures_, name, Ref<Texture>(value));
  ++revision_;
}
Texture* Material::getTexture(std::string_view name) const {
  const auto* r = findRecord(textures_, name);
  return r != nullptr ? r->value.get() : nullptr;
}

bool Material::hasProperty(std::string_view name) const {
  // Any declared kind counts, so true does not promise that a getter of a particular kind will
  // find a value.
  if (const Shader* s = shader(); s != nullptr && s->hasProperty(name)) return true;
  return findRecord(floats_, name) != nullptr || findRecord(ints_, name) != nullptr ||
         findRecord(colors_, name) != nullptr || findRecord(vectors_, name) != nullptr ||
         findRecord(textures_, name) != nullptr;
}

}  // namespace engine
