#pragma once
// Reads one level file (JSON, written by a designer; the format is described in
// docs/levels.md) into a LevelPlan, and checks it: every fault is reported with the file,
// the place in it and what is wrong, and a file that has any fault gives no level.
//
//   LevelPlan level;
//   std::vector<engine::LoadProblem> problems;
//   if (!LevelFile::readFile("data/levels/03-crossing.json", level, problems))
//     for (const auto& p : problems) engine::Log::error(p.text());
//
// Beyond the shape of the data (missing keys, wrong types, unknown keys, values out of
// range), the placement is checked (LevelLayoutCheck): everything on the floor, nothing
// inside a wall, a way from the ghost's start to the bed. Whatever the file holds, reading
// never throws and never crashes. A level that reads cleanly gets its decorations placed
// (DecorationScatter.h).
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/LoadProblem.h"
#include "level/LevelRoute.h"
#include "level/LevelPlan.h"

class LevelFile {
public:
  // Bounds that keep a mistyped file from asking for absurd amounts of work.
  static constexpr std::size_t kMostWalls = 256;
  static constexpr std::size_t kMostBusters = 64;
  static constexpr std::size_t kMostSpots = 64;
  static constexpr std::size_t kMostRouteSteps = 256;
  static constexpr double kLargestFloor = 100.0;
  static constexpr int kMostDecorations = 64;
  static constexpr double kSmallestDecorationRadius = 0.5;
  static constexpr double kLargestDecorationRadius = 10.0;
  static constexpr std::size_t kLargestFile = 1 << 20;

  // `out` is only written when the whole file is good; it carries the designer's route
  // (LevelPlan::route, empty when the file has none), which `route`, when given, receives
  // too.
  static bool read(std::string_view text, const std::string& fileName, LevelPlan& out, std::vector<engine::LoadProblem>& problems,
                   LevelRoute* route = nullptr);
  // read without placing the decorations (`out.decorations` stays empty): for the level
  // list, whose levels get theirs when first played (LevelDecorationPlacer.h).
  static bool readUnplaced(std::string_view text, const std::string& fileName, LevelPlan& out,
                           std::vector<engine::LoadProblem>& problems);
  // The same problems as read's, for a file that is only checked: nothing is kept, so its
  // decorations are not placed (they never make a problem).
  static bool check(std::string_view text, const std::string& fileName, std::vector<engine::LoadProblem>& problems);
  static bool readFile(const std::string& path, LevelPlan& out, std::vector<engine::LoadProblem>& problems, LevelRoute* route = nullptr);
};
