// The shipped levels in play: the work of a level switch, and one frame of the largest
// level with the ghost steered by a held finger.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "QuietLog.h"
#include "engine/prefs/Preferences.h"
#include "level/LevelList.h"
#include "level/LevelManagerDebugger.h"
#include "level/MainScene.h"
#include "shared/Signal.h"

namespace {

// Loads the level list and the main scene into a Game, whose counter goes up each time the
// onLevelLoaded signal is raised. The switch benchmark asks the debugger for the next level and
// runs frames until that counter moves. The frame benchmark picks a level by weight, forces it
// before the first frame, and then times single frames.
std::string dataPath(const std::string& relative) {
  const char* root = std::getenv("WISP_SOURCE_DIR");
  return std::string(root != nullptr ? root : WISP_SOURCE_DIR_DEFAULT) + "/data/" + relative;
}

struct Game {
  QuietLog quiet;
  engine::World world;
  engine::ScriptedInput input;
  engine::AssetStore assets;
  std::vector<LevelEntry> levels;
  int loaded = 0;
  bool ok = false;

  Game() {
    world.setInputBackend(&input);
    std::vector<engine::LoadProblem> problems;
    // The scene is built only if the levels were read. The signal and the LevelManager are looked
    // up only after both succeed.
    ok = LevelList::load(dataPath("levels"), levels, problems) &&
         MainScene::build(world, assets, dataPath("scenes/main.json"), levels, problems);
    // The callback holds this, so a Game must stay where it was constructed.
    if (ok) assets.find<Signal>("onLevelLoaded")->bind(*world.findObject("LevelManager"), [this] { ++loaded; });
  }
  // Neither lookup is checked for null, so callers test ok first.
  LevelManagerDebugger& debugger() { return *world.findObject("LevelManager")->getComponent<LevelManagerDebugger>(); }
};

void BM_LevelSwitch(benchmark::State& state) {
  Game g;
  if (!g.ok) {
    state.SkipWithError("the shipped data does not load");
    return;
  }
  g.world.frames(3);
  long frames = 0;
  long switches = 0;
  for (auto _ : state) {
    // Read before the raise, so that a load finishing inside the call itself still ends the wait,
    // with no frames counted.
    const int before = g.loaded;
    g.debugger().NextLevelRaise();  // the old level goes, the next one comes
    while (g.loaded == before) {
      g.world.frame();
      ++frames;
    }
    ++switches;
  }
  state.counters["frames_per_switch"] = static_cast<double>(frames) / static_cast<double>(switches);
}
BENCHMARK(BM_LevelSwitch)->Unit(benchmark::kMicrosecond);

void BM_FrameOfTheLargestLevel(benchmark::State& state) {
  Game g;
  if (!g.ok) {
    state.SkipWithError("the shipped data does not load");
    return;
  }
  std::size_t largest = 0;
  for (std::size_t i = 0; i < g.levels.size(); ++i) {
    const auto& a = g.levels[i].plan;
    const auto& b = g.levels[largest].plan;
    // A buster weighs as much as four walls: 5 busters and 10 walls (30) beat 3 busters and 15
    // walls (27). On a tie the earlier level stays.
    if (a.busters.size() * 4 + a.walls.size() > b.busters.size() * 4 + b.walls.size()) largest = i;
  }
  state.SetLabel(g.levels[largest].plan.name);
  auto& debugger = g.debugger();
  debugger.forceLevel = true;
  debugger.forceLevelIndex = static_cast<int>(largest);
  g.world.preferences().setInt("LevelIndex", static_cast<int>(largest));
  g.world.frames(3);
  g.input.press({540.0f, 585.0f});
  g.world.frame();
  g.input.move({560.0f, 605.0f});
  long frames = 0;
  for (auto _ : state) {
    g.world.frame();
    if (++frames % 600 == 0) {
      // Start the level again now and then, so that the measure stays on a level in play.
      state.PauseTiming();
      debugger.ReloadLevelRaise();
      // These frames run with the timer stopped and are not added to the count, so reloads come
      // after 600, 1200 and so on timed frames.
      g.world.frames(4);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_FrameOfTheLargestLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
