#pragma once
// Font atlases on the GPU: one single-channel texture per atlas, uploaded the first time
// the atlas is drawn and kept while the painter lives (atlases do not change once made).
#include <cstdint>
#include <unordered_map>

#include "engine/gl/GlApi.h"

namespace engine {

class FontAtlas;

class GlTextAtlas {
public:
  GlTextAtlas() = default;
  ~GlTextAtlas();
  GlTextAtlas(const GlTextAtlas&) = delete;
  GlTextAtlas& operator=(const GlTextAtlas&) = delete;

  GLuint textureOf(const FontAtlas& atlas);
  // Uploads so far (one per atlas).
  long uploads() const { return uploads_; }

private:
  std::unordered_map<std::uint64_t, GLuint> textures_;  // by FontAtlas::serial()
  long uploads_ = 0;
};

}  // namespace engine
