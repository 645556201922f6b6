// The autoplayer's planning: one plan from the ghost's start to the bed, on a level whose
// way needs timing (a gap in a wall row watched by a turning buster, then a patrol across
// the way), and on a level
// file of the game's when it is there. Each iteration starts from a fresh autoplayer, so
// it also counts reading the level and building the floor grid.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bot/Autoplayer.h"
#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "level/LevelFile.h"
#include "level/MainScene.h"

namespace {

std::string sourcePath(const std::string& relative) {
  const char* root = std::getenv("WISP_SOURCE_DIR");
  return std::string(root != nullptr ? root : WISP_SOURCE_DIR_DEFAULT) + "/" + relative;
}

LevelPlan timedLevel() {
  LevelPlan l;
  l.name = "Timed";
  l.floorSize = {10.0f, 16.0f};
  l.ghostStart = {0.0f, -6.0f};
  l.bed.position = {0.0f, 6.0f};
  l.bed.yaw = 180.0f;
  l.walls.push_back(WallPlan{{-3.0f, -2.0f}, {4.0f, 1.5f, 0.4f}, 0.0f});
  l.walls.push_back(WallPlan{{3.0f, -2.0f}, {4.0f, 1.5f, 0.4f}, 0.0f});
  BusterPlan sweeper;
  sweeper.position = {-3.5f, 0.5f};
  sweeper.facing = 90.0f;
  sweeper.turnEvery = 3.0f;
  sweeper.turnBy = 180.0f;
  sweeper.vision = {4.5f, 60.0f};
  BusterPlan across;
  across.patrols = true;
  across.spots = {{-4.0f, 2.5f}, {4.0f, 2.5f}};
  across.vision = {2.5f, 70.0f};
  l.busters = {sweeper, across};
  return l;
}

// The main scene with one level, run until the level is in play.
struct Game {
  engine::World world;
  engine::ScriptedInput input;
  engine::AssetStore assets;
  bool ok = false;

  explicit Game(const LevelPlan& level) {
    input.setScreenSize({1080.0f, 2340.0f});
    world.setInputBackend(&input);
    std::vector<engine::LoadProblem> problems;
    ok = MainScene::build(world, assets, sourcePath("data/scenes/main.json"), {{level, false}}, problems);
    for (int i = 0; i < 3 && ok; ++i) world.frame();
  }
};

void planOnce(benchmark::State& state, const LevelPlan& level) {
  Game game(level);
  if (!game.ok) {
    state.SkipWithError("the main scene did not build");
    return;
  }
  // The bot's finger goes to an input the world does not read: the world stays as it is.
  engine::ScriptedInput finger;
  finger.setScreenSize({1080.0f, 2340.0f});
  double planMillis = 0.0;
  int count = 0;
  for (auto _ : state) {
    Autoplayer bot(game.world, game.assets, finger);
    bot.beforeFrame();  // reads the level and presses
    bot.beforeFrame();  // plans
    benchmark::DoNotOptimize(bot.path().size());
    planMillis += bot.maxPlanMillis();
    ++count;
  }
  state.counters["plan_ms"] = count > 0 ? planMillis / count : 0.0;
}

void BM_PlanTimedLevel(benchmark::State& state) { planOnce(state, timedLevel()); }
BENCHMARK(BM_PlanTimedLevel)->Unit(benchmark::kMillisecond);

void BM_PlanLevelFile(benchmark::State& state) {
  LevelPlan level;
  std::vector<engine::LoadProblem> problems;
  if (!LevelFile::readFile(sourcePath("data/levels/08-zigzag.json"), level, problems)) {
    state.SkipWithError("no level file data/levels/08-zigzag.json");
    return;
  }
  planOnce(state, level);
}
BENCHMARK(BM_PlanLevelFile)->Unit(benchmark::kMillisecond);

}  // namespace
