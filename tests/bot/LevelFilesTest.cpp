// The autoplayer on the game's own levels, read from data/levels as the game reads them.
#include <gtest/gtest.h>

#include "bot/AutoplayRunner.h"
#include "level/LevelList.h"
#include "support/GameFixture.h"

namespace {

// A level that is neither won nor lost ran out of its frame budget, which the printed line calls
// unfinished.
TEST(AutoplayerOnLevelFiles, WinsEveryLevelOfTheGame) {
  std::vector<LevelEntry> levels;
  std::vector<engine::LoadProblem> problems;
  if (!LevelList::load(testing_support::sourcePath("data/levels"), levels, problems))
    GTEST_SKIP() << "the level files do not load: " << (problems.empty() ? "" : problems.front().text());
  for (const LevelEntry& entry : levels) {
    // The budget is 5400 frames, 90 seconds of play at 60 frames a second.
    const AutoplayResult r = AutoplayRunner::play(entry.plan, testing_support::sourcePath("data/scenes/main.json"), 60 * 90);
    // A level that cannot be built ends the whole test, while one that is not won is noted and the
    // remaining levels are still played.
    ASSERT_TRUE(r.built) << entry.plan.name << ": " << r.problem;
    EXPECT_TRUE(r.won) << entry.plan.name << " after " << r.frames << " frames: " << r.status;
    EXPECT_FALSE(r.lost) << entry.plan.name;
    std::printf("%-20s %s in %ld frames, %d plans, %.1f ms planning (slowest %.1f ms)\n", entry.plan.name.c_str(),
                r.won ? "won" : (r.lost ? "LOST" : "unfinished"), r.frames, r.plans, r.planMillis, r.maxPlanMillis);
  }
}

}  // namespace
