#pragma once
// The designer's check of the level data: reads the level list and every level it names
// and gives every problem of every file, not just the first one.
//
//   for (const auto& p : checkLevels("data/levels")) std::puts(p.text().c_str());
//
// printLevelCheck does the same for a command line: one line per problem, or one line
// saying how many levels are good; it returns 0 when everything is good and 1 otherwise.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/scene/LoadProblem.h"

std::vector<engine::LoadProblem> checkLevels(const std::string& levelsDir);

int printLevelCheck(const std::string& levelsDir, std::FILE* out);
