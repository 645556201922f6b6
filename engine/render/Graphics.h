#pragma once
// Full-screen drawing for after-render passes (and anything else that draws one picture
// into another): through a material, or a plain copy.
//
//   void onAfterRender(const RenderTexture& source, RenderTexture& destination) override {
//     if (covered) Graphics::blit(source, destination, material.get());  // through the material
//     else Graphics::copy(source, destination);                           // unchanged
//   }
//
// blit sets the material's "_MainTex" to the source, as shaders of full-screen passes read
// it there, then draws; a null material copies. The calls go to the backend of the world
// being rendered (World::current() outside rendering), or to the null backend when there
// is none. Source and destination must differ: the same picture for both is refused with an
// error line.
#include "engine/render/GraphicsBackend.h"

namespace engine {

class Material;
class RenderTexture;
class Texture;

class Graphics {
public:
  static void blit(const Texture& source, RenderTexture& destination, Material* material);
  static void copy(const Texture& source, RenderTexture& destination);

  // The backend those calls use now.
  static GraphicsBackend& backend();

  // Makes `backend` the one Graphics uses while it lives (the rendering service, while it
  // renders a world). Scopes nest.
  class BackendScope {
  public:
    explicit BackendScope(GraphicsBackend& backend);
    ~BackendScope();
    BackendScope(const BackendScope&) = delete;
    BackendScope& operator=(const BackendScope&) = delete;

  private:
    GraphicsBackend* previous_;
  };
};

}  // namespace engine
