/*
 * Probes a list of folders in order for scenes/main.json, takes the first that has it as the root,
 * and builds the scene and level paths from it. Finding none is not reported here.
 */
#include "app/GameData.h"

#include <cstdlib>
#include <filesystem>

#include "level/LevelList.h"

#ifndef WISP_DATA_FROM_INSTALLED_PROGRAM
#define WISP_DATA_FROM_INSTALLED_PROGRAM "../share/wisp"
#endif
#ifndef WISP_DATA_FROM_BUILT_PROGRAM
#define WISP_DATA_FROM_BUILT_PROGRAM "../../data"
#endif

namespace fs = std::filesystem;

GameData GameData::locate(const std::string& levelsOverride) { return locate(levelsOverride, programFolder()); }

GameData GameData::locate(const std::string& levelsOverride, const std::string& programFolder) {
  std::vector<std::string> candidates;
  if (const char* env = std::getenv("WISP_DATA_DIR"); env != nullptr && *env != '\0') {
    candidates.emplace_back(env);
  } else {
    if (!programFolder.empty()) {
      const fs::path program(programFolder);
      // With the default, a program in /opt/bin looks first in /opt/share/wisp; the ".." is folded
      // as text, without reading the disk.
      for (const char* relative : {WISP_DATA_FROM_INSTALLED_PROGRAM, "data", WISP_DATA_FROM_BUILT_PROGRAM})
        candidates.push_back((program / relative).lexically_normal().string());
    }
    candidates.emplace_back(std::string(WISP_SOURCE_DIR_DEFAULT) + "/data");
    candidates.emplace_back("data");
  }
  GameData d;
  // Stands when no candidate matches: the environment's value, or else ./data.
  d.root = candidates.back();
  for (const auto& c : candidates) {
    std::error_code ec;
    // With the error_code this does not throw, so an unreadable folder counts as no match.
    if (fs::is_regular_file(fs::path(c) / "scenes" / "main.json", ec)) {
      d.root = c;
      break;
    }
  }
  // Trailing separators from the environment or lexically_normal would double up below.
  while (d.root.size() > 1 && d.root.back() == '/') d.root.pop_back();
  d.sceneFile = d.root + "/scenes/main.json";
  d.levelsDir = levelsOverride.empty() ? d.root + "/levels" : levelsOverride;
  return d;
}

std::string GameData::programFolder() {
  std::error_code ec;
  // Linux's link to the running program; when it cannot be read, the empty result makes locate()
  // skip the program-relative places.
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) return {};
  return self.parent_path().string();
}

bool GameData::readLevels(std::vector<LevelEntry>& out, std::vector<engine::LoadProblem>& problems) const {
  return LevelList::load(levelsDir, out, problems);
}
