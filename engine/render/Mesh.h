#pragma once
// A triangle mesh: vertex positions, normals and texture coordinates, and indices, three
// per triangle. A triangle (a, b, c) faces the side its normal cross(b - a, c - a) points
// to: seen from that side it runs clockwise on screen (left-handed world). Front faces are
// the ones drawn.
//
//   auto& m = assets.create<Mesh>("Ramp");
//   m.setPositions({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
//   m.setIndices({0, 1, 2});          // faces -z: clockwise when seen from -z
//   m.recalculateNormals();
//   std::string why; if (!m.isValid(&why)) ...
//
// Primitive shapes come from PrimitiveMeshes. revision() changes with every edit, so a GPU
// backend knows when to upload again. A mesh that is not valid (an index past the vertices,
// a count that is not a multiple of three, normals or texture coordinates of another count)
// is drawn as nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/binding/Asset.h"
#include "engine/math/Types.h"

namespace engine {

class Mesh : public Asset {
  ENGINE_ASSET(Mesh, Asset)

public:
  Mesh() = default;

  const std::vector<Vec3>& positions() const { return positions_; }
  const std::vector<Vec3>& normals() const { return normals_; }
  const std::vector<Vec2>& uvs() const { return uvs_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  void setPositions(std::vector<Vec3> positions);
  void setNormals(std::vector<Vec3> normals);
  void setUvs(std::vector<Vec2> uvs);
  void setIndices(std::vector<std::uint32_t> indices);
  void clear();

  std::size_t vertexCount() const { return positions_.size(); }
  std::size_t triangleCount() const { return indices_.size() / 3; }

  // Smooth normals: each vertex gets the normalised sum of its triangles' area-weighted
  // face normals (vertices at the same place but listed twice keep their own).
  void recalculateNormals();
  // The box around every position (zero when there are none).
  Vec3 boundsMin() const;
  Vec3 boundsMax() const;

  bool isValid(std::string* problem = nullptr) const;
  std::uint64_t revision() const { return revision_; }

  static void describe(TypeBuilder<Mesh>& t) {
    t.field("positions", &Mesh::positions_)
        .field("normals", &Mesh::normals_)
        .field("uvs", &Mesh::uvs_)
        .field("indices", &Mesh::indices_);
  }

private:
  std::vector<Vec3> positions_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uvs_;
  std::vector<std::uint32_t> indices_;
  std::uint64_t revision_ = 1;
};

}  // namespace engine
