// A level's decorations: placed from its name the same way every time, radius apart, off
// everything that plays, and without moving the game's random sequence.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/random/Random.h"
#include "level/DecorationScatter.h"
#include "level/Footprint.h"
#include "level/LevelFile.h"
#include "level/LevelLayoutCheck.h"
#include "level/LevelList.h"
#include "level/LevelDecoration.h"
#include "shared/ObjectList.h"
#include "shared/Signal.h"
#include "support/GameFixture.h"

namespace {

using engine::Vec2;

// A level as read from its file, with the route kept beside the plan because decorations must stay
// clear of the route as well.
struct ReadLevel {
  std::string file;
  LevelPlan plan;
  LevelRoute route;
};

// Reads each level file in the data folder. The list file is skipped because it is not a level. A
// failed read is reported but the entry is still added, so the number of levels shows the number
// of files. The folder gives its entries in no promised order, so no test may expect a certain
// level at a certain index.
std::vector<ReadLevel> shippedLevels() {
  std::vector<ReadLevel> out;
  for (const auto& entry : std::filesystem::directory_iterator(testing_support::sourcePath("data/levels"))) {
    if (entry.path().filename() == "levels.json") continue;
    ReadLevel level{entry.path().filename().string(), {}, {}};
    std::vector<engine::LoadProblem> problems;
    EXPECT_TRUE(LevelFile::readFile(entry.path().string(), level.plan, problems, &level.route)) << level.file;
    out.push_back(std::move(level));
  }
  return out;
}

// Distance from p to the nearest point of the piece from a to b. With p = (1, 2), a = (0, 0) and b
// = (4, 0), t is 4 / 16 = 0.25, the nearest point is (1, 0) and the distance 2. A piece of no
// length would divide by zero, so t becomes 0 and the distance is taken to a.
float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float t = glm::dot(ab, ab) > 0.0f ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

TEST(DecorationScatter, EveryShippedLevelHasItsDecorationsRadiusApartAndOffEverythingThatPlays) {
  const auto levels = shippedLevels();
  ASSERT_GE(levels.size(), 10U);
  for (const ReadLevel& l : levels) {
    const LevelPlan& level = l.plan;
    const auto& placed = level.decorations;
    // The level's count is an upper limit, since places that keep every distance can run out; six
    // is the least a shipped level may end up with.
    EXPECT_GE(placed.size(), 6U) << l.file << ": a level is not bare";
    EXPECT_LE(placed.size(), static_cast<std::size_t>(level.decorationCount)) << l.file;
    // Footprint takes half sizes and a yaw, so a turned bed is measured along its own sides and
    // not by an upright box.
    const Footprint bed(level.bed.position, {LevelLayoutCheck::kBedHalfWidth, LevelLayoutCheck::kBedHalfLength}, level.bed.yaw);
    for (std::size_t i = 0; i < placed.size(); ++i) {
      const Vec2 p = placed[i].position;
      const std::string at = l.file + " decoration " + std::to_string(i);
      // Starting at i + 1 looks at each pair once and never compares a decoration with itself.
      for (std::size_t j = i + 1; j < placed.size(); ++j)
        EXPECT_GE(glm::length(p - placed[j].position), level.decorationRadius) << at << " and " << j;
      // The floor is centred on the origin, so its edge lies half its size away on either side.
      // The y of a plan position is depth on the floor, not height.
      EXPECT_LE(std::fabs(p.x), level.floorSize.x * 0.5f - DecorationScatter::kClearOfFloorEdge) << at;
      EXPECT_LE(std::fabs(p.y), level.floorSize.y * 0.5f - DecorationScatter::kClearOfFloorEdge) << at;
      for (const WallPlan& w : level.walls)
        EXPECT_GE(Footprint(w.center, Vec2(w.size.x, w.size.z) * 0.5f, w.yaw).signedDistance(p), DecorationScatter::kClearOfWalls)
            << at << " is on a wall";
      EXPECT_GE(bed.signedDistance(p), DecorationScatter::kClearOfBed) << at << " is on the bed";
      EXPECT_GE(glm::length(p - level.ghostStart), DecorationScatter::kClearOfStart) << at << " is on the ghost's start";
      // A patrolling buster is checked at each of its spots, a standing one only at its position.
      for (const BusterPlan& b : level.busters)
        for (const Vec2 spot : b.patrols ? b.spots : std::vector<Vec2>{b.position})
          EXPECT_GE(glm::length(p - spot), DecorationScatter::kClearOfPosts) << at << " is on a buster's spot";
      // Walks the route piece by piece from the ghost's start. A wait has no place to go to, so it
      // is skipped and leaves from alone; the next move then starts where the last one ended.
      Vec2 from = level.ghostStart;
      for (const RouteStep& step : l.route) {
        if (step.isWait) continue;
        EXPECT_GE(distanceToSegment(p, from, step.to), DecorationScatter::kClearOfRoute) << at << " is on the route";
        from = step.to;
      }
    }
  }
}

TEST(DecorationScatter, TheSameLevelAlwaysLooksTheSameAndTheGamesDrawsAreLeftAlone) {
  const auto first = shippedLevels();
  // The seed gives the game's generator a known state. The saved state is compared after a full
  // read, so a single draw made while placing decorations would show.
  engine::Random::seed(11);
  const std::uint64_t before = engine::Random::saveState();
  const auto again = shippedLevels();
  EXPECT_EQ(engine::Random::saveState(), before) << "reading levels draws nothing of the game's";
  ASSERT_EQ(first.size(), again.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].plan.decorations, again[i].plan.decorations) << first[i].file;

  // Only the name differs here, the floor, walls and route are the same, so a different layout can
  // come only from the name.
  LevelPlan renamed = first.front().plan;
  renamed.name += " again";
  EXPECT_NE(DecorationScatter::place(renamed, first.front().route), first.front().plan.decorations)
      << "another name, another layout";
  EXPECT_NE(first[0].plan.decorations, first[1].plan.decorations);
}

// An open level with no walls, busters or route, so that the radius and the count alone decide how
// many decorations fit.
TEST(DecorationScatter, TheLevelsRadiusAndCountAreKept) {
  LevelPlan level;
  level.name = "Open";
  level.ghostStart = {0.0f, -6.0f};
  level.bed.position = {0.0f, 5.5f};
  for (const auto& [radius, count] : {std::pair{1.1f, 14}, std::pair{2.0f, 64}, std::pair{0.5f, 3}, std::pair{1.0f, 0}}) {
    level.decorationRadius = radius;
    level.decorationCount = count;
    const auto placed = DecorationScatter::place(level, {});
    // Splits the cases: 14, 3 and 0 all fit and must be met exactly, while 64 at a radius of 2
    // cannot fit and has to stop below 30. A count of 0 must give an empty list.
    if (count <= 20) EXPECT_EQ(placed.size(), static_cast<std::size_t>(count)) << radius;
    else EXPECT_LT(placed.size(), 30U) << "a wide radius leaves room for fewer than asked";
    for (std::size_t i = 0; i < placed.size(); ++i)
      for (std::size_t j = i + 1; j < placed.size(); ++j)
        EXPECT_GE(glm::length(placed[i].position - placed[j].position), radius);
  }
}

// The level list reads its levels without decorations; a played level gets the ones its file
// reads with, on the first play and on every play after it, and a level not played yet has
// none placed.
TEST(DecorationScatter, APlayedLevelFromTheListHasTheDecorationsItsFileReadsWith) {
  std::vector<LevelEntry> levels;
  std::vector<engine::LoadProblem> problems;
  ASSERT_TRUE(LevelList::load(testing_support::sourcePath("data/levels"), levels, problems));
  testing_support::GameFixture g{levels};
  ASSERT_TRUE(g.built) << g.problems.front().text();
  // Turns the live objects back into plans so they can be compared with the file: x and z of the
  // local position become the plan's x and y, the yaw is the turn about y, and the scale is read
  // from x alone.
  const auto placedIn = [](const engine::SceneObject& level) {
    std::vector<DecorationPlan> placed;
    for (const LevelDecoration* d : level.getComponentsInChildren<LevelDecoration>(true)) {
      const engine::Transform& t = d->object().transform();
      placed.push_back({{t.localPosition().x, t.localPosition().z}, d->variant, t.localEulerAngles().y, t.localScale().x});
    }
    return placed;
  };
  // The first pass looks at the level as first played. The reload raised at the end of that pass
  // makes the second one look at it played again.
  for (int play = 0; play < 2; ++play) {
    for (int i = 0; i < 5; ++i) g.world.frame();
    const engine::SceneObject* playing = g.level();
    ASSERT_NE(playing, nullptr);
    // Starts at the size of the list, which is no valid index and so stands for not found. The
    // live object is matched by the start of its name, which allows for something added after the
    // level's name.
    std::size_t shown = levels.size();
    for (std::size_t i = 0; i < levels.size(); ++i)
      if (playing->name().rfind(levels[i].plan.name, 0) == 0) shown = i;
    ASSERT_LT(shown, levels.size()) << playing->name();
    LevelPlan read;
    // Read afresh from the file, because the entries of the list carry no decorations to compare
    // with.
    ASSERT_TRUE(LevelFile::readFile(levels[shown].plan.file, read, problems));
    ASSERT_FALSE(read.decorations.empty());
    const std::vector<DecorationPlan> placed = placedIn(*playing);
    ASSERT_EQ(placed.size(), read.decorations.size()) << "play " << play;
    for (std::size_t i = 0; i < placed.size(); ++i) {
      const DecorationPlan& want = read.decorations[i];
      EXPECT_EQ(placed[i].position, want.position) << i;
      EXPECT_EQ(placed[i].variant, want.variant) << i;
      EXPECT_FLOAT_EQ(placed[i].scale, want.scale) << i;
      // Angles are compared around the circle: 359.995 against 0 differs by 0.005 and passes,
      // where a plain subtraction would give almost 360.
      EXPECT_NEAR(std::remainder(placed[i].yaw - want.yaw, 360.0f), 0.0f, 0.01f) << i;
    }
    g.assets.find<Signal>("requestReloadLevel")->raise();
  }
  const auto* list = g.assets.find<ObjectList>("levels");
  ASSERT_NE(list, nullptr);
  int unplaced = 0;
  for (int i = 0; i < list->count(); ++i) unplaced += placedIn(list->at(i).require()).empty() ? 1 : 0;
  // All but one must be bare: with 10 levels in the list, 9. A smaller number would mean that
  // decorations were placed in a level nobody has played.
  EXPECT_EQ(unplaced, list->count() - 1) << "only the played level's decorations are placed";
}

}  // namespace
