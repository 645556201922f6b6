#include "app/GameData.h"

#include <cstdlib>
#include <filesystem>

#include "level/LevelList.h"

GameData GameData::locate(const std::string& levelsOverride) {
  namespace fs = std::filesystem;
  std::vector<std::string> candidates;
  if (const char* env = std::getenv("WISP_DATA_DIR")) candidates.emplace_back(env);
  candidates.emplace_back(std::string(WISP_SOURCE_DIR_DEFAULT) + "/data");
  candidates.emplace_back("data");
  GameData d;
  d.root = candidates.back();
  for (const auto& c : candidates) {
    std::error_code ec;
    if (fs::exists(fs::path(c) / "scenes" / "main.json", ec)) {
      d.root = c;
      break;
    }
  }
  d.sceneFile = d.root + "/scenes/main.json";
  d.levelsDir = levelsOverride.empty() ? d.root + "/levels" : levelsOverride;
  return d;
}

bool GameData::readLevels(std::vector<LevelEntry>& out, std::vector<engine::LoadProblem>& problems) const {
  return LevelList::load(levelsDir, out, problems);
}
