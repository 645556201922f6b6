// Rendering model costs: projecting points with a camera, and one frame of particles.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

namespace {

using engine::Vec3;

// Times three ways of projecting the same points to the screen, and the stepping of a fixed set of
// particles. Each projection benchmark builds its own Scene and writes into its screen buffer, so
// the results differ only by how the camera is asked. The particle benchmark uses a separate world
// without a camera.
struct Scene {
  engine::World world;
  engine::Camera* camera = nullptr;
  std::vector<Vec3> points;
  std::vector<Vec3> screen;

  Scene() {
    engine::SceneObject& o = world.createObject("Main Camera");
    o.transform().setPosition({0, 12, -9});
    o.transform().setEulerAngles({72, 0, 0});
    camera = &o.addComponent<engine::Camera>();
    engine::Random::seed(1);
    // The fixed seed gives every Scene the same points. The braces matter too: they fix the order
    // of the three draws from left to right, which function arguments would not.
    for (int i = 0; i < 1000; ++i)
      points.push_back({engine::Random::range(-5, 5), engine::Random::range(0, 2), engine::Random::range(-5, 5)});
    // Sized here because the loops assign by index, and so that they need not grow it while timed.
    screen.resize(points.size());
  }
};

// The goal: 1,000 points in at most 10 microseconds, the projection taken once per frame.
void BM_Project1000_Batch(benchmark::State& state) {
  Scene s;
  for (auto _ : state) {
    const engine::CameraProjection p = s.camera->projection();
    p.worldToScreen(s.points, s.screen);
    benchmark::DoNotOptimize(s.screen.data());
    // Together with the exposed pointer above, this makes the compiler treat the buffer as read,
    // so the writes cannot be dropped.
    benchmark::ClobberMemory();
  }
  // Must match the number of points in Scene: 8 microseconds an iteration would show as 125
  // million items a second.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Project1000_Batch);

void BM_Project1000_OneByOne(benchmark::State& state) {
  Scene s;
  for (auto _ : state) {
    const engine::CameraProjection p = s.camera->projection();
    for (std::size_t i = 0; i < s.points.size(); ++i) s.screen[i] = p.worldToScreen(s.points[i]);
    benchmark::DoNotOptimize(s.screen.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Project1000_OneByOne);

// Camera::worldToScreenPoint takes the camera's pose afresh for every point.
void BM_Project1000_CameraCallEach(benchmark::State& state) {
  Scene s;
  for (auto _ : state) {
    for (std::size_t i = 0; i < s.points.size(); ++i) s.screen[i] = s.camera->worldToScreenPoint(s.points[i]);
    benchmark::DoNotOptimize(s.screen.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Project1000_CameraCallEach);

void BM_Particles1000_OneFrame(benchmark::State& state) {
  engine::World world;
  auto& ps = world.createObject("Sparks").addComponent<engine::ParticleSystem>();
  ps.main.playOnAwake = false;
  // Long enough that no particle expires: at 1/60 s a step, 1e9 s is 60 billion steps, so the load
  // stays the same throughout.
  ps.main.startLifetime = engine::ParticleRange::constant(1e9f);
  ps.main.gravityModifier = 1.0f;
  world.frame();
  ps.emit(1000);
  for (auto _ : state) {
    // Called directly rather than through world.frame(), so the rest of the frame is not measured.
    ps.simulate(1.0f / 60.0f);
    benchmark::DoNotOptimize(ps.particles().data());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Particles1000_OneFrame);

}  // namespace
