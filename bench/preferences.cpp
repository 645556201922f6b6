// The preferences store: reads and writes in memory, and the save the frame loop does at the
// end of a frame that changed something (a store of 10 keys, flushed to disk twice: the file
// and its folder), against the save of a frame that changed nothing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/MemoryPreferences.h"

namespace {

const char* const kKeys[] = {"LevelIndex",  "LevelIndexPlayed", "TutorialAvailable", "audioON",   "vibrationON",
                             "CurrentThemeIndex", "BestScore", "CoinsCollected", "SkinIndex", "AdsRemoved"};

void fillTenKeys(engine::Preferences& prefs) {
  int value = 1;
  for (const char* key : kKeys) prefs.setInt(key, value++);
}

// A folder of its own for the file benchmarks, removed afterwards.
class BenchFolder {
public:
  BenchFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/wisp-prefs-bench-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  bool ok() const { return !path_.empty(); }
  std::string file() const { return path_ + "/preferences.json"; }

private:
  std::string path_;
};

void BM_GetInt(benchmark::State& state) {
  engine::MemoryPreferences prefs;
  fillTenKeys(prefs);
  for (auto _ : state) benchmark::DoNotOptimize(prefs.getInt("CurrentThemeIndex"));
}
BENCHMARK(BM_GetInt);

void BM_GetIntAbsent(benchmark::State& state) {
  engine::MemoryPreferences prefs;
  fillTenKeys(prefs);
  for (auto _ : state) benchmark::DoNotOptimize(prefs.getInt("NotThere", 7));
}
BENCHMARK(BM_GetIntAbsent);

void BM_SetIntChanged(benchmark::State& state) {
  engine::MemoryPreferences prefs;
  fillTenKeys(prefs);
  int value = 0;
  for (auto _ : state) prefs.setInt("LevelIndex", ++value);
  benchmark::DoNotOptimize(prefs.isDirty());
}
BENCHMARK(BM_SetIntChanged);

void BM_SetIntUnchanged(benchmark::State& state) {
  engine::MemoryPreferences prefs;
  fillTenKeys(prefs);
  for (auto _ : state) prefs.setInt("LevelIndex", 1);
  benchmark::DoNotOptimize(prefs.isDirty());
}
BENCHMARK(BM_SetIntUnchanged);

void BM_SaveTenKeys(benchmark::State& state) {
  BenchFolder folder;
  if (!folder.ok()) {
    state.SkipWithError("cannot create a temporary folder");
    return;
  }
  engine::FilePreferences prefs(folder.file());
  fillTenKeys(prefs);
  int value = 0;
  for (auto _ : state) {
    prefs.setInt("LevelIndex", ++value);
    if (!prefs.save()) {
      state.SkipWithError("save failed");
      break;
    }
  }
}
BENCHMARK(BM_SaveTenKeys)->Unit(benchmark::kMicrosecond);

// What the frame loop pays on a frame that changed nothing.
void BM_SaveClean(benchmark::State& state) {
  BenchFolder folder;
  engine::FilePreferences prefs(folder.file());
  fillTenKeys(prefs);
  prefs.save();
  for (auto _ : state) benchmark::DoNotOptimize(prefs.save());
}
BENCHMARK(BM_SaveClean);

// Startup: read, check and parse a 10-key file, compare it with its backup.
void BM_LoadTenKeys(benchmark::State& state) {
  BenchFolder folder;
  {
    engine::FilePreferences prefs(folder.file());
    fillTenKeys(prefs);
    if (!prefs.save()) {
      state.SkipWithError("save failed");
      return;
    }
  }
  engine::FilePreferences first(folder.file());  // makes the backup once
  for (auto _ : state) {
    engine::FilePreferences prefs(folder.file());
    benchmark::DoNotOptimize(prefs.getInt("LevelIndex"));
  }
}
BENCHMARK(BM_LoadTenKeys)->Unit(benchmark::kMicrosecond);

}  // namespace
