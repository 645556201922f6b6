#pragma once
// One vertex array whose buffers are refilled for every draw of geometry made each frame
// (sprites, lines, particles): positions at location 0, normals at 1, texture coordinates
// at 2, colours at 3. The buffers grow to the largest batch and are reused; each fill
// orphans the old contents, so the GPU never waits on a draw still reading them.
#include <cstddef>

#include "engine/gl/GlApi.h"
#include "engine/gl/StreamedShapes.h"

namespace engine {

class GlStreamBuffer {
public:
  GlStreamBuffer();
  ~GlStreamBuffer();
  GlStreamBuffer(const GlStreamBuffer&) = delete;
  GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

  // Uploads `mesh` and draws its triangles with the program in use; false when it is empty.
  bool draw(const StreamedMesh& mesh);

private:
  GLuint vao_ = 0;
  GLuint buffers_[2] = {0, 0};  // vertices, indices
  std::size_t vertexCapacity_ = 0;
  std::size_t indexCapacity_ = 0;
};

}  // namespace engine
