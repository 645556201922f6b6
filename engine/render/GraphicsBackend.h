#pragma once
// What draws: the interface between the rendering model (cameras, renderers, materials)
// and a GPU. The rendering service calls it once per camera per frame; Graphics::blit and
// Graphics::copy call it from the after-render passes. Implementations: the null backend
// (draws nothing; the default, and what headless runs use), the recording backend (keeps a
// list of what it was asked to draw, for tests) and, later, the GL ES 3 renderer.
#include <vector>

namespace engine {

class Camera;
class Material;
class Renderer;
class RenderTexture;
class Texture;

class GraphicsBackend {
public:
  virtual ~GraphicsBackend() = default;

  // Once per frame, before the first camera; `screen` is the back buffer.
  virtual void beginFrame(RenderTexture& /*screen*/) {}
  // Draws the scene as `camera` sees it into `target`: clear as the camera says, then the
  // renderers, which are live and on layers the camera sees, in the order the service keeps
  // them (sorting, culling and drawing are the backend's). The pointers are valid only
  // during this call.
  virtual void renderScene(const Camera& camera, const std::vector<Renderer*>& renderers, RenderTexture& target) = 0;
  // Full-screen: every pixel of `destination` from `source` through `material`, with
  // `source` bound as the material's "_MainTex".
  virtual void blit(const Texture& source, RenderTexture& destination, const Material& material) = 0;
  // Full-screen copy, unchanged.
  virtual void copy(const Texture& source, RenderTexture& destination) = 0;
  // Once per frame, after the last camera.
  virtual void endFrame(RenderTexture& /*screen*/) {}

protected:
  GraphicsBackend() = default;
};

}  // namespace engine
