// The level editor checks the level on every change (app/LevelEditorQueries.h): one check of
// a level of 256 walls (the most a level may have) from its text, whole and in its parts
// (reading the text alone, a file whose shape is wrong being read and not placed), on a floor
// of the shipped levels' size and on the largest.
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

// Posts 2.5 apart on the largest floor the walk check's grid keeps at its finest (40 x 40
// at 0.1): what grows with the floor's area shows here.
std::string crowdedLevel() {
  std::string walls;
  for (int i = 0; i < 16; ++i)
    for (int j = 0; j < 16; ++j) {
      if (!walls.empty()) walls += ",\n";
      walls += "{ \"center\": [" + std::to_string(-18.75 + 2.5 * i) + ", " + std::to_string(-18.75 + 2.5 * j) +
               "], \"size\": [0.5, 1.5, 0.5] }";
    }
  return "{ \"name\": \"Crowded\", \"floor\": [40, 40], \"ghost\": { \"start\": [-17.5, -17.5] }, "
         "\"bed\": { \"position\": [17.5, 17.5] }, \"walls\": [\n" + walls + "\n], "
         "\"busters\": [ { \"stand\": [0, 0], \"facing\": 90, \"vision\": { \"radius\": 2, \"angle\": 60 } } ] }";
}

void checkEachTime(benchmark::State& state, const std::string& text) {
  if (!LevelEditorQueries::check(text, "level.json")["problems"].empty()) {
    state.SkipWithError("the level has problems");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(LevelEditorQueries::check(text, "level.json"));
}

void BM_CheckOfA256WallLevel(benchmark::State& state) { checkEachTime(state, postsLevel()); }
BENCHMARK(BM_CheckOfA256WallLevel)->Unit(benchmark::kMillisecond);

void BM_CheckOfA256WallLevelOnTheLargestFloor(benchmark::State& state) { checkEachTime(state, crowdedLevel()); }
BENCHMARK(BM_CheckOfA256WallLevelOnTheLargestFloor)->Unit(benchmark::kMillisecond);

// The same text with the ghost's key misspelt: read, and its placement not judged.
void BM_ReadingOfA256WallLevel(benchmark::State& state) {
  std::string text = postsLevel();
  text.replace(text.find("\"ghost\""), 7, "\"ghosts\"");
  for (auto _ : state) benchmark::DoNotOptimize(LevelEditorQueries::check(text, "posts.json"));
}
BENCHMARK(BM_ReadingOfA256WallLevel)->Unit(benchmark::kMillisecond);

}  // namespace
