// A bed that no way reaches: the walk from the ghost's start around the walls, with the
// ghost's body (radius 0.35), to the bed's volume and to the place the ghost is put.
#include <gtest/gtest.h>

#include "engine/core/FieldTraits.h"
#include "level/LevelFile.h"

namespace {

using engine::Json;

// A 10 by 16 floor, the ghost at the bottom, the bed at the top, and the given walls.
std::vector<engine::LoadProblem> problemsWith(const Json& walls) {
  Json doc = {{"name", "Reach"}, {"ghost", {{"start", {0, -6}}}}, {"bed", {{"position", {0, 5}}}}, {"walls", walls}};
  LevelPlan level;
  std::vector<engine::LoadProblem> problems;
  LevelFile::read(doc.dump(), "reach.json", level, problems);
  return problems;
}

// A wall across the whole floor at z = 0 but for a gap of `width` centred at x = 2.
Json wallWithGap(double width) {
  const double left = 2.0 - width / 2.0;
  const double right = 2.0 + width / 2.0;
  return Json::array({{{"center", {(-5.0 + left) / 2.0, 0}}, {"size", {left + 5.0, 1.5, 0.5}}},
                      {{"center", {(right + 5.0) / 2.0, 0}}, {"size", {5.0 - right, 1.5, 0.5}}}});
}

TEST(LevelReach, AGapLetsTheGhostThroughOnlyWhenItsBodyFits) {
  const struct {
    double gap;
    bool passes;
  } cases[] = {{0.0, false}, {0.5, false}, {0.66, false}, {0.8, true}, {1.0, true}, {3.0, true}};
  for (const auto& c : cases) {
    const std::vector<engine::LoadProblem> problems = problemsWith(wallWithGap(c.gap));
    if (c.passes) {
      EXPECT_TRUE(problems.empty()) << "gap " << c.gap << ": " << problems.front().text();
    } else {
      ASSERT_EQ(problems.size(), 1U) << "gap " << c.gap;
      EXPECT_EQ(problems[0].where, "/bed");
      EXPECT_EQ(problems[0].what, "no way leads from the ghost's start to the bed: the walls close it off (the ghost needs a gap of 0.7)");
    }
  }
}

TEST(LevelReach, TurnedWallsAndABoxAroundTheBedCloseTheWay) {
  // One long wall turned across the floor from corner to corner.
  EXPECT_EQ(problemsWith(Json::array({{{"center", {0, 0}}, {"size", {20, 1.5, 0.5}}, {"yaw", -30}}})).size(), 1U);
  // Shorter, the same turned wall leaves a way round its ends.
  EXPECT_TRUE(problemsWith(Json::array({{{"center", {-1, 0}}, {"size", {8, 1.5, 0.5}}, {"yaw", -30}}})).empty());
  // A closed box around the bed.
  const Json box = Json::array({{{"center", {0, 2.8}}, {"size", {4, 1, 0.4}}},
                                {{"center", {0, 7.2}}, {"size", {4, 1, 0.4}}},
                                {{"center", {-2.2, 5}}, {"size", {0.4, 1, 4.8}}},
                                {{"center", {2.2, 5}}, {"size", {0.4, 1, 4.8}}}});
  const std::vector<engine::LoadProblem> boxed = problemsWith(box);
  ASSERT_EQ(boxed.size(), 1U);
  EXPECT_EQ(boxed[0].where, "/bed");
}

TEST(LevelReach, AGhostMarkerShutInIsReportedEvenWhenTheBedIsReached) {
  // The bed's volume is reached from the right; its ghost marker, at (-1.3, 5), sits in a
  // small closed square of its own.
  const Json square = Json::array({{{"center", {-1.3, 4.2}}, {"size", {1.8, 1, 0.2}}},
                                   {{"center", {-1.3, 5.8}}, {"size", {1.8, 1, 0.2}}},
                                   {{"center", {-2.1, 5}}, {"size", {0.2, 1, 1.8}}},
                                   {{"center", {-0.5, 5}}, {"size", {0.2, 1, 1.8}}}});
  const std::vector<engine::LoadProblem> problems = problemsWith(square);
  ASSERT_EQ(problems.size(), 1U);
  EXPECT_EQ(problems[0].where, "/bed/markers/ghost");
  EXPECT_EQ(problems[0].what, "no way leads from the ghost's start to the bed's ghost marker at (-1.3, 5): walls close it in");
}

TEST(LevelReach, AStartThatIsCloseToAWallButClearOfItStillFindsItsWay) {
  // 0.36 from the wall: the ghost's body fits, though its grid cell's centre may not.
  const Json walls = Json::array({{{"center", {-1.31, -6}}, {"size", {1.9, 1.5, 1}}}});
  EXPECT_TRUE(problemsWith(walls).empty()) << problemsWith(walls).front().text();
}

}  // namespace
