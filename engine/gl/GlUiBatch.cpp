/*
 * Collects quads on the CPU and sends each run to GL in one indexed draw. quad() only appends to
 * pending_; setView() and use() flush before they store a differing value, so what is pending
 * always belongs to the current view_ and state_. The index buffer never changes after
 * construction, and each draw overwrites the vertex buffer from its start. The last run reaches
 * the screen only if the caller ends with flush().
 */
#include "engine/gl/GlUiBatch.h"

#include <cstddef>

#include "engine/gl/GlMaterialUniforms.h"
#include "engine/render/Material.h"

namespace engine {

GlUiBatch::GlUiBatch() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertices_);
  glGenBuffers(1, &indices_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxQuads * 4 * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, r)));
  // Two triangles per quad, the same for every batch: written once.
  std::vector<GLushort> order;
  order.reserve(kMaxQuads * 6);
  // Quad 1 becomes 4, 5, 6, 4, 6, 7. The highest index is 4095 * 4 + 3 = 16383, which fits
  // GLushort; a larger kMaxQuads has to keep it within 16 bits.
  constexpr std::size_t kCorners[] = {0, 1, 2, 0, 2, 3};
  for (std::size_t q = 0; q < kMaxQuads; ++q)
    for (std::size_t corner : kCorners) order.push_back(static_cast<GLushort>(q * 4 + corner));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(order.size() * sizeof(GLushort)), order.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  pending_.reserve(kMaxQuads * 4);
}

GlUiBatch::~GlUiBatch() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vertices_);
  glDeleteBuffers(1, &indices_);
}

void GlUiBatch::setView(const Mat4& viewProjection) {
  if (viewProjection == view_) return;
  flush();
  view_ = viewProjection;
}

void GlUiBatch::use(const State& state) {
  if (state == state_) return;
  flush();
  state_ = state;
}

void GlUiBatch::quad(const std::array<Vertex, 4>& corners) {
  // At 4096 quads (16384 vertices) the run is split, because the vertex buffer has no room for
  // more.
  if (pending_.size() + 4 > kMaxQuads * 4) flush();
  pending_.insert(pending_.end(), corners.begin(), corners.end());
}

void GlUiBatch::flush() {
  if (pending_.empty()) return;
  const GlProgram* program = state_.program;
  if (program == nullptr || !program->valid()) {
    // Without a usable program the quads are dropped uncounted; keeping them would mix them into
    // the next run.
    pending_.clear();
    return;
  }
  glUseProgram(program->id());
  glUniformMatrix4fv(program->uniform("uViewProjection"), 1, GL_FALSE, &view_[0][0]);
  const Shader* shader = state_.material != nullptr ? state_.material->shader() : nullptr;
  if (shader != nullptr && textures_ != nullptr) {
    GlMaterialUniforms::apply(*program, *shader, *state_.material, *textures_, state_.texture);
  } else {
    glUniform1i(program->uniform("uTexture"), 0);
    // A program without uEdge, such as the image one, answers -1 here and skips the outline level.
    if (const GLint edge = program->uniform("uEdge"); edge >= 0) glUniform1f(edge, state_.edge);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, state_.texture);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(pending_.size() * sizeof(Vertex)), pending_.data());
  const std::size_t quads = pending_.size() / 4;
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_SHORT, nullptr);
  glBindVertexArray(0);
  ++drawCalls_;
  triangles_ += static_cast<std::int64_t>(quads * 2);
  pending_.clear();
}

}  // namespace engine
