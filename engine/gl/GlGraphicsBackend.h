#pragma once
// The GL ES 3.0 graphics backend (see Gl.h for what it draws and how to install it).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/gl/GlMeshCache.h"
#include "engine/gl/GlProgram.h"
#include "engine/gl/GlTextures.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/GraphicsBackend.h"

namespace engine {

class GlCanvasPainter;
class World;

class GlGraphicsBackend final : public GraphicsBackend {
public:
  // The one light every mesh is lit by: it shines along `direction` (world space).
  struct Light {
    Vec3 direction{0.0f, -1.0f, 0.0f};
    Color color{0.72f, 0.7f, 0.66f, 1.0f};
    Color ambient{0.36f, 0.38f, 0.42f, 1.0f};
  };

  // Needs a current GL ES 3.0 context. `world` is where the interface is drawn from.
  explicit GlGraphicsBackend(World& world);
  ~GlGraphicsBackend() override;
  GlGraphicsBackend(const GlGraphicsBackend&) = delete;
  GlGraphicsBackend& operator=(const GlGraphicsBackend&) = delete;

  Light& light() { return light_; }

  void beginFrame(RenderTexture& screen) override;
  void renderScene(const Camera& camera, const std::vector<Renderer*>& renderers, RenderTexture& target) override;
  void blit(const Texture& source, RenderTexture& destination, const Material& material) override;
  void copy(const Texture& source, RenderTexture& destination) override;
  void endFrame(RenderTexture& screen) override;

  // The back buffer's pixels, bottom row first, RGBA8 (call before the buffers swap).
  std::vector<std::uint8_t> readScreen(int width, int height) const;

  // Shared with the interface painter.
  GlTextures& textures() { return textures_; }
  void drawFullScreenQuad() const;

private:
  GlProgram* programFor(const Material& material);

  World& world_;
  Light light_;
  GlMeshCache meshes_;
  GlTextures textures_;
  GlProgram lit_;
  GlProgram copy_;
  GLuint quadVao_ = 0;
  GLuint quadBuffer_ = 0;
  std::unordered_map<std::uint64_t, GlProgram> materialPrograms_;  // by shader
  std::unique_ptr<GlCanvasPainter> canvases_;
  std::uint64_t frames_ = 0;
};

}  // namespace engine
