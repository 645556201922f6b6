#pragma once
// Where the game's data lives: the main scene file, the level folder, the shaders.
// Looked for in $WISP_DATA_DIR, then the source tree the program was built from, then
// ./data; --levels overrides the level folder.
#include <string>
#include <vector>

#include "engine/scene/LoadProblem.h"
#include "level/MainScene.h"

struct GameData {
  std::string root;
  std::string sceneFile;
  std::string levelsDir;

  static GameData locate(const std::string& levelsOverride);
  // Reads the level list and every level of it.
  bool readLevels(std::vector<LevelEntry>& out, std::vector<engine::LoadProblem>& problems) const;
};
