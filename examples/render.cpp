// Rendering: cameras, meshes, materials and the other renderers are objects that the
// game reads and writes; a graphics backend draws what they say. The recording backend
// draws nothing and keeps a list, which is how code without a GPU sees what was drawn.
#include <cmath>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Render.h"

// A full-screen pass on the camera: each frame, after the camera drew its picture, the
// picture goes to the screen through a material (a fade, here).
class Fade final : public engine::Component {
  ENGINE_COMPONENT(Fade, engine::Component)

public:
  engine::Material material;
  void onAfterRender(const engine::RenderTexture& source, engine::RenderTexture& destination) override {
    engine::Graphics::blit(source, destination, &material);  // or Graphics::copy, unchanged
  }
};

int main() {
  // --- Initialise ------------------------------------------------------------------------
  using namespace engine;
  World world;
  ScriptedInput screen;
  screen.setScreenSize({390.0f, 844.0f});  // cameras take their pixel size from the screen
  world.setInputBackend(&screen);
  RecordingGraphicsBackend gpu(&world);
  world.service<RenderService>().setBackend(&gpu);

  SceneObject& eye = world.createObject("Main Camera");
  eye.setTag(Camera::kMainCameraTag);
  eye.addComponent<Camera>().setFieldOfView(60.0f);  // looks along +z
  eye.addComponent<Fade>().material.setFloat("_opacity", 0.5f);

  Material stone;
  stone.setColor(Color{0.5f, 0.5f, 0.55f, 1.0f});
  SceneObject& crate = world.createObject("Crate");
  crate.transform().setPosition({1.0f, 0.0f, 10.0f});
  crate.addComponent<MeshFilter>().setMesh(&PrimitiveMeshes::shared(PrimitiveType::Box));
  auto& renderer = crate.addComponent<MeshRenderer>();
  renderer.setSharedMaterial(&stone);

  // --- Update ----------------------------------------------------------------------------
  world.frame();
  renderer.material()->setFloat("_Glow", 2.0f);  // this crate's own copy; `stone` stays

  // --- Draw ------------------------------------------------------------------------------
  world.frame();  // the rendering phase hands the backend every camera's scene
  Camera* camera = Camera::main(world);
  const Vec3 onScreen = camera->worldToScreenPoint(crate.transform().position());
  const auto scenes = gpu.recordsOf(DrawKind::Scene);
  const auto fades = gpu.recordsOf(DrawKind::Blit);
  std::printf("%zu scene draw(s), the last by \"%s\" with %zu renderer(s); the crate shows at "
              "(%.0f, %.0f) px, %.1f deep on a %dx%d picture, faded to the screen at %.1f\n",
              scenes.size(), scenes.back().cameraName.c_str(), scenes.back().renderers.size(), onScreen.x,
              onScreen.y, onScreen.z, camera->pixelWidth(), camera->pixelHeight(),
              fades.back().material.getFloat("_opacity"));
  if (scenes.size() != 2 || scenes.back().renderers.size() != 1) return 1;
  if (onScreen.x <= 195.0f || std::abs(onScreen.y - 422.0f) > 0.5f || std::abs(onScreen.z - 10.0f) > 1e-3f) return 1;
  if (fades.size() != 2 || !fades.back().toScreen || fades.back().material.getFloat("_opacity") != 0.5f) return 1;
  if (!renderer.hasOwnMaterial() || stone.getFloat("_Glow") != 0.0f) return 1;

  // --- Shut down -------------------------------------------------------------------------
  // The backend and the material outlive the world's last frame; detach what the world
  // does not own before it goes.
  world.service<RenderService>().setBackend(nullptr);
  world.setInputBackend(nullptr);
  world.quit();
  return 0;
}
