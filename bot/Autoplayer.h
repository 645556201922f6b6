#pragma once
// A bot that plays Wisp's levels through the screen, as a player's finger would. Call
// beforeFrame() once before every world.frame():
//
//   engine::ScriptedInput input;  world.setInputBackend(&input);  ... build the main scene ...
//   Autoplayer bot(world, assets, input);
//   while (!bot.won() && !bot.lost()) { bot.beforeFrame(); world.frame(); }
//
// It only looks and touches: it reads the current level (the shared "currentLevelObject"),
// the ghost, the busters' level data and what can be seen of them (where they stand and
// look, whether they turn, where they walk to), the walls and the bed, and queues pointer
// actions on the scripted input: a press in the lower half of the screen, drags that set
// the joystick's direction and strength, and, once the reaper has come, taps until it is
// beaten. It never moves anything, calls game operations or writes shared values.
//
// Steering follows a plan from SpaceTimePlanner: a timed path to the bed that keeps out of
// every buster's foreseen cone (see DangerMap and BusterForecast for the margins). It plans
// again every half second, and at once when the ghost or a buster drifts from the plan.
#include <memory>
#include <string>
#include <vector>

#include "bot/BusterForecast.h"
#include "bot/FloorGrid.h"
#include "bot/PlanSettings.h"
#include "bot/TimedPath.h"
#include "bot/WallBox.h"
#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "gameplay/BedManager.h"
#include "gameplay/GhostDisplacement.h"
#include "gameplay/InputManager.h"
#include "gameplay/Joystick.h"
#include "shared/SharedBool.h"

class Autoplayer {
public:
  enum class Phase { WaitingForLevel, Steering, Fighting, Won, Lost };

  Autoplayer(engine::World& world, engine::AssetStore& assets, engine::ScriptedInput& input, PlanSettings settings = {});

  void beforeFrame();

  bool won() const;
  bool lost() const;
  Phase phase() const { return phase_; }
  // One line for logs: the phase, the plan (waypoints, length, whether it reaches the
  // bed) and the planning effort so far.
  std::string status() const;

  const TimedPath& path() const { return path_; }
  int plans() const { return plans_; }
  int taps() const { return taps_; }
  double totalPlanMillis() const { return totalPlanMillis_; }
  double maxPlanMillis() const { return maxPlanMillis_; }

private:
  void takeLevel(engine::SceneObject& level);
  bool forecastDrifted(double now) const;
  void plan(double now, float dt);
  void steer(double now, float dt);
  void fight();
  void lift();
  engine::Vec2 ghostPosition() const;

  engine::World& world_;
  engine::AssetStore& assets_;
  engine::ScriptedInput& input_;
  PlanSettings settings_;
  Phase phase_ = Phase::WaitingForLevel;

  // The level being played.
  engine::Ref<engine::SceneObject> level_;
  engine::Ref<GhostDisplacement> ghost_;
  engine::Ref<BedManager> bed_;
  engine::Ref<Joystick> joystick_;
  engine::Ref<InputManager> fightInput_;
  engine::Ref<SharedBool> gameState_;
  std::vector<BusterForecast> busters_;
  std::vector<WallBox> walls_;      // what blocks the ghost
  std::vector<WallBox> occluders_;  // what blocks a buster's sight
  std::unique_ptr<FloorGrid> grid_;
  engine::Vec2 fightSpot_{0.0f};
  engine::Vec2 bedCenter_{0.0f};
  float topSpeed_ = 2.0f;

  // The plan and what it was made from.
  TimedPath path_;
  double planTime_ = -1.0;
  float planDt_ = 1.0f / 60.0f;
  std::vector<std::vector<BusterPose>> planPoses_;
  int plans_ = 0;
  double lastPlanMillis_ = 0.0;
  double totalPlanMillis_ = 0.0;
  double maxPlanMillis_ = 0.0;
  int lastExpansions_ = 0;

  // The finger.
  engine::Vec2 anchor_{0.0f};
  engine::Vec2 finger_{0.0f};
  bool down_ = false;
  bool tapDown_ = false;
  int taps_ = 0;
};
