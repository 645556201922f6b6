#pragma once
// A backend that draws nothing: headless runs and tests that do not look at pictures.
#include "engine/render/GraphicsBackend.h"

namespace engine {

class NullGraphicsBackend final : public GraphicsBackend {
public:
  NullGraphicsBackend() = default;
  void renderScene(const Camera&, const std::vector<Renderer*>&, RenderTexture&) override {}
  void blit(const Texture&, RenderTexture&, const Material&) override {}
  void copy(const Texture&, RenderTexture&) override {}
};

}  // namespace engine
