// The toolkit's figures: scattering 10,000 points (a 100 x 100 region at radius 0.7, goal at
// most 5 ms) and one frame of the trajectory preview with 30 dots (goal at most 5 us).
#include <benchmark/benchmark.h>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "util/PoissonDiscSampling.h"
#include "util/Trajectory.h"

namespace {

void PoissonDisc100x100Radius07(benchmark::State& state) {
  std::size_t points = 0;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    // Seeds run 1, 2, 3 and so on, so the time is averaged over different scatterings, yet the
    // same iteration number starts from the same seed in every run.
    engine::Random::seed(seed++);
    const auto set = PoissonDiscSampling::GeneratePoints(0.7f, {100.0f, 100.0f});
    points = set.size();
    benchmark::DoNotOptimize(set.data());
  }
  // This is the size of the last set only, not an average over the iterations.
  state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(PoissonDisc100x100Radius07)->Unit(benchmark::kMillisecond);

void TrajectoryFrame30Dots(benchmark::State& state) {
  engine::World world;
  engine::AssetStore assets;
  engine::SceneObject& holder = world.createObject("Hand");
  engine::SceneObject& arc = world.createObject("Arc", &holder.transform());
  arc.addComponent<engine::LineRenderer>().setUseWorldSpace(false);
  Trajectory& trajectory = arc.addComponent<Trajectory>();
  engine::SceneObject& dot = world.createTemplate("Dot");
  dot.addComponent<engine::MeshRenderer>();
  auto& delta = assets.create<SharedFloat>("delta");
  auto& floor = assets.create<SharedFloat>("floor");
  auto& radius = assets.create<SharedFloat>("radius");
  delta.set(0.03f);
  floor.set(0.2f);
  radius.set(0.1f);
  trajectory.deltaTransparencyTrajectory = delta;
  trajectory.maxTransparencyTrajectory = floor;
  trajectory.dotRadiusTrajectory = radius;
  trajectory.dotPrefab = dot;
  trajectory.resolution = 29;  // 30 points, 30 dots
  trajectory.isTrajectoryVisible = true;
  world.frame();  // the pool is filled in the first frame
  float angle = 30.0f;
  for (auto _ : state) {
    trajectory.angle = angle;
    // Sweeps from 30 to just past 60 degrees in steps of 0.1, then starts over, so each frame gets
    // a different angle from the one before and no result can simply be reused.
    angle = angle > 60.0f ? 30.0f : angle + 0.1f;
    // Called directly rather than through world.frame(), so that only the preview's own work is
    // timed and not the rest of the frame.
    trajectory.onFrame();
  }
}
BENCHMARK(TrajectoryFrame30Dots)->Unit(benchmark::kMicrosecond);

}  // namespace
