#pragma once
// Meshes on the GPU: one vertex array (positions at location 0, normals at 1, texture
// coordinates at 2) and index buffer per mesh, uploaded again when the mesh's revision
// changes and dropped when the mesh is gone.
#include <cstdint>
#include <unordered_map>

#include "engine/core/EngineObject.h"
#include "engine/gl/GlApi.h"
#include "engine/math/Types.h"

namespace engine {

class Mesh;

class GlMeshCache {
public:
  struct Entry {
    GLuint vao = 0;
    GLuint buffers[2] = {0, 0};  // vertices, indices
    GLsizei indexCount = 0;
    std::uint64_t revision = 0;
    Vec3 centre{0.0f};  // of the mesh's bounds, in its own space (for sorting by depth)
  };

  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // The uploaded mesh, or null for a mesh that is not valid (drawn as nothing).
  const Entry* get(const Mesh& mesh);
  // Frees the buffers of meshes that no longer exist.
  void dropMissing();

private:
  static void release(Entry& e);
  std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace engine
