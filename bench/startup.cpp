// The work between the program's start and its first frame, phase by phase: reading the
// levels and the scene, and the whole start with a first (headless) frame; and what is left
// for later, painting the interface's pictures and making the sounds, all of it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "QuietLog.h"
#include "app/GameData.h"
#include "app/GameSounds.h"
#include "app/HeadlessGame.h"
#include "engine/audio/AudioClip.h"
#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "level/MainScene.h"
#include "looks/InterfaceArt.h"

namespace {

// Found as the program finds it.
const GameData& shippedData() {
  static const GameData data = GameData::locate("");
  return data;
}

std::vector<LevelEntry> shippedLevels() {
  std::vector<LevelEntry> levels;
  std::vector<engine::LoadProblem> problems;
  shippedData().readLevels(levels, problems);
  return levels;
}

void BM_ReadLevels(benchmark::State& state) {
  QuietLog log;
  for (auto _ : state) benchmark::DoNotOptimize(shippedLevels().size());
}
BENCHMARK(BM_ReadLevels)->Unit(benchmark::kMillisecond);

void BM_BuildMainScene(benchmark::State& state) {
  QuietLog log;
  const std::vector<LevelEntry> levels = shippedLevels();
  for (auto _ : state) {
    engine::World world;
    engine::AssetStore assets;
    std::vector<engine::LoadProblem> problems;
    if (!MainScene::build(world, assets, shippedData().sceneFile, levels, problems)) {
      state.SkipWithError("the shipped scene does not load");
      return;
    }
  }
}
BENCHMARK(BM_BuildMainScene)->Unit(benchmark::kMillisecond);

// Painting and sounds need the scene's assets to attach to.
struct LoadedScene {
  engine::World world;
  engine::AssetStore assets;
  bool ok = false;
  LoadedScene() {
    std::vector<engine::LoadProblem> problems;
    ok = MainScene::build(world, assets, shippedData().sceneFile, shippedLevels(), problems);
  }
};

// The art and the sounds are made when first used; these make all of them, as a game that
// showed every picture and played every sound would in the end.
void BM_PaintAllInterfaceArt(benchmark::State& state) {
  QuietLog log;
  LoadedScene scene;
  if (!scene.ok) return state.SkipWithError("the shipped scene does not load");
  std::size_t bytes = 0;
  for (auto _ : state) {
    paintInterfaceArt(scene.assets);
    for (engine::Asset* asset : scene.assets.all())
      if (auto* texture = dynamic_cast<engine::Texture*>(asset)) bytes += texture->pixels().size();
  }
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PaintAllInterfaceArt)->Unit(benchmark::kMillisecond);

void BM_MakeAllGameSoundsAttached(benchmark::State& state) {
  QuietLog log;
  LoadedScene scene;
  if (!scene.ok) return state.SkipWithError("the shipped scene does not load");
  for (auto _ : state) {
    GameSounds::attach(scene.assets);
    for (std::string_view name : GameSounds::kNames)
      if (auto* clip = scene.assets.find<engine::AudioClip>(name)) benchmark::DoNotOptimize(clip->samples().data());
  }
}
BENCHMARK(BM_MakeAllGameSoundsAttached)->Unit(benchmark::kMillisecond);

void BM_StartAndFirstFrame(benchmark::State& state) {
  QuietLog log;
  const std::vector<LevelEntry> levels = shippedLevels();
  for (auto _ : state) {
    HeadlessGame game{HeadlessOptions{}, true};
    if (game.start(levels, shippedData().sceneFile, stderr) != HeadlessGame::StartResult::Started) {
      state.SkipWithError("the game does not start");
      return;
    }
    game.runFrame();
  }
}
BENCHMARK(BM_StartAndFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
