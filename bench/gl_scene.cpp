// One frame of the GL ES 3 renderer with a few hundred renderers: lit meshes, transparent
// quads, sprites, lines and particle systems, drawn into a phone-sized hidden window.
// Needs a display: xvfb-run -a -s "-screen 0 1080x2340x24" build/bench/bench_gl_scene
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/gl/Gl.h"
#include "engine/random/Random.h"
#include "engine/render/Render.h"
#include "engine/window/GlfwWindow.h"

namespace {

using namespace engine;

// Members are destroyed in reverse order of declaration, so the window, and the GL context with
// it, outlives everything drawn with it, and the materials, atlas and sprite go before the world.
class GlScene {
public:
  GlfwWindow window;
  std::string problem;
  World world;
  std::unique_ptr<GlGraphicsBackend> gpu;
  // Held by pointer, so a material keeps its address while the vector grows; build() hands those
  // addresses to the renderers.
  std::vector<std::unique_ptr<Material>> materials;
  Texture atlas{64, 64, Color::white()};
  Sprite sprite;

  // The order matters: the backend needs the context that the window brings, and must be set
  // before the first frame so that creation and first uploads happen here and not in the timed
  // loop. On failure it returns early with gpu still null.
  bool open() {
    ShaderLibrary::shared().addFolder(std::string(WISP_SOURCE_DIR_DEFAULT) + "/data/shaders");
    if (!window.open("bench", GlfwWindow::kDefaultSize, problem, /*visible=*/false)) return false;
    world.input().setScreenSize(window.framebufferSize());
    gpu = std::make_unique<GlGraphicsBackend>(world);
    world.service<RenderService>().setBackend(gpu.get());
    build();
    world.frame();  // creation, first uploads
    return true;
  }

  ~GlScene() {
    // The service lets go of the backend before it is deleted, so it never holds a dangling
    // pointer; world and window are still alive at this point. After a failed open() the reset
    // does nothing.
    world.service<RenderService>().setBackend(nullptr);
    gpu.reset();
  }

private:
  Material& material(const char* shader, const Color& c) {
    materials.push_back(std::make_unique<Material>(Shader::find(shader)));
    materials.back()->setColor(c);
    return *materials.back();
  }

  // A braced list is evaluated left to right, so the three draws are x, y, z in that order; with
  // the fixed seed in build(), the layout depends on the order of calls.
  Vec3 somewhere() { return {Random::range(-4.0f, 4.0f), Random::range(0.0f, 1.0f), Random::range(-6.0f, 6.0f)}; }

  void build() {
    Random::seed(7);
    SceneObject& cam = world.createObject("Main Camera");
    cam.setTag(Camera::kMainCameraTag);
    cam.transform().setPosition({0, 13, -6.5f});
    cam.transform().setEulerAngles({72, 0, 0});
    cam.addComponent<Camera>();

    Material* lit[4] = {&material("Wisp/Lit", {0.8f, 0.3f, 0.3f, 1}), &material("Wisp/Lit", {0.3f, 0.8f, 0.3f, 1}),
                        &material("Wisp/Lit", {0.3f, 0.3f, 0.8f, 1}), &material("Wisp/Lit", {0.8f, 0.8f, 0.3f, 1})};
    const PrimitiveType shapes[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule};
    // Shape and colour cycle with periods 3 and 4, which gives 12 pairings: i = 7 is a sphere (7 %
    // 3 = 1) with lit[3] (7 % 4 = 3).
    for (int i = 0; i < 200; ++i) {
      SceneObject& o = world.createObject("Mesh");
      o.transform().setPosition(somewhere());
      o.transform().setLocalScale(Vec3{0.4f});
      o.addComponent<MeshFilter>().setMesh(&PrimitiveMeshes::shared(shapes[i % 3]));
      o.addComponent<MeshRenderer>().setSharedMaterial(lit[i % 4]);
    }
    Material& cone = material("Wisp/Transparent", {1, 1, 0.4f, 0.3f});
    Material& shadow = material("Wisp/BlobShadow", {0, 0, 0, 0.5f});
    // The two materials alternate, 25 quads each.
    for (int i = 0; i < 50; ++i) {
      SceneObject& o = world.createObject("Quad");
      o.transform().setPosition(somewhere());
      o.transform().setEulerAngles({90, 0, 0});
      o.addComponent<MeshFilter>().setMesh(&PrimitiveMeshes::shared(PrimitiveType::Quad));
      o.addComponent<MeshRenderer>().setSharedMaterial(i % 2 == 0 ? &cone : &shadow);
    }
    sprite.setTexture(&atlas);
    for (int i = 0; i < 30; ++i) {
      SceneObject& o = world.createObject("Sprite");
      o.transform().setPosition(somewhere());
      o.addComponent<SpriteRenderer>().setSprite(&sprite);
    }
    for (int i = 0; i < 10; ++i) {
      auto& line = world.createObject("Line").addComponent<LineRenderer>();
      std::vector<Vec3> points;
      for (int p = 0; p < 20; ++p) points.push_back(somewhere());
      line.setPositions(points);
    }
    // The last 10 of the 300 renderers: 200 meshes, 50 quads, 30 sprites, 10 lines and these.
    // Their 50 particles come from emit() alone, and the long lifetime and zero speed keep the
    // load the same from iteration to iteration.
    for (int i = 0; i < 10; ++i) {
      SceneObject& o = world.createObject("Sparks");
      o.transform().setPosition(somewhere());
      auto& system = o.addComponent<ParticleSystem>();
      system.main.playOnAwake = false;
      system.main.startLifetime = ParticleRange::constant(1000.0f);
      system.main.startSpeed = ParticleRange::constant(0.0f);
      system.main.startSize = ParticleRange::constant(0.2f);
      system.emit(50);
      o.addComponent<ParticleSystemRenderer>();
    }
  }
};

// The goal: submitting a frame of 300 renderers costs well under the 16.7 ms of a frame.
// The GPU's own work (software-rasterised here) is waited for outside the timing.
void BM_GlFrame_300Renderers(benchmark::State& state) {
  GlScene scene;
  if (!scene.open()) {
    state.SkipWithError(("no GL context: " + scene.problem).c_str());
    return;
  }
  RenderService& rendering = scene.world.service<RenderService>();
  for (auto _ : state) {
    // Calls the render service directly instead of world.frame(), so component updates are not
    // part of the figure.
    rendering.onRender();
    state.PauseTiming();
    // Blocks until the GPU is done, so one iteration's work does not pile up into the next one's
    // timing.
    glFinish();
    state.ResumeTiming();
  }
  // Read once after the loop; plain counters are reported as they stand, not divided by the
  // iterations.
  const GlFrameStatistics s = scene.gpu->statistics();
  state.counters["draws"] = static_cast<double>(s.drawCalls);
  state.counters["triangles"] = static_cast<double>(s.triangles);
  state.counters["uploads"] = static_cast<double>(s.textureUploads);
}
BENCHMARK(BM_GlFrame_300Renderers)->Unit(benchmark::kMicrosecond);

}  // namespace
