// The level editor checks the level on every change (app/LevelEditorQueries.h): one check of
// a level of 256 walls (the most a level may have) from its text, whole and in its parts
// (reading the text alone, a file whose shape is wrong being read and not placed).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

#include "app/LevelEditorQueries.h"

namespace {

// Thin posts 0.875 x 1 apart on a floor of 14 x 16, the ghost at the bottom left, the bed at
// the top, a buster in the middle.
std::string postsLevel() {
  std::string walls;
  for (int i = 0; i < 16; ++i)
    for (int j = 0; j < 16; ++j) {
      if (!walls.empty()) walls += ",\n";
      walls += "{ \"center\": [" + std::to_string(-6.5625 + 0.875 * i) + ", " + std::to_string(-7.5 + j) +
               "], \"size\": [0.1, 1.5, 0.1] }";
    }
  return "{ \"name\": \"Posts\", \"floor\": [14, 16], \"ghost\": { \"start\": [-6.125, -7] }, "
         "\"bed\": { \"position\": [0, 6] }, \"walls\": [\n" + walls + "\n], "
         "\"busters\": [ { \"stand\": [0, 0], \"facing\": 90, \"vision\": { \"radius\": 2, \"angle\": 60 } } ] }";
}

void BM_CheckOfA256WallLevel(benchmark::State& state) {
  const std::string text = postsLevel();
  if (!LevelEditorQueries::check(text, "posts.json")["problems"].empty()) {
    state.SkipWithError("the level has problems");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(LevelEditorQueries::check(text, "posts.json"));
}
BENCHMARK(BM_CheckOfA256WallLevel)->Unit(benchmark::kMillisecond);

// The same text with the ghost's key misspelt: read, and its placement not judged.
void BM_ReadingOfA256WallLevel(benchmark::State& state) {
  std::string text = postsLevel();
  text.replace(text.find("\"ghost\""), 7, "\"ghosts\"");
  for (auto _ : state) benchmark::DoNotOptimize(LevelEditorQueries::check(text, "posts.json"));
}
BENCHMARK(BM_ReadingOfA256WallLevel)->Unit(benchmark::kMillisecond);

}  // namespace
