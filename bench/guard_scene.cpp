// The guard scene: N guards looking every 0.2 s among M static boxes while the player walks
// a circle, a stealth load larger than any level, so that the engine's own per-frame costs
// show. Reads the layouts from guard-scene/layouts in the shared benchmark data: the folder
// named by WISP_BENCH_DATA, or ../shared/bench beside the source tree.
//
// Reports per layout: ms a frame (mean and median over the measured frames, and the mean
// by this thread's CPU time, which leaves out time the machine gave to others), µs inside a
// check (every guard checking once, timed apart from the frame), and the counts of the
// measured frames; the sightings must equal the engine-free count, or the run fails.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "bench/guard/GuardScene.h"

namespace {

using Clock = std::chrono::steady_clock;

// This thread's CPU time: unlike the wall clock, it leaves out the time the machine gave
// to others.
double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string dataFolder() {
  if (const char* env = std::getenv("WISP_BENCH_DATA"); env != nullptr && *env != '\0') return env;
  const char* root = std::getenv("WISP_SOURCE_DIR");
  return std::string(root != nullptr ? root : WISP_SOURCE_DIR_DEFAULT) + "/../shared/bench";
}

struct Loaded {
  guard_scene::GuardLayout layout;
  guard_scene::Counts expected;
  std::string error;
};

// Each layout is read and counted without the engine once per run of the program.
const Loaded& layoutNamed(const std::string& name) {
  static std::map<std::string, Loaded> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  Loaded& l = cache[name];
  const std::filesystem::path path = std::filesystem::path(dataFolder()) / "guard-scene" / "layouts" / (name + ".json");
  if (!std::filesystem::exists(path)) {
    l.error = "guard-scene layout not found at " + path.string() + " (set WISP_BENCH_DATA to the folder holding guard-scene/)";
    return l;
  }
  if (guard_scene::loadLayout(path.string(), l.layout, l.error)) l.expected = guard_scene::countWithoutEngine(l.layout);
  return l;
}

void BM_GuardScene(benchmark::State& state, const std::string& name) {
  const Loaded& data = layoutNamed(name);
  if (!data.error.empty()) {
    state.SkipWithError(data.error.c_str());
    return;
  }
  QuietLog quiet;
  const guard_scene::GuardLayout& layout = data.layout;
  std::vector<double> frameSeconds;
  double checkSeconds = 0.0;
  double cpuSeconds = 0.0;
  long checksTimed = 0;
  guard_scene::Counts counts;
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<guard_scene::GuardScene>(layout);
    frameSeconds.clear();
    frameSeconds.reserve(static_cast<std::size_t>(layout.measuredFrames));
    state.ResumeTiming();
    double cpuBegin = 0.0;
    for (long f = 0; f < scene->framesToRun(); ++f) {
      if (f == layout.warmupFrames) cpuBegin = threadSeconds();
      const auto begin = Clock::now();
      scene->frame();
      const auto end = Clock::now();
      if (f >= layout.warmupFrames) frameSeconds.push_back(std::chrono::duration<double>(end - begin).count());
    }
    cpuSeconds = threadSeconds() - cpuBegin;
    state.PauseTiming();
    counts = scene->counts();
    if (counts != data.expected || scene->offBeatChecks() != 0) {
      state.SkipWithError(("counts differ from the engine-free count: sightings " + std::to_string(counts.sightings) +
                           " expected " + std::to_string(data.expected.sightings) + ", rays " +
                           std::to_string(counts.rays) + " expected " + std::to_string(data.expected.rays) +
                           ", checks off their beat " + std::to_string(scene->offBeatChecks()))
                              .c_str());
      return;
    }
    const auto begin = Clock::now();
    const int rounds = std::max<int>(1, static_cast<int>(20000 / std::max<std::size_t>(1, scene->guardCount())));
    for (int r = 0; r < rounds; ++r) scene->checkAll();
    checkSeconds += std::chrono::duration<double>(Clock::now() - begin).count();
    checksTimed += rounds * static_cast<long>(scene->guardCount());
    scene.reset();
    state.ResumeTiming();
  }
  std::vector<double> sorted = frameSeconds;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0.0;
  for (double s : frameSeconds) sum += s;
  const double n = static_cast<double>(std::max<std::size_t>(1, frameSeconds.size()));
  state.counters["frame_ms_mean"] = sum / n * 1e3;
  state.counters["frame_ms_median"] = sorted.empty() ? 0.0 : sorted[sorted.size() / 2] * 1e3;
  // The mean again, by CPU time: the steadier figure on a busy machine.
  state.counters["frame_cpu_ms_mean"] = cpuSeconds / n * 1e3;
  state.counters["check_us"] = checksTimed > 0 ? checkSeconds / static_cast<double>(checksTimed) * 1e6 : 0.0;
  state.counters["checks"] = static_cast<double>(counts.checks);
  state.counters["in_reach"] = static_cast<double>(counts.inReach);
  state.counters["rays"] = static_cast<double>(counts.rays);
  state.counters["sightings"] = static_cast<double>(counts.sightings);
  state.SetLabel(std::to_string(layout.guards.size()) + " guards, " + std::to_string(layout.boxes.size()) + " boxes");
}

const bool registered = [] {
  for (const char* name : {"layout-10-512-1", "layout-100-64-1", "layout-1000-512-1", "layout-10000-4096-1"})
    benchmark::RegisterBenchmark((std::string("BM_GuardScene/") + name).c_str(), BM_GuardScene, std::string(name))
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
