#pragma once
// Plays a level along a designer's route (LevelRoute) through the screen, as a finger would:
// a walk holds the finger down and drags it toward the next point at full deflection, a
// wait lifts it. Once the ghost is at the bed, a slow player's fight follows (a few seconds
// of nothing, then the taps), during which no buster may see the ghost either. The play is
// won when the level is won without the ghost ever being seen.
//
//   engine::ScriptedInput input;  world.setInputBackend(&input);  ... build the main scene ...
//   RouteWalk walk = RouteWalker::walk(world, assets, input, route, startDelay, frame, raised);
//   if (walk.won) ... else ... walk.story ...
//
// `frame` runs one frame of the world (and whatever the caller watches with it); `raised`
// says how often a shared event ("gameplayStart", "ghostFounded", "reaperSpawn",
// "levelWon") has been raised so far. The walk starts `startDelay` seconds after the
// gameplay does.
#include <cstddef>
#include <functional>
#include <string>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "level/LevelRoute.h"

struct RouteWalk {
  bool won = false;
  std::string story;  // how the play ended: "won; ...", "seen at ... by buster 1", ...
};

class RouteWalker {
public:
  // Seconds a slow player takes to start tapping once the reaper is there.
  static constexpr float kSlowFightPause = 4.0f;

  using Frame = std::function<void()>;
  using Raised = std::function<std::size_t(const char*)>;

  // The level played is the shared "currentLevelObject" of `assets`, as the bot's.
  static RouteWalk walk(engine::World& world, engine::AssetStore& assets, engine::ScriptedInput& input, const LevelRoute& route,
                        float startDelay, const Frame& frame, const Raised& raised);
};
