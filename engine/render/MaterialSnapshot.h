#pragma once
// The values a material had at one moment, shader defaults included: what a draw call used.
// Kept by the recording backend so that tests can ask what was drawn with which values
// after the material has changed again.
//
//   MaterialSnapshot s(material);
//   s.getFloat("_opacity");  s.color();  s.getTexture("_MainTex");   // an ObjectId
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/render/Material.h"

namespace engine {

class MaterialSnapshot {
public:
  MaterialSnapshot() = default;
  explicit MaterialSnapshot(const Material& material);

  ObjectId material() const { return material_; }
  const std::string& materialName() const { return materialName_; }
  const std::string& shaderName() const { return shaderName_; }

  // Every value as the draw saw it; `has` tells whether the name was there at all.
  float getFloat(std::string_view name) const;
  int getInt(std::string_view name) const;
  Color getColor(std::string_view name) const;
  Vec4 getVector(std::string_view name) const;
  ObjectId getTexture(std::string_view name) const;
  bool has(std::string_view name) const;
  Color color() const { return getColor(Material::kMainColor); }

  const std::vector<MaterialFloat>& floats() const { return floats_; }
  const std::vector<MaterialInt>& ints() const { return ints_; }
  const std::vector<MaterialColor>& colors() const { return colors_; }
  const std::vector<MaterialVector>& vectors() const { return vectors_; }
  const std::vector<MaterialTexture>& textures() const { return textures_; }

private:
  ObjectId material_;
  std::string materialName_;
  std::string shaderName_;
  std::vector<MaterialFloat> floats_;
  std::vector<MaterialInt> ints_;
  std::vector<MaterialColor> colors_;
  std::vector<MaterialVector> vectors_;
  std::vector<MaterialTexture> textures_;
};

}  // namespace engine
