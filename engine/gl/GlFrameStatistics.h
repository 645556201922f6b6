#pragma once
// What was submitted to the GPU, for frame-time figures: draw calls (every glDraw* made),
// the triangles they drew, and the textures whose pixels went to the GPU (first uploads,
// new revisions, font atlas pages). The backend counts from beginFrame on, so after
// endFrame its figures cover the whole frame: scene draws, full-screen passes and the
// interface.
#include <cstdint>

namespace engine {

struct GlFrameStatistics {
  long drawCalls = 0;
  std::int64_t triangles = 0;
  long textureUploads = 0;
};

}  // namespace engine
