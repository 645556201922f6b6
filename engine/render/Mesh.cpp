/*
 * Edits and checks triangle mesh data. Each edit replaces or empties whole arrays and raises
 * revision_, without checking that the arrays agree; isValid does that separately, so they can be
 * set in any order. recalculateNormals relies on isValid before it uses indices to reach into the
 * positions.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::setPositions(std::vector<Vec3> positions) {
  positions_ = std::move(positions);
  ++revision_;
}
void Mesh::setNormals(std::vector<Vec3> normals) {
  normals_ = std::move(normals);
  ++revision_;
}
void Mesh::setUvs(std::vector<Vec2> uvs) {
  uvs_ = std::move(uvs);
  ++revision_;
}
void Mesh::setIndices(std::vector<std::uint32_t> indices) {
  indices_ = std::move(indices);
  ++revision_;
}
void Mesh::clear() {
  positions_.clear();
  normals_.clear();
  uvs_.clear();
  indices_.clear();
  ++revision_;
}

void Mesh::recalculateNormals() {
  std::vector<Vec3> sum(positions_.size(), Vec3{0.0f});
  // Guards the unchecked indexing below. When it fails no face is summed, and every vertex ends up
  // with the fallback normal.
  if (isValid()) {
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
      const std::uint32_t a = indices_[i];
      const std::uint32_t b = indices_[i + 1];
      const std::uint32_t c = indices_[i + 2];
      // Unnormalised: its length is twice the triangle's area, so larger faces weigh more.
      const Vec3 n = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
      // For (0,0,0), (0,1,0), (1,0,0) the cross product is (0,0,-1): length 1 for an area of 0.5,
      // facing -z.
      sum[a] += n;
      sum[b] += n;
      sum[c] += n;
    }
  }
  for (auto& n : sum) {
    const float len = glm::length(n);
    // A vertex in no triangle, or only in triangles without area, has a zero sum; dividing by its
    // length would give NaN, so it points up instead.
    n = len > 0.0f ? n / len : Vec3{0.0f, 1.0f, 0.0f};
  }
  normals_ = std::move(sum);
  ++revision_;
}

Vec3 Mesh::boundsMin() const {
  if (positions_.empty()) return Vec3{0.0f};
  // Starts from a real vertex, not zero: for x values from 5 to 7, starting at zero would give a
  // minimum of 0. boundsMax does the same for all-negative positions.
  Vec3 m = positions_[0];
  for (const auto& p : positions_) m = glm::min(m, p);
  return m;
}

Vec3 Mesh::boundsMax() const {
  if (positions_.empty()) return Vec3{0.0f};
  Vec3 m = positions_[0];
  for (const auto& p : positions_) m = glm::max(m, p);
  return m;
}

// Stops at the first problem found and writes to problem only on failure. An empty mesh passes.
bool Mesh::isValid(std::string* problem) const {
  auto fail = [&](std::string why) {
    if (problem != nullptr) *problem = "mesh '" + name() + "': " + std::move(why);
    return false;
  };
  if (indices_.size() % 3 != 0)
    return fail(std::to_string(indices_.size()) + " indices, not a multiple of three");
  // An index equal to the vertex count is already past the end: three vertices allow 0 to 2.
  const auto past = std::find_if(indices_.begin(), indices_.end(),
                                 [&](std::uint32_t i) { return i >= positions_.size(); });
  if (past != indices_.end())
    return fail("index " + std::to_string(*past) + " past the " + std::to_string(positions_.size()) + " vertices");
  // Normals are optional, as are texture coordinates below, but if present there must be one per
  // vertex.
  if (!normals_.empty() && normals_.size() != positions_.size())
    return fail(std::to_string(normals_.size()) + " normals for " + std::to_string(positions_.size()) + " vertices");
  if (!uvs_.empty() && uvs_.size() != positions_.size())
    return fail(std::to_string(uvs_.size()) + " texture coordinates for " + std::to_string(positions_.size()) +
                " vertices");
  return true;
}

}  // namespace engine
