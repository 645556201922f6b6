#pragma once
// Pictures on the GPU: render targets for render textures (a framebuffer with a colour
// texture and a depth buffer, made again when the size changes), uploads of textures that
// hold pixels (again when their revision changes), and the built-in 1x1 pictures that
// stand in for unset texture properties ("white", "black", "clear", "bump", and "dot": a
// soft round white dot on clear, the particles' default).
//
// The screen render texture is the default framebuffer (0) and has no texture of its own.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/gl/GlApi.h"

namespace engine {

class RenderTexture;
class Texture;

class GlTextures {
public:
  GlTextures() = default;
  ~GlTextures();
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;

  // Binds `target` for drawing and sets the viewport to its size (for the screen, at its
  // place on the display).
  void bindTarget(const RenderTexture& target);
  // The GL texture to sample for `texture` (a render target's colour, an upload, or white
  // for a texture with neither).
  GLuint textureOf(const Texture& texture);
  GLuint builtIn(std::string_view name);
  // Pixel uploads made so far (a texture's first upload and each new revision).
  std::uint64_t uploadCount() const { return uploadCount_; }

  // Frees what belongs to textures that no longer exist.
  void dropMissing();
  // Asks the GPU whether the render targets made since the last call are complete, and
  // logs those it refused. Asking waits for the GPU to catch up with everything sent so
  // far, so the question is put at the start of the next frame rather than in the middle
  // of the one that made the target (the first frame would wait for every shader
  // compiled ahead and for its own drawing).
  void checkNewTargets();

private:
  struct Target {
    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
  };
  struct Upload {
    GLuint texture = 0;
    std::uint64_t revision = 0;
  };
  Target& targetOf(const RenderTexture& texture);
  static void release(Target& t);

  struct NewTarget {
    std::uint64_t key = 0;
    GLuint framebuffer = 0;
    std::string name;
  };

  std::unordered_map<std::uint64_t, Target> targets_;
  std::vector<NewTarget> unchecked_;
  std::unordered_map<std::uint64_t, Upload> uploads_;
  GLuint builtIns_[5] = {0, 0, 0, 0, 0};  // white, black, clear, bump, dot
  std::uint64_t uploadCount_ = 0;
};

}  // namespace engine
