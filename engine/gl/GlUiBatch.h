#pragma once
// Gathers the interface's quads and draws each run of quads that share a program, a
// texture and a view in one draw call. A change of any of the three, a full buffer or
// flush() draws what was gathered.
//
//   batch.setView(viewProjection);
//   batch.use({&imageProgram, texture, 0.0f});
//   batch.quad(corners);                 // bottom-left, bottom-right, top-right, top-left
//   batch.flush();                       // at the end of the pass
#include <array>
#include <cstdint>
#include <vector>

#include "engine/gl/GlApi.h"
#include "engine/gl/GlProgram.h"
#include "engine/math/Types.h"

namespace engine {

class GlTextures;
class Material;

class GlUiBatch {
public:
  struct Vertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
  };
  struct State {
    const GlProgram* program = nullptr;
    GLuint texture = 0;
    float edge = 0.0f;  // the text program's outline level
    // An image's own material: its values become the program's uniforms when the run is
    // drawn, with `texture` as its "_MainTex" (needs setTextures).
    const Material* material = nullptr;
    friend bool operator==(const State&, const State&) = default;
  };
  static constexpr std::size_t kMaxQuads = 4096;

  GlUiBatch();
  ~GlUiBatch();
  GlUiBatch(const GlUiBatch&) = delete;
  GlUiBatch& operator=(const GlUiBatch&) = delete;

  // Where the textures of materials' runs come from.
  void setTextures(GlTextures* textures) { textures_ = textures; }
  void setView(const Mat4& viewProjection);
  void use(const State& state);
  void quad(const std::array<Vertex, 4>& corners);
  void flush();

  // Draw calls and triangles since the last resetCounts().
  long drawCalls() const { return drawCalls_; }
  std::int64_t triangles() const { return triangles_; }
  void resetCounts() { drawCalls_ = 0, triangles_ = 0; }

private:
  GlTextures* textures_ = nullptr;
  GLuint vao_ = 0;
  GLuint vertices_ = 0;
  GLuint indices_ = 0;
  std::vector<Vertex> pending_;
  State state_;
  Mat4 view_{1.0f};
  long drawCalls_ = 0;
  std::int64_t triangles_ = 0;
};

}  // namespace engine
