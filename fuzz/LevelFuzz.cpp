// A level file and a level list, as a designer may get them wrong: read and checked
// (shape, placement, the way to the bed) without a crash, and a file that reads gives a
// level whose numbers are all finite.
#include <cmath>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "level/LevelFile.h"
#include "level/LevelList.h"

namespace {

bool finite(engine::Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::silenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::text(data, size);
  std::vector<engine::LoadProblem> problems;
  LevelPlan level;
  LevelRoute route;
  if (LevelFile::read(text, "level.json", level, problems, &route)) {
    if (!problems.empty()) fuzz::fail();
    if (!finite(level.floorSize) || !finite(level.ghostStart) || !finite(level.bed.position)) fuzz::fail();
    for (const WallPlan& w : level.walls)
      if (!finite(w.center)) fuzz::fail();
    for (const BusterPlan& b : level.busters)
      for (const engine::Vec2& s : b.spots)
        if (!finite(s)) fuzz::fail();
  } else if (problems.empty()) {
    fuzz::fail();  // a refusal always says why
  }
  std::vector<LevelListEntry> entries;
  problems.clear();
  if (!LevelList::read(text, "levels.json", entries, problems) && problems.empty()) fuzz::fail();
  return 0;
}
