#pragma once
// What the game looks like at the end of a frame, as JSON: the state line of a trace
// (--trace-state, TraceWriter.h) and the debug state a page's tests read
// (GameHost::debugState). Both are read here and nowhere else, so that no platform needs to
// know the game's components.
//
// The trace's state: {"ghost":{"at":[x,y,z],"yaw":Y},
//   "busters":[{"at":[x,y,z],"yaw":Y,"spot":S} or {"at":...,"yaw":Y,"turnTo":Y2}],
//   "camera":[x,y,z],"shared":{"joySpeed":..,"joyVector":[x,y],"gameState":..,
//   "currentLevel":..,"levelsPlayed":..}}
// The debug state: {"level":L,"savedLevel":S,"ghost":[x,y,z],"bed":[x,y,z],"onBed":B,
//   "ring":[x,y],"tutorial":T}: the level playing (-1 before one is), the level the
//   preferences hold (-1 with none), the ghost's and the bed's positions, whether the ghost
//   is on the bed, the joystick's ring on screen in pixels from the bottom-left (while it
//   shows), whether the tutorial shows. Members whose objects are not there are left out.
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"

class StateWriter {
public:
  // Named values in the order they are written (people read the trace); the names are
  // literals.
  using Members = std::vector<std::pair<const char*, nlohmann::json>>;

  static Members traceState(engine::World& world, const engine::SceneObject* level,
                                   const engine::AssetStore& assets);
  static nlohmann::json debugState(engine::World& world, const engine::SceneObject* level);
  // What the pause and its switches show, added to `state`: game time and its scale, whether
  // the panel and the pause button are up, the switches and the sprites their buttons show,
  // and each buster's place and heading ([x, z, degrees about y]).
  static void addInterfaceState(nlohmann::json& state, engine::World& world, const engine::AssetStore& assets,
                                const engine::SceneObject* level);
};
