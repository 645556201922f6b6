// The GL ES 3.0 renderer: a graphics backend that draws the rendering model (cameras,
// meshes, materials) on the current GL context, shared by the desktop window and the
// browser's WebGL 2. Here it draws a lit ball on a dark background into a hidden window and
// reads the picture back. Without a display it skips (or fails with WISP_REQUIRE_DISPLAY=1).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/gl/Gl.h"
#include "engine/render/Render.h"
#include "engine/window/Window.h"

namespace {
int noDisplay(const std::string& why) {
  std::printf("no display: %s\n", why.c_str());
  const char* required = std::getenv("WISP_REQUIRE_DISPLAY");
  return required != nullptr && std::string(required) == "1" ? 1 : 77;  // 77: ctest's skip
}
}  // namespace

int main() {
  // --- Initialise ------------------------------------------------------------------------
  using namespace engine;
  GlfwWindow window;  // the context first: the backend needs it current
  std::string error;
  if (!window.open("Wisp example", {200.0f, 200.0f}, error, /*visible=*/false)) return noDisplay(error);
  World world;
  world.setInputBackend(&window.input());
  auto gpu = std::make_unique<GlGraphicsBackend>(world);
  world.service<RenderService>().setBackend(gpu.get());

  SceneObject& eye = world.createObject("Main Camera");
  eye.setTag(Camera::kMainCameraTag);
  eye.addComponent<Camera>().setBackgroundColor(Color{0.05f, 0.05f, 0.1f, 1.0f});
  SceneObject& ball = world.createObject("Ball");
  ball.transform().setPosition({0.0f, 0.0f, 4.0f});
  ball.addComponent<MeshFilter>().setMesh(&PrimitiveMeshes::shared(PrimitiveType::Sphere));
  ball.addComponent<MeshRenderer>();  // no material: drawn with "Wisp/Lit"

  // --- Update and draw -------------------------------------------------------------------
  window.pollEvents();
  world.frame();  // the rendering phase draws into the back buffer
  const int w = window.framebufferWidth(), h = window.framebufferHeight();
  const std::vector<std::uint8_t> rgba = gpu->readScreen(w, h);  // bottom row first
  window.swapBuffers();

  // --- Show what happened ----------------------------------------------------------------
  auto pixel = [&](int x, int y) { return &rgba[static_cast<std::size_t>((y * w + x) * 4)]; };
  const std::uint8_t* centre = pixel(w / 2, h / 2);
  const std::uint8_t* corner = pixel(2, 2);
  const GlFrameStatistics stats = gpu->statistics();
  std::printf("%dx%d: centre (%d, %d, %d), corner (%d, %d, %d), %ld draw call(s)\n", w, h, centre[0], centre[1],
              centre[2], corner[0], corner[1], corner[2], stats.drawCalls);
  if (corner[2] > 40 || corner[0] > 25) return 1;                     // the background
  if (centre[0] + centre[1] + centre[2] < 3 * 60 || stats.drawCalls < 1) return 1;  // the ball

  // --- Shut down -------------------------------------------------------------------------
  // Every GL object goes with the backend, while its context is still current.
  world.service<RenderService>().setBackend(nullptr);
  gpu.reset();
  world.setInputBackend(nullptr);
  world.quit();
  return 0;
}
