#pragma once
// Where the game's data lives: the main scene file, the level folder, the shaders and the
// fonts. $WISP_DATA_DIR when it is set (used as it is, so that a wrong value is reported
// rather than passed over); else the first of these that holds scenes/main.json:
//   <program folder>/../share/wisp   an installed game (cmake --install)
//   <program folder>/data            a program copied next to a data folder
//   <program folder>/<to the source> the build tree (build/<preset>/wisp in the checkout)
//   the source tree the program was built from
//   ./data
// --levels overrides the level folder.
#include <string>
#include <vector>

#include "engine/scene/LoadProblem.h"
#include "level/MainScene.h"

struct GameData {
  std::string root;
  std::string sceneFile;
  std::string levelsDir;

  // Looks relative to the running program's folder.
  static GameData locate(const std::string& levelsOverride);
  // Looks relative to `programFolder` (empty: no program-relative places).
  static GameData locate(const std::string& levelsOverride, const std::string& programFolder);
  // The folder of the running program, or empty when the system does not say.
  static std::string programFolder();
  // Reads the level list and every level of it.
  bool readLevels(std::vector<LevelEntry>& out, std::vector<engine::LoadProblem>& problems) const;
};
