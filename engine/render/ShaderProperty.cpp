/*
 * Gives each property kind the word that shader files use for it, and "unknown" for a value
 * outside the enum.
 */
#include "engine/render/ShaderProperty.h"

namespace engine {

std::string_view toString(ShaderPropertyType type) {
  switch (type) {
    case ShaderPropertyType::Float: return "float";
    case ShaderPropertyType::Int: return "int";
    case ShaderPropertyType::Color: return "color";
    case ShaderPropertyType::Vector: return "vector";
    case ShaderPropertyType::Texture: return "texture";
  }
  return "unknown";
}

}  // namespace engine
