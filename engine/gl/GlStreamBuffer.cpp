/*
 * Draws triangle meshes that change from frame to frame through one vertex array and its two
 * buffers. The constructor records the vertex layout in the vertex array once; draw() then refills
 * both buffers and issues one indexed call. The caller must have a program in use, and after a
 * draw the vertex array binding is 0, whatever it was before.
 */
#include "engine/gl/GlStreamBuffer.h"

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

const void* offsetOf(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

GlStreamBuffer::GlStreamBuffer() {
  static_assert(sizeof(StreamedVertex) == 12 * sizeof(float), "vertices are twelve packed floats");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(2, buffers_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
  // This binding is stored in the vertex array, which is why draw() binds only the vertex buffer
  // again: the GL_ARRAY_BUFFER binding is not part of that state.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
  constexpr GLsizei stride = sizeof(StreamedVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offsetOf(offsetof(StreamedVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offsetOf(offsetof(StreamedVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offsetOf(offsetof(StreamedVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, offsetOf(offsetof(StreamedVertex, color)));
  glBindVertexArray(0);
}

GlStreamBuffer::~GlStreamBuffer() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(2, buffers_);
}

bool GlStreamBuffer::draw(const StreamedMesh& mesh) {
  if (mesh.empty()) return false;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
  const std::size_t vertexBytes = mesh.vertices.size() * sizeof(StreamedVertex);
  const std::size_t indexBytes = mesh.indices.size() * sizeof(std::uint32_t);
  // Re-specifying the whole store each time lets the driver hand out fresh memory while
  // earlier draws still read the old (no mapping: the browser's GL has none).
  vertexCapacity_ = std::max(vertexCapacity_, vertexBytes);
  indexCapacity_ = std::max(indexCapacity_, indexBytes);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_STREAM_DRAW);
  // The store keeps the largest size so far and only its front is filled: after 100 vertices (4800
  // bytes), a batch of 40 still allocates 4800 and writes 1920.
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), mesh.vertices.data());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), mesh.indices.data());
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices.size()), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  return true;
}

}  // namespace engine
