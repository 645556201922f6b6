#pragma once
// The guard scene built on the engine: boxes, a floor and the player as colliders, each
// guard an object that walks (onFrame) and looks every 0.2 s of game time (a frame
// routine, staggered so that guard i checks in the frames f with f mod 12 = i mod 12), the
// player walking its circle after the checks (onLateFrame), the physics step once a frame.
//
//   guard_scene::GuardScene scene(layout);
//   scene.run();                      // warm-up and measured frames
//   scene.counts();                   // checks, in reach, rays, sightings of the measured frames
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "bench/guard/GuardCount.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"
#include "engine/routine/Routine.h"

namespace guard_scene {

struct SceneState {
  const GuardLayout* layout = nullptr;
  Counts counts;
  std::int64_t offBeatChecks = 0;  // checks in a frame not of the guard's stagger
  long frame() const { return frame_; }
  bool measuring() const { return frame_ >= layout->warmupFrames && frame_ < layout->warmupFrames + layout->measuredFrames; }
  long frame_ = 0;  // the scene's frame f: 0 in the world's first frame
};

inline engine::Vec3 toVec(const Point& p) { return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)}; }

// A turn about +y that takes +z to the horizontal direction d.
inline engine::Quat yawToward(const Point& d) {
  const double half = std::atan2(d.x, d.z) * 0.5;
  return engine::Quat{static_cast<float>(std::cos(half)), 0.0f, static_cast<float>(std::sin(half)), 0.0f};
}

class GuardWalker final : public engine::Component {
  ENGINE_COMPONENT(GuardWalker, engine::Component)

public:
  // Declared in the order a frame reads them, next to the component's own fields.
  SceneState* state = nullptr;

private:
  long heading_ = -1;

public:
  std::optional<GuardPath> path;

  void onFrame() override {
    const GuardPose pose = path->at(state->frame());
    engine::Transform& t = transform();
    t.setPosition(toVec(pose.eye));
    // It turns only at its spots, or every 2 s.
    if (pose.heading != heading_) {
      heading_ = pose.heading;
      t.setRotation(yawToward(pose.forward));
    }
  }

};

class GuardVision final : public engine::Component {
  ENGINE_COMPONENT(GuardVision, engine::Component)

public:
  std::size_t index = 0;
  SceneState* state = nullptr;

  void onFirstFrame() override {
    physics_ = &world().service<engine::Physics>();
    startRoutine(Look());
  }

  // One look, as the game's vision does it: the overlap, then for each collider found
  // in the cone a ray to it against the obstacles.
  void check() {
    const GuardLayout& l = *state->layout;
    const bool counted = state->measuring();
    if (counted && !checksIn(index, state->frame(), l)) ++state->offBeatChecks;
    engine::Transform& self = transform();
    const engine::Vec3 eye = self.position();
    const engine::Vec3 forward = self.forward();
    physics_->overlapSphere(eye, static_cast<float>(l.viewRadius), engine::LayerMask::of(l.playerLayer), found_);
    if (counted) {
      ++state->counts.checks;
      if (!found_.empty()) ++state->counts.inReach;
    }
    for (engine::Collider* collider : found_) {
      const engine::Vec3 toTarget = collider->transform().position() - eye;
      const float distance = glm::length(toTarget);
      const engine::Vec3 direction = distance > 0.0f ? toTarget / distance : forward;
      if (!(engine::rotation::angleBetween(forward, direction) < static_cast<float>(l.halfConeDegrees))) continue;
      const bool blocked = physics_->raycast(eye, direction, distance, engine::LayerMask::of(l.obstacleLayer));
      if (counted) {
        ++state->counts.rays;
        if (!blocked) ++state->counts.sightings;
      }
    }
  }

private:
  engine::Routine Look() {
    const GuardLayout& l = *state->layout;
    const auto period = static_cast<std::size_t>(l.checkPeriodFrames);
    // The first look in frame (i mod 12), or 12 for those of beat 0; then every 0.2 s.
    const std::size_t beat = index % period == 0 ? period : index % period;
    co_await engine::wait::seconds(static_cast<float>(beat) / static_cast<float>(l.tickHz));
    const float every = static_cast<float>(period) / static_cast<float>(l.tickHz);
    for (;;) {
      check();
      co_await engine::wait::seconds(every);
    }
  }

  engine::Physics* physics_ = nullptr;
  std::vector<engine::Collider*> found_;
};

class PlayerWalker final : public engine::Component {
  ENGINE_COMPONENT(PlayerWalker, engine::Component)

public:
  SceneState* state = nullptr;
  void onLateFrame() override {
    const GuardLayout& l = *state->layout;
    transform().setPosition(toVec(playerAt(static_cast<double>(state->frame() + 1) / l.tickHz, l)));
  }
};

class GuardScene {
public:
  explicit GuardScene(const GuardLayout& layout) : world_(std::make_unique<engine::FixedStepClock>(1.0f / static_cast<float>(layout.tickHz))) {
    state_.layout = &layout;
    const auto step = 1.0f / static_cast<float>(layout.tickHz);
    world_.time().setFixedDeltaTime(step);  // one physics step a frame
    engine::World::DeferCreation build(world_);
    auto& floor = world_.createObject("Floor");
    floor.setLayer(layout.groundLayer);
    floor.transform().setPosition({static_cast<float>((layout.floorMin[0] + layout.floorMax[0]) * 0.5),
                                   static_cast<float>(layout.floorTop - 0.1),
                                   static_cast<float>((layout.floorMin[1] + layout.floorMax[1]) * 0.5)});
    floor.addComponent<engine::BoxCollider>().size = {static_cast<float>(layout.floorMax[0] - layout.floorMin[0]), 0.2f,
                                                      static_cast<float>(layout.floorMax[1] - layout.floorMin[1])};
    for (const BoxPlan& b : layout.boxes) {
      auto& o = world_.createObject("Box");
      o.setLayer(layout.obstacleLayer);
      o.transform().setPosition(toVec(b.center));
      o.transform().setEulerAngles({0.0f, static_cast<float>(b.yawDegrees), 0.0f});
      o.addComponent<engine::BoxCollider>().size = toVec(b.size);
    }
    auto& player = world_.createObject("Player");
    player.setLayer(layout.playerLayer);
    player.transform().setPosition(toVec(playerAt(0.0, layout)));
    player.addComponent<engine::SphereCollider>().radius = static_cast<float>(layout.playerRadius);
    player.addComponent<PlayerWalker>().state = &state_;
    for (std::size_t i = 0; i < layout.guards.size(); ++i) {
      auto& g = world_.createObject("Guard");
      auto& walker = g.addComponent<GuardWalker>();
      const GuardPath& path = walker.path.emplace(layout.guards[i], layout);
      const GuardPose start = path.at(-1);
      g.transform().setPosition(toVec(start.eye));
      g.transform().setRotation(yawToward(start.forward));
      walker.state = &state_;
      auto& vision = g.addComponent<GuardVision>();
      vision.index = i;
      vision.state = &state_;
      visions_.push_back(&vision);
    }
  }

  // One frame of the scene.
  void frame() {
    state_.frame_ = static_cast<long>(world_.time().frameCount());  // the frame about to run
    world_.frame();
  }
  long framesToRun() const { return state_.layout->warmupFrames + state_.layout->measuredFrames; }
  void run() {
    for (long f = 0; f < framesToRun(); ++f) frame();
  }

  // Every guard checks once now, outside the frame: for timing a check on its own.
  void checkAll() {
    const long frame = std::exchange(state_.frame_, -1);  // not a frame of the count
    for (GuardVision* v : visions_) v->check();
    state_.frame_ = frame;
  }
  std::size_t guardCount() const { return visions_.size(); }

  const Counts& counts() const { return state_.counts; }
  std::int64_t offBeatChecks() const { return state_.offBeatChecks; }
  engine::World& world() { return world_; }

private:
  SceneState state_;
  engine::World world_;
  std::vector<GuardVision*> visions_;
};

}  // namespace guard_scene
