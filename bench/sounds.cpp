// Making the game's seven sounds, as the game does at start (one clip synthesiser per sound,
// written into its clip), and each sound alone. The goal for all seven: well under 50 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/binding/AssetStore.h"
#include "app/GameSounds.h"

namespace {

void BM_MakeAllGameSounds(benchmark::State& state) {
  engine::AssetStore assets;
  std::vector<engine::AudioClip*> clips;
  for (std::string_view name : GameSounds::kNames) clips.push_back(&assets.create<engine::AudioClip>(std::string(name)));
  std::size_t frames = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < clips.size(); ++i) {
      GameSounds::make(GameSounds::kNames[i], *clips[i]);
      frames += clips[i]->frameCount();
    }
  }
  state.counters["samples"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MakeAllGameSounds)->Unit(benchmark::kMillisecond);

void BM_MakeOneGameSound(benchmark::State& state) {
  const std::string_view name = GameSounds::kNames[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(std::string(name));
  engine::AssetStore assets;
  auto& clip = assets.create<engine::AudioClip>(std::string(name));
  for (auto _ : state) {
    GameSounds::make(name, clip);
    benchmark::DoNotOptimize(clip.samples().data());
  }
}
BENCHMARK(BM_MakeOneGameSound)->DenseRange(0, static_cast<int>(GameSounds::kNames.size()) - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
