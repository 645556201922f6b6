// Costs of the engine core's hot paths: per-frame callbacks, event raises, routine
// resumes and cloning.
#include <benchmark/benchmark.h>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "shared/Signal.h"

namespace {

using engine::Component;
using engine::Ref;
using engine::SceneObject;
using engine::TypeBuilder;
using engine::World;

// The component the benchmarks share. Its callbacks do nothing but add one to a counter, so what
// is timed is mostly the engine's cost of reaching them.
class Spinner final : public Component {
  ENGINE_COMPONENT(Spinner, Component)

public:
  int ticks = 0;
  float speed = 1.0f;
  Ref<SceneObject> partner;
  void onFrame() override { ++ticks; }
  void Poke() { ++ticks; }
  // Never finishes: each resume adds one tick and waits again, so the number of live routines
  // stays constant while timing.
  engine::Routine forever() {
    for (;;) {
      co_await engine::wait::nextFrame();
      ++ticks;
    }
  }
  static void describe(TypeBuilder<Spinner>& t) {
    t.field("ticks", &Spinner::ticks).field("speed", &Spinner::speed).field("partner", &Spinner::partner);
  }
};

// Seconds per item, shown by the benchmark library as a time per call.
benchmark::Counter perItem(double items) {
  // The library multiplies items by iterations, divides by the time and inverts: 10000 items in
  // iterations of 1 ms show as 100 ns each.
  return benchmark::Counter(items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FrameCallbacks(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  World world;
  for (int i = 0; i < n; ++i) world.createObject("S").addComponent<Spinner>();
  // One frame runs before timing, so work done only on a first frame is not counted.
  world.frame();
  for (auto _ : state) world.frame();
  state.counters["per_call"] = perItem(n);
}
BENCHMARK(BM_FrameCallbacks)->Arg(10000);

void BM_RaiseWith8Listeners(benchmark::State& state) {
  World world;
  engine::AssetStore assets;
  Signal& signal = assets.create<Signal>("onLevelLoaded");
  for (int i = 0; i < 8; ++i) {
    auto& s = world.createObject("L").addComponent<Spinner>();
    signal.bind(s, &Spinner::Poke);
  }
  world.frame();
  // One iteration is one raise reaching all eight listeners, so the time shown is not per
  // listener.
  for (auto _ : state) signal.raise();
}
BENCHMARK(BM_RaiseWith8Listeners);

void BM_RoutineResume(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  World world;
  std::vector<Spinner*> hosts;
  // The routines are dealt out by i % 100, so 10000 of them put 100 on each host, and the hosts'
  // own callbacks add about one call per hundred resumes.
  for (int i = 0; i < 100; ++i) hosts.push_back(&world.createObject("R").addComponent<Spinner>());
  world.frame();
  // The hosts have no per-frame work of their own worth counting next to the routines.
  for (int i = 0; i < n; ++i) hosts[static_cast<std::size_t>(i % 100)]->startRoutine(hosts[static_cast<std::size_t>(i % 100)]->forever());
  world.frame();
  for (auto _ : state) world.frame();
  state.counters["per_resume"] = perItem(n);
}
BENCHMARK(BM_RoutineResume)->Arg(10000);

void BM_CloneTemplate60(benchmark::State& state) {
  World world;
  SceneObject& root = world.createTemplate("Level");
  std::vector<SceneObject*> all{&root};
  for (int i = 1; i < 60; ++i) {
    SceneObject& o = world.createTemplate("Part");
    // Integer division gives each object up to three children: parts 1 to 3 hang under the root, 4
    // to 6 under part 1.
    o.transform().setParent(&all[static_cast<std::size_t>((i - 1) / 3)]->transform());
    auto& s = o.addComponent<Spinner>();
    // The partner is an object made earlier in the same tree, part 59 pointing at part 29, so the
    // template being cloned is full of internal references.
    s.partner = Ref<SceneObject>(*all[static_cast<std::size_t>(i / 2)]);
    all.push_back(&o);
  }
  world.frame();
  for (auto _ : state) {
    SceneObject& clone = world.instantiate(root);
    benchmark::DoNotOptimize(&clone);
    // Destroying the clone and running a frame happen off the clock, which leaves instantiate as
    // the work measured.
    state.PauseTiming();
    world.destroy(clone);
    world.frame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CloneTemplate60)->Unit(benchmark::kMicrosecond);

}  // namespace
