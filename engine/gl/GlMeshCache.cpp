/*
 * Keeps GPU copies of meshes keyed by object id, and uploads one when it is first asked for or its
 * revision has changed. The GL names of an entry are kept across uploads and freed when its mesh
 * is gone or the cache is destroyed, which needs the GL context to be current still.
 */
#include "engine/gl/GlMeshCache.h"

#include <vector>

#include "engine/core/EngineObject.h"
#include "engine/render/Mesh.h"

namespace engine {

GlMeshCache::~GlMeshCache() {
  for (auto& [key, e] : entries_) release(e);
}

// GL ignores buffer name 0, so an entry that never got its buffers can be released too. The reset
// leaves no stale names behind.
void GlMeshCache::release(Entry& e) {
  if (e.vao != 0) glDeleteVertexArrays(1, &e.vao);
  glDeleteBuffers(2, e.buffers);
  e = Entry{};
}

// The returned pointer stays good while other meshes are added, since map elements do not move,
// but not after dropMissing() erases its entry.
const GlMeshCache::Entry* GlMeshCache::get(const Mesh& mesh) {
  Entry& e = entries_[mesh.id().key()];
  // The vertex array test tells a new entry from an uploaded mesh whose revision is 0. A zero
  // index count remembers that this revision had nothing to draw.
  if (e.revision == mesh.revision() && e.vao != 0) return e.indexCount > 0 ? &e : nullptr;
  if (e.vao == 0) {
    glGenVertexArrays(1, &e.vao);
    glGenBuffers(2, e.buffers);
  }
  e.revision = mesh.revision();
  e.indexCount = 0;
  if (!mesh.isValid() || mesh.indices().empty()) return nullptr;

  // Interleaved: position, normal, uv (8 floats). Missing normals point up, missing
  // texture coordinates are zero.
  const auto& p = mesh.positions();
  const auto& n = mesh.normals();
  const auto& uv = mesh.uvs();
  std::vector<float> vertices;
  vertices.reserve(p.size() * 8);
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vec3 normal = i < n.size() ? n[i] : Vec3{0.0f, 1.0f, 0.0f};
    const Vec2 t = i < uv.size() ? uv[i] : Vec2{0.0f};
    vertices.insert(vertices.end(), {p[i].x, p[i].y, p[i].z, normal.x, normal.y, normal.z, t.x, t.y});
  }
  glBindVertexArray(e.vao);
  glBindBuffer(GL_ARRAY_BUFFER, e.buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
  // The index buffer binding is recorded in the bound vertex array, so this must come after
  // glBindVertexArray.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.buffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
               mesh.indices().data(), GL_STATIC_DRAW);
  // A vertex takes 32 bytes, with normals at byte 12 and texture coordinates at byte 24.
  constexpr GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
  // Unbound so that later index buffer binds do not alter this mesh's vertex array.
  glBindVertexArray(0);
  e.indexCount = static_cast<GLsizei>(mesh.indices().size());
  e.centre = (mesh.boundsMin() + mesh.boundsMax()) * 0.5f;
  return &e;
}

void GlMeshCache::dropMissing() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (EngineObject::find(ObjectId::fromKey(it->first)) == nullptr) {
      release(it->second);
      // Erasing invalidates the iterator, so the loop continues from the one erase returns.
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
