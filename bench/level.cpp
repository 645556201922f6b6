// One frame of a level in play, headless on the fixed-step clock: the main scene with a
// level of 20 busters, the ghost steered by a held finger.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "QuietLog.h"
#include "level/MainScene.h"

namespace {

// Turns a hand-made plan into a scene and times World::frame on it. crowdedLevel lays out the
// plan; the benchmark hands it to MainScene::build, lets a few frames pass, then presses and moves
// the finger before timing starts. The finger is not lifted, so the steering input lasts through
// the timed loop.
LevelPlan crowdedLevel(int busters) {
  LevelPlan l;
  l.name = "Crowded";
  l.floorSize = {20.0f, 30.0f};
  l.ghostStart = {0.0f, -14.0f};
  l.bed.position = {0.0f, 14.0f};
  for (int i = 0; i < 4; ++i) l.walls.push_back(WallPlan{{-6.0f + 4.0f * static_cast<float>(i), 0.0f}, {1.5f, 1.5f, 0.4f}, 0.0f});
  for (int i = 0; i < busters; ++i) {
    BusterPlan b;
    const float x = -8.0f + 4.0f * static_cast<float>(i % 5);
    // Five busters to a row: i / 5 divides as integers before the cast, so buster 7 gets x = 0 and
    // z = -5.
    const float z = -10.0f + 5.0f * static_cast<float>(i / 5);
    if (i % 2 == 0) {
      b.patrols = true;
      b.spots = {{x, z}, {x + 3.0f, z}, {x + 3.0f, z + 2.0f}};
    } else {
      b.position = {x, z};
      b.turnEvery = 1.0f;
      b.turnBy = 90.0f;
    }
    b.vision = {3.0f, 60.0f};
    l.busters.push_back(b);
  }
  return l;
}

void BM_FrameOfALevelWith20Busters(benchmark::State& state) {
  QuietLog quiet;
  engine::World world;
  engine::ScriptedInput input;
  world.setInputBackend(&input);
  engine::AssetStore assets;
  std::vector<engine::LoadProblem> problems;
  const char* root = std::getenv("WISP_SOURCE_DIR");
  // The null test is needed because a std::string must not be built from a null pointer.
  const std::string scene = std::string(root != nullptr ? root : WISP_SOURCE_DIR_DEFAULT) + "/data/scenes/main.json";
  if (!MainScene::build(world, assets, scene, {{crowdedLevel(20), false}}, problems)) {
    // front() on an empty vector is undefined, so the list is tested first.
    state.SkipWithError(problems.empty() ? "cannot build" : problems.front().text().c_str());
    return;
  }
  world.frames(3);
  input.press({540.0f, 400.0f});
  world.frame();
  input.move({700.0f, 400.0f});
  world.frames(2);
  for (auto _ : state) world.frame();
}
BENCHMARK(BM_FrameOfALevelWith20Busters)->Unit(benchmark::kMicrosecond);

}  // namespace
