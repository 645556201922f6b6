#pragma once
// One property that a shader declares: its name, its kind and its default value. A
// material made from the shader reads the default until a value is set on the material.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine {

enum class ShaderPropertyType : std::int32_t { Float = 0, Int = 1, Color = 2, Vector = 3, Texture = 4 };

std::string_view toString(ShaderPropertyType type);

struct ShaderProperty {
  std::string name;
  ShaderPropertyType type = ShaderPropertyType::Float;
  float floatValue = 0.0f;           // Float
  int intValue = 0;                  // Int
  Color colorValue = Color::white(); // Color
  Vec4 vectorValue{0.0f};            // Vector
  // Texture: the built-in picture used while none is set: "white", "black", "clear",
  // "bump" or "dot" (a soft round dot); the graphics backend supplies them.
  std::string textureDefault = "white";
};

}  // namespace engine
