/*
 * Searches a shader's declared properties by name, one after another, and settles its blending
 * from an explicit setting or else its queue; static lookups are handed on to the shared library.
 */
#include "engine/render/Shader.h"

#include "engine/render/ShaderLibrary.h"

namespace engine {

Shader::Shader(std::string name, std::vector<ShaderProperty> properties) : properties_(std::move(properties)) {
  setName(std::move(name));
}

Shader* Shader::find(std::string_view name) { return ShaderLibrary::shared().find(name); }
Shader* Shader::load(std::string_view path) { return ShaderLibrary::shared().load(path); }

const ShaderProperty* Shader::findProperty(std::string_view name) const {
  for (const auto& p : properties_)
    if (p.name == name) return &p;
  return nullptr;
}

// Replacing in place keeps the property's position and leaves pointers from findProperty() valid;
// appending may reallocate the vector and invalidate them.
void Shader::setProperty(ShaderProperty property) {
  for (auto& p : properties_) {
    if (p.name == property.name) {
      p = std::move(property);
      return;
    }
  }
  properties_.push_back(std::move(property));
}

BlendMode Shader::blendMode() const {
  if (blend_) return *blend_;
  return queue_ == RenderQueue::Transparent ? BlendMode::Alpha : BlendMode::None;
}

void Shader::setSource(std::string vertex, std::string fragment) {
  vertexSource_ = std::move(vertex);
  fragmentSource_ = std::move(fragment);
}

}  // namespace engine
