#pragma once
// The rendering service: the cameras and renderers of a world, and the frame's drawing.
//
//   auto& rendering = world.service<RenderService>();
//   RecordingGraphicsBackend gpu(&world);
//   rendering.setBackend(&gpu);            // not owned; null goes back to the null backend
//
// Cameras and renderers add themselves when enabled and leave when disabled. In the frame's
// rendering phase (onRender), for each live camera from the lowest depth up (ties: the
// order they were enabled in):
//   1. the backend draws the scene into the camera's picture;
//   2. each live component on the camera's object whose type overrides onAfterRender is
//      called, in component order, with (source, destination): the first gets the picture,
//      each next one the previous one's destination, and the last one writes the camera's
//      target texture or the screen. Each runs guarded: a failing pass costs one error line,
//      and the chain goes on with the next.
// A camera without such components has its scene drawn straight into its target. A pass
// that is no longer live when its turn comes is skipped (the picture is then copied on to
// the target if it was the last one).
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldService.h"
#include "engine/render/GraphicsBackend.h"
#include "engine/render/NullGraphicsBackend.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Camera;
class Renderer;
class World;

class RenderService final : public WorldService {
public:
  explicit RenderService(World& world);
  ~RenderService() override;

  GraphicsBackend& backend() const { return *backend_; }
  void setBackend(GraphicsBackend* backend);

  // Live cameras, lowest depth first.
  std::vector<Camera*> cameras() const;
  // The first live camera tagged "MainCamera", in the order cameras were enabled.
  Camera* mainCamera() const;
  // Live renderers, in the order they were enabled.
  std::vector<Renderer*> renderers() const;
  // Live renderers on layers `camera` sees, by sorting order.
  std::vector<Renderer*> renderersSeenBy(const Camera& camera) const;

  // The back buffer, as large as the screen.
  RenderTexture& screen() { return screen_; }

  void addCamera(Camera& camera);
  void removeCamera(Camera& camera);
  void addRenderer(Renderer& renderer);
  void removeRenderer(Renderer& renderer);

  void onRender() override;
  // One camera's drawing and passes (what onRender does for each camera).
  void renderCamera(Camera& camera);

private:
  struct Pictures {
    ObjectId camera;
    std::unique_ptr<RenderTexture> picture;
    std::unique_ptr<RenderTexture> spare;
  };
  Pictures& picturesOf(const Camera& camera);
  void dropUnusedPictures();

  World& world_;
  NullGraphicsBackend nullBackend_;
  GraphicsBackend* backend_ = &nullBackend_;
  std::vector<Ref<Camera>> cameras_;
  std::vector<Ref<Renderer>> renderers_;
  RenderTexture screen_;
  std::vector<Pictures> pictures_;
};

}  // namespace engine
