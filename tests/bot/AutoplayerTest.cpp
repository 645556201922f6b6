// The autoplayer plays levels through the screen to a win: the two roads' fixture level,
// a corridor swept by a turning buster, two crossing patrols, and a wall that hides the
// way from a buster. Every game is the whole game, headless, through the real input.
#include <gtest/gtest.h>

#include "bot/Autoplayer.h"
#include "support/GameFixture.h"
#include "support/RoadsLevel.h"

namespace {

using engine::Vec2;
using testing_support::GameFixture;

struct Outcome {
  bool won = false;
  int frames = 0;
  std::size_t sightings = 0;
  std::string status;
};

// Plays the level with the bot until it is won or lost or the budget runs out.
Outcome autoplay(const LevelPlan& level, int budget) {
  GameFixture g({{level, false}});
  EXPECT_TRUE(g.built) << (g.problems.empty() ? "" : g.problems.front().text());
  Autoplayer bot(g.world, g.assets, g.input);
  Outcome out;
  while (out.frames < budget && !bot.won() && !bot.lost()) {
    bot.beforeFrame();
    g.world.frame();
    ++out.frames;
  }
  out.won = bot.won();
  out.sightings = g.trace.count("ghostFounded");
  out.status = bot.status();
  return out;
}


TEST(Autoplayer, WinsTheRoadsLevelsWhereverTheStandingBusterLooks) {
  // Facing the ghost's straight road (270) it must go round; facing away (90) it need not.
  for (float facing : {270.0f, 90.0f}) {
    const Outcome o = autoplay(testing_support::roadsLevel(facing), 60 * 40);
    EXPECT_TRUE(o.won) << "facing " << facing << ": " << o.status;
    EXPECT_EQ(o.sightings, 0U) << "facing " << facing;
  }
}

// Steers straight up at full speed from the start, as a careless player would: true when
// a buster sees the ghost before it reaches the bed.
bool straightRoadIsSeen(const LevelPlan& level) {
  GameFixture g({{level, false}});
  EXPECT_GT(g.framesUntil("gameplayStart"), 0);
  g.input.press({540.0f, 400.0f});
  g.world.frame();
  g.input.move({540.0f, 520.0f});
  for (int i = 0; i < 60 * 15 && g.trace.count("ghostFounded") == 0 && g.trace.count("reaperSpawn") == 0; ++i) g.world.frame();
  return g.trace.count("ghostFounded") > 0;
}

BusterPlan standingAt(Vec2 at, float facing, VisionPlan vision, float turnEvery = 100.0f, float turnBy = 90.0f) {
  BusterPlan b;
  b.position = at;
  b.facing = facing;
  b.vision = vision;
  b.turnEvery = turnEvery;
  b.turnBy = turnBy;
  return b;
}

BusterPlan patrolling(std::vector<Vec2> spots, VisionPlan vision, float speed = 2.5f) {
  BusterPlan b;
  b.patrols = true;
  b.spots = std::move(spots);
  b.vision = vision;
  b.speed = speed;
  return b;
}

LevelPlan openFloor(const char* name, Vec2 ghost, Vec2 bed, float bedYaw = 0.0f) {
  LevelPlan l;
  l.name = name;
  l.floorSize = {10.0f, 16.0f};
  l.ghostStart = ghost;
  l.bed.position = bed;
  l.bed.yaw = bedYaw;
  return l;
}

// A row of walls across the floor with one gap in the middle, and a buster beyond it that
// looks along the gap's far side for three seconds, turns away for three, and back.
LevelPlan sweptCorridor() {
  LevelPlan l = openFloor("Corridor", {0.0f, -3.0f}, {0.0f, 5.5f}, 180.0f);
  l.walls.push_back(WallPlan{{-3.0f, 0.0f}, {4.0f, 1.5f, 0.4f}, 0.0f});
  l.walls.push_back(WallPlan{{3.0f, 0.0f}, {4.0f, 1.5f, 0.4f}, 0.0f});
  l.busters = {standingAt({-3.5f, 2.5f}, 90.0f, {4.5f, 60.0f}, 3.0f, 180.0f)};
  return l;
}

// One buster walks across the floor's width, another along its length; their ways cross
// the ghost's and each other's.
LevelPlan crossingPatrols() {
  LevelPlan l = openFloor("Crossing", {0.0f, -6.0f}, {0.0f, 5.5f});
  l.busters = {patrolling({{-4.0f, -1.0f}, {4.0f, -1.0f}}, {2.5f, 70.0f}),
               patrolling({{1.5f, 3.0f}, {1.5f, -4.0f}}, {2.5f, 70.0f})};
  return l;
}

// A buster at the side looks across the whole way, but a long wall stands between: the
// ghost walks past behind it.
LevelPlan hiddenWay(bool withWall) {
  LevelPlan l = openFloor("Hidden", {1.0f, -6.0f}, {0.0f, 6.5f});
  if (withWall) l.walls.push_back(WallPlan{{-2.0f, 0.0f}, {0.4f, 1.5f, 6.0f}, 0.0f});
  l.busters = {standingAt({-4.0f, 0.0f}, 90.0f, {6.0f, 90.0f})};
  return l;
}

TEST(Autoplayer, WinsLevelsWhereTheStraightWayIsSeen) {
  struct Case {
    const char* what;
    LevelPlan level;
    int budget;  // frames
  };
  const Case cases[] = {
      {"a corridor swept by a turning buster: wait for the gap", sweptCorridor(), 60 * 20},
      {"two crossing patrols", crossingPatrols(), 60 * 30},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(straightRoadIsSeen(c.level)) << c.what << ": the level needs no care";
    const Outcome o = autoplay(c.level, c.budget);
    EXPECT_TRUE(o.won) << c.what << ": " << o.status;
    EXPECT_EQ(o.sightings, 0U) << c.what;
  }
}

TEST(Autoplayer, WalksPastABusterBehindAWall) {
  ASSERT_TRUE(straightRoadIsSeen(hiddenWay(false))) << "without the wall the buster sees the way";
  const Outcome o = autoplay(hiddenWay(true), 60 * 20);
  EXPECT_TRUE(o.won) << o.status;
  EXPECT_EQ(o.sightings, 0U);
  // About 12.5 units at the planning speed, then the fight: no detour, no long wait.
  EXPECT_LT(o.frames, 60 * 14) << o.status;
}

}  // namespace
