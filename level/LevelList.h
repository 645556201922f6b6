#pragma once
// The level list: data/levels/levels.json names the level files in the order they are
// played and marks the tutorial levels, which are played on the first pass only.
//
//   { "levels": [ { "file": "00-first-steps.json", "tutorial": true },
//                 { "file": "02-the-round.json" } ] }
//
//   std::vector<LevelEntry> levels;
//   std::vector<engine::LoadProblem> problems;
//   if (!LevelList::load("data/levels", levels, problems)) ...  // every problem of every file
//
// The list must name at least one level, each file once, and must not end with a tutorial
// level: once the list has been played through, tutorial levels are skipped, and the skip
// past a tutorial level at the end would run past the end of the list. Level names must
// be unique too, since each level's data is filed under its name.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/LoadProblem.h"
#include "level/MainScene.h"

struct LevelListEntry {
  std::string file;  // relative to the folder of the list
  bool tutorial = false;
};

class LevelList {
public:
  static constexpr const char* kFileName = "levels.json";
  static constexpr std::size_t kMostLevels = 1000;

  // Reads the text of a list; `out` is only written when the list is good.
  static bool read(std::string_view text, const std::string& fileName, std::vector<LevelListEntry>& out,
                   std::vector<engine::LoadProblem>& problems);

  // Reads <levelsDir>/levels.json and every level it names, and reports the problems of
  // all of them; `out` is only written when everything is good. The levels come without
  // their decorations, which are placed when a level is first played (LevelDecorationPlacer.h).
  static bool load(const std::string& levelsDir, std::vector<LevelEntry>& out, std::vector<engine::LoadProblem>& problems);
};
