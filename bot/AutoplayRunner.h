#pragma once
// Plays levels with the autoplayer, headless on the fixed-step clock.
//
//   AutoplayResult r = AutoplayRunner::play(plan, "data/scenes/main.json");
//   if (!r.built) report(r.problem); else if (r.won) ... r.frames ...
//
// The second form plays on in a world that the caller runs (the app's headless game):
// it calls the bot and world.frame() until the current level is won or lost. Start it
// before the level is in play where possible: a standing buster's first wait is counted
// from when the bot first sees it.
#include <string>

#include "bot/AutoplayResult.h"
#include "bot/PlanSettings.h"
#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "level/LevelPlan.h"

class AutoplayRunner {
public:
  static constexpr long kDefaultFrameLimit = 60L * 180L;  // three minutes of play

  // Builds the main scene from `sceneFile` with this one level and plays it.
  static AutoplayResult play(const LevelPlan& level, const std::string& sceneFile, long frameLimit = kDefaultFrameLimit,
                             const PlanSettings& settings = {});
  static AutoplayResult play(engine::World& world, engine::AssetStore& assets, engine::ScriptedInput& input,
                             long frameLimit = kDefaultFrameLimit, const PlanSettings& settings = {});
};
