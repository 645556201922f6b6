// Per-frame cost of the animation phase: advancing tweens of each kind, and animators.
// Each iteration is one frame's advance of every tween (or animator); the goal for 1,000
// tweens is at most 30 us a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/Animators.h"
#include "engine/binding/AssetStore.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Ease;
using engine::SceneObject;
using engine::Tweens;
using engine::Vec3;
using engine::World;

// Long enough that no tween ends while it is measured.
constexpr float kForever = 1.0e7f;

enum class Kind { Float, Rotate, LookAt, Shake, Mixed };

struct Scene {
  World world;
  Tweens& tweens = world.service<Tweens>();
  std::vector<float> values;

  Scene(int count, Kind kind) : values(static_cast<std::size_t>(count), 0.0f) {
    for (int i = 0; i < count; ++i) {
      SceneObject& o = world.createObject("T");
      o.transform().setPosition({static_cast<float>(i), 0.0f, 0.0f});
      const Kind k = kind == Kind::Mixed ? static_cast<Kind>(i % 4) : kind;
      float* v = &values[static_cast<std::size_t>(i)];
      switch (k) {
        case Kind::Float:
          tweens.floatTo(o.transform(), [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, kForever).setEase(Ease::OutQuad);
          break;
        case Kind::Rotate: tweens.rotateTo(o.transform(), {0.0f, 170.0f, 0.0f}, kForever); break;
        case Kind::LookAt: tweens.lookAt(o.transform(), {0.0f, 0.0f, 10.0f}, kForever); break;
        case Kind::Shake:
          // Without vibrato a shake has one offset, so that it can last for ever here; the
          // cost of a step does not depend on the number of offsets.
          tweens.shakePosition(o.transform(), kForever, {0.3f, 0.3f, 0.3f}, 0, 90.0f).setEase(Ease::Linear);
          break;
        case Kind::Mixed: break;
      }
    }
    world.frame();
  }
};

void advance(benchmark::State& state, Kind kind) {
  Scene scene(static_cast<int>(state.range(0)), kind);
  for (auto _ : state) scene.tweens.onAnimate();
  benchmark::DoNotOptimize(scene.values.data());
  state.counters["tweens"] = static_cast<double>(scene.tweens.activeCount());
}

void BM_AdvanceFloatTweens(benchmark::State& state) { advance(state, Kind::Float); }
void BM_AdvanceRotateTweens(benchmark::State& state) { advance(state, Kind::Rotate); }
void BM_AdvanceLookAtTweens(benchmark::State& state) { advance(state, Kind::LookAt); }
void BM_AdvanceShakeTweens(benchmark::State& state) { advance(state, Kind::Shake); }
void BM_AdvanceMixedTweens(benchmark::State& state) { advance(state, Kind::Mixed); }
BENCHMARK(BM_AdvanceFloatTweens)->Arg(1000);
BENCHMARK(BM_AdvanceRotateTweens)->Arg(1000);
BENCHMARK(BM_AdvanceLookAtTweens)->Arg(1000);
BENCHMARK(BM_AdvanceShakeTweens)->Arg(1000);
BENCHMARK(BM_AdvanceMixedTweens)->Arg(1000);

// Making and finishing tweens: 1,000 short tweens made, run to their end and swept.
void BM_TweenChurn(benchmark::State& state) {
  World world;
  Tweens& tweens = world.service<Tweens>();
  std::vector<SceneObject*> objects;
  for (int i = 0; i < 1000; ++i) objects.push_back(&world.createObject("T"));
  world.frame();
  for (auto _ : state) {
    for (SceneObject* o : objects) tweens.rotateTo(o->transform(), {0.0f, 90.0f, 0.0f}, 0.0f);
    tweens.onAnimate();
  }
}
BENCHMARK(BM_TweenChurn);

void BM_AdvanceAnimators(benchmark::State& state) {
  World world;
  engine::AssetStore assets;
  auto& controller = assets.create<engine::AnimationController>("Buster");
  controller.addTrigger("walk").addTrigger("shoot").addFloat("speed");
  controller.addState("idle");
  controller.addState("walk", 0.8f);
  controller.addState("shoot", 0.5f, false);
  controller.addTransitionFromAnyState("walk").when("walk");
  controller.addTransitionFromAnyState("shoot").when("shoot");
  controller.addTransition("shoot", "idle").atExitTime();
  controller.addTransition("walk", "idle").when("speed", engine::ConditionMode::Less, 0.1f);
  for (int i = 0; i < state.range(0); ++i)
    world.createObject("A").addComponent<engine::Animator>().setController(&controller);
  world.frame();
  auto& animators = world.service<engine::Animators>();
  for (auto _ : state) animators.onAnimate();
}
BENCHMARK(BM_AdvanceAnimators)->Arg(1000);

}  // namespace
