#pragma once
// Builds the game's main scene: the engine and game types, the characters' animation
// controllers, the tutorial flip-books, the main scene data file (every shared asset and
// every binding of the game's roads, in one readable place), the level pieces beside it
// (characters.json: the ghost, a buster and the reaper, with their own bindings) and the
// level templates, which go into the shared level list in order.
#include <string>
#include <vector>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/scene/LoadProblem.h"
#include "level/LevelPlan.h"

struct LevelEntry {
  LevelPlan plan;
  bool tutorial = false;
};

class MainScene {
public:
  // Loads the scene into a world that has not started yet. False, with every problem
  // listed, when the data is bad; the world is then left empty of game objects.
  static bool build(engine::World& world, engine::AssetStore& assets, const std::string& sceneFile,
                    const std::vector<LevelEntry>& levels, std::vector<engine::LoadProblem>& problems);
};
