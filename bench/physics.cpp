// Physics queries and steps at the sizes of a level: a few hundred resting colliders,
// tens of bodies.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/ShapeContact.h"

namespace {

using namespace engine;

// Counts the trigger contacts it is told about, so that the step's delivery does work.
class ContactCounter final : public Component {
  ENGINE_COMPONENT(ContactCounter, Component)

public:
  int contacts = 0;
  void onTriggerContact(Collider&) override { ++contacts; }
};

struct Level {
  World world;
  Physics& physics = world.service<Physics>();
  std::mt19937 rng{2024};
  std::vector<RigidBody*> bodies;

  float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }

  // Boxes on a 64 x 32 floor plan, 2 units apart, of mixed sizes, one in four turned, on
  // layers 0 to layers - 1.
  void boxes(int count, int triggers = 0, int layers = 8) {
    for (int i = 0; i < count; ++i) {
      SceneObject& o = world.createObject("Box");
      o.setLayer(i % layers);
      o.transform().setPosition({static_cast<float>(i % 32) * 2.0f, uniform(-0.5f, 0.5f), static_cast<float>(i / 32) * 2.0f});
      if (i % 4 == 0) o.transform().setEulerAngles({0, uniform(0, 90), 0});
      auto& b = o.addComponent<BoxCollider>();
      b.size = {uniform(0.5f, 1.5f), uniform(0.5f, 2.0f), uniform(0.5f, 1.5f)};
      if (i < triggers) {
        b.isTrigger = true;
        o.addComponent<ContactCounter>();
      }
    }
  }
  void movingBodies(int count) {
    for (int i = 0; i < count; ++i) {
      SceneObject& o = world.createObject("Body");
      o.setLayer(6);
      o.transform().setPosition({uniform(0, 62), 0, uniform(0, 30)});
      if (i % 2 == 0) o.addComponent<SphereCollider>().radius = 0.4f;
      else o.addComponent<CapsuleCollider>().radius = 0.3f;
      auto& body = o.addComponent<RigidBody>();
      body.velocity = {uniform(-3, 3), 0, uniform(-3, 3)};
      bodies.push_back(&body);
    }
  }
  // Runs frames until the colliders that keep still are at rest in the tree.
  void settle() { world.frames(120); }

  std::vector<Vec3> points(int count) {
    std::vector<Vec3> out;
    for (int i = 0; i < count; ++i) out.push_back({uniform(0, 62), uniform(-0.5f, 0.5f), uniform(0, 30)});
    return out;
  }
  std::vector<Vec3> directions(int count) {
    std::vector<Vec3> out;
    for (int i = 0; i < count; ++i) {
      const float a = uniform(0, 6.2831855f);
      out.push_back({std::cos(a), uniform(-0.1f, 0.1f), std::sin(a)});
    }
    return out;
  }
};

// A sphere of radius range(0) on all layers among 512 resting boxes: radius 1 finds about
// one box, 2 about two, 5 about twenty-three.
void BM_OverlapSphereAmong512Boxes(benchmark::State& state) {
  Level level;
  level.boxes(512);
  level.settle();
  const std::vector<Vec3> centers = level.points(256);
  const auto radius = static_cast<float>(state.range(0));
  std::vector<Collider*> found;
  std::size_t i = 0;
  std::size_t total = 0;
  for (auto _ : state) {
    total += level.physics.overlapSphere(centers[i++ & 255U], radius, LayerMask::all(), found);
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["found"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kAvgIterations);
  state.counters["resting"] = static_cast<double>(level.physics.restingCount());
}
BENCHMARK(BM_OverlapSphereAmong512Boxes)->Arg(1)->Arg(2)->Arg(5);

// The same through the call that returns a new list each time.
void BM_OverlapSphereAmong512BoxesNewList(benchmark::State& state) {
  Level level;
  level.boxes(512);
  level.settle();
  const std::vector<Vec3> centers = level.points(256);
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(level.physics.overlapSphere(centers[i++ & 255U], 2.0f));
}
BENCHMARK(BM_OverlapSphereAmong512BoxesNewList);

// A buster's look-around as the game asks it: radius 5 on the ghost's layer only, among
// 512 resting boxes on other layers and one ghost with a body walking about.
void BM_VisionSphereAmong512Boxes(benchmark::State& state) {
  Level level;
  level.boxes(512, 0, 6);
  level.movingBodies(1);
  level.settle();
  const std::vector<Vec3> centers = level.points(256);
  std::vector<Collider*> found;
  std::size_t i = 0;
  for (auto _ : state) {
    level.physics.overlapSphere(centers[i++ & 255U], 5.0f, LayerMask::of(6), found);
    benchmark::DoNotOptimize(found.data());
  }
}
BENCHMARK(BM_VisionSphereAmong512Boxes);

// For scale: the exact sphere test against all 512 boxes one by one, with no broad phase.
void BM_SphereTestOfAll512BoxesForComparison(benchmark::State& state) {
  Level level;
  level.boxes(512);
  level.settle();
  std::vector<WorldShape> shapes;
  for (Collider* c : level.physics.overlapSphere({31, 0, 15}, 100.0f)) shapes.push_back(c->worldShape());
  const std::vector<Vec3> centers = level.points(256);
  std::size_t i = 0;
  for (auto _ : state) {
    const Vec3 c = centers[i++ & 255U];
    int found = 0;
    for (const WorldShape& s : shapes) found += contact::withSphere(s, c, 2.0f) ? 1 : 0;
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_SphereTestOfAll512BoxesForComparison);

// A line-of-sight ray of length 10 among 512 resting boxes, with the first hit.
void BM_RaycastAmong512Boxes(benchmark::State& state) {
  Level level;
  level.boxes(512);
  level.settle();
  const std::vector<Vec3> origins = level.points(256);
  const std::vector<Vec3> dirs = level.directions(256);
  RaycastHit hit;
  std::size_t i = 0;
  std::size_t hits = 0;
  for (auto _ : state) {
    const std::size_t k = i++ & 255U;
    hits += level.physics.raycast(origins[k], dirs[k], hit, 10.0f) ? 1U : 0U;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RaycastAmong512Boxes);

// The same question as the vision asks it: is anything in the way?
void BM_RaycastAnyHitAmong512Boxes(benchmark::State& state) {
  Level level;
  level.boxes(512);
  level.settle();
  const std::vector<Vec3> origins = level.points(256);
  const std::vector<Vec3> dirs = level.directions(256);
  std::size_t i = 0;
  for (auto _ : state) {
    const std::size_t k = i++ & 255U;
    benchmark::DoNotOptimize(level.physics.raycast(origins[k], dirs[k], 10.0f));
  }
}
BENCHMARK(BM_RaycastAnyHitAmong512Boxes);

// One physics step: 50 moving bodies among 500 resting colliders (20 of them triggers):
// movement, push-out and trigger contacts.
void BM_PhysicsStep50Bodies500Colliders(benchmark::State& state) {
  Level level;
  level.boxes(500, 20);
  level.movingBodies(50);
  level.settle();
  int step = 0;
  for (auto _ : state) {
    level.physics.onPhysicsStep(0.02f);
    if (++step % 100 == 0)  // turn back now and then, so that the bodies stay among the boxes
      for (RigidBody* b : level.bodies) b->velocity = -b->velocity;
  }
  state.counters["pairs"] = static_cast<double>(level.physics.triggerPairCount());
}
BENCHMARK(BM_PhysicsStep50Bodies500Colliders);

}  // namespace
