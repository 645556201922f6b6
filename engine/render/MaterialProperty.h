/*
 * Plain name-and-value records, one struct per kind of material property. They share the same
 * member names, so one search or set template serves them all, and each describe() lists its two
 * members for designer data.
 */
#pragma once
// The values a material holds, one record per named property and kind. Designer data
// writes them as lists, e.g. "floats": [{"name": "_opacity", "value": 0.5}].
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine {

class Texture;

// Here and in the structs below, name must stay first and value second: MaterialSnapshot builds
// records with positional braces such as {p.name, p.floatValue}.
struct MaterialFloat {
  std::string name;
  float value = 0.0f;
  static void describe(TypeBuilder<MaterialFloat>& t) {
    t.field("name", &MaterialFloat::name).field("value", &MaterialFloat::value);
  }
};

struct MaterialInt {
  std::string name;
  int value = 0;
  static void describe(TypeBuilder<MaterialInt>& t) {
    t.field("name", &MaterialInt::name).field("value", &MaterialInt::value);
  }
};

struct MaterialColor {
  std::string name;
  // White matches what Material::getColor returns for a name it cannot find.
  Color value = Color::white();
  static void describe(TypeBuilder<MaterialColor>& t) {
    t.field("name", &MaterialColor::name).field("value", &MaterialColor::value);
  }
};

struct MaterialVector {
  std::string name;
  Vec4 value{0.0f};
  static void describe(TypeBuilder<MaterialVector>& t) {
    t.field("name", &MaterialVector::name).field("value", &MaterialVector::value);
  }
};

struct MaterialTexture {
  std::string name;
  Ref<Texture> value;
  static void describe(TypeBuilder<MaterialTexture>& t) {
    t.field("name", &MaterialTexture::name).field("value", &MaterialTexture::value);
  }
};

}  // namespace engine
