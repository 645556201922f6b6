/*
 * Runs the level list's loader for its findings: one function returns the problems and drops the
 * levels, the other prints them and turns the loader's answer into an exit code.
 */
#include "level/LevelCheck.h"

#include "level/LevelList.h"

std::vector<engine::LoadProblem> checkLevels(const std::string& levelsDir) {
  std::vector<LevelEntry> levels;
  std::vector<engine::LoadProblem> problems;
  LevelList::load(levelsDir, levels, problems);
  return problems;
}

int printLevelCheck(const std::string& levelsDir, std::FILE* out) {
  std::vector<LevelEntry> levels;
  std::vector<engine::LoadProblem> problems;
  // The loader's return value decides between success and failure, not whether the problem list is
  // empty.
  if (LevelList::load(levelsDir, levels, problems)) {
    std::size_t tutorials = 0;
    for (const LevelEntry& l : levels) tutorials += l.tutorial ? 1 : 0;
    std::fprintf(out, "%s: %zu levels (%zu tutorial), all good\n", levelsDir.c_str(), levels.size(), tutorials);
    return 0;
  }
  for (const engine::LoadProblem& p : problems) std::fprintf(out, "%s\n", p.text().c_str());
  std::fprintf(out, "%zu problem%s\n", problems.size(), problems.size() == 1 ? "" : "s");
  return 1;
}
