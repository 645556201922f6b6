/*
 * Runs whole levels built from small plans and checks how the busters walk, turn, see the ghost
 * and catch it. Each test plans a level with one or two busters, lets GameFixture build it, and
 * then steps the world at 60 frames a second. The ghost is placed by writing its transform, so a
 * sighting depends on where it stands when the next look comes, every 12 frames. Outcomes are read
 * from the buster's own state, from its transform, and from the events counted in the fixture's
 * trace and log.
 */
#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "gameplay/EnemyFieldofView.h"
#include "gameplay/GhostBuster.h"
#include "shared/SharedVector3.h"
#include "support/GameFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using testing_support::GameFixture;

// A wide empty floor with the ghost parked in a corner, out of everyone's sight.
LevelPlan openLevel(std::vector<BusterPlan> busters) {
  LevelPlan l;
  l.name = "Open";
  l.floorSize = {20.0f, 20.0f};
  l.ghostStart = {-9.0f, -9.0f};
  l.bed.position = {8.0f, 8.0f};
  l.busters = std::move(busters);
  return l;
}

// With the default of 100 s between turns, a buster keeps its facing for the whole of a test,
// unless the test asks for a shorter wait.
BusterPlan standing(Vec2 at, float facing, float every = 100.0f, float by = 90.0f, float duration = 0.5f) {
  BusterPlan b;
  b.position = at;
  b.facing = facing;
  b.turnEvery = every;
  b.turnBy = by;
  b.turnDuration = duration;
  b.vision = {5.0f, 90.0f};
  return b;
}

BusterPlan patrolling(std::vector<Vec2> spots) {
  BusterPlan b;
  b.patrols = true;
  b.spots = std::move(spots);
  b.vision = {0.5f, 10.0f};  // nearly blind: these tests watch the walk
  return b;
}

TEST(GhostBuster, PatrolsWalkTheSpotsBackAndForth) {
  struct Case {
    std::vector<Vec2> spots;
    std::vector<int> order;  // spots headed for, in turn
  };
  // The walk reverses at either end without heading for the end spot twice: with three spots,
  // index 2 is followed by 1, and 0 by 1 again.
  const Case cases[] = {
      {{{0, 0}, {2, 0}, {4, 0}}, {1, 2, 1, 0, 1, 2}},
      {{{0, 0}, {2, 0}}, {1, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    GameFixture g({{openLevel({patrolling(c.spots)}), false}});
    ASSERT_TRUE(g.built);
    g.world.frame();
    auto* buster = g.find("Buster0").getComponent<GhostBuster>();
    // A buster begins at spot 0, so the first spot it heads for is 1. After that an entry is added
    // only when the index changes, which makes each entry one arrival.
    std::vector<int> seen{buster->spotIndex()};
    // The limit of 720 frames, 12 s of game time, ends the test with a short list if the buster
    // gets stuck.
    for (int i = 0; i < 60 * 12 && seen.size() < c.order.size(); ++i) {
      g.world.frame();
      if (buster->spotIndex() != seen.back()) seen.push_back(buster->spotIndex());
    }
    EXPECT_EQ(seen, c.order);
  }
}

TEST(GhostBuster, TurnsTowardTheNextSpotWhileItWalksOn) {
  GameFixture g({{openLevel({patrolling({{0, 0}, {0, 1}})}), false}});
  g.world.frame();
  engine::SceneObject& b = g.find("Buster0");
  auto* buster = b.getComponent<GhostBuster>();
  int frames = 0;
  while (buster->spotIndex() == 1 && frames++ < 120) g.world.frame();
  // It arrived at spot 1 and heads back to spot 0: turning, and already moving away.
  EXPECT_TRUE(buster->turning());
  const float zAtArrival = b.transform().position().z;
  // Six frames are 0.1 s, well inside the 0.4 s turn, so the walk back has to begin before the
  // turn is over.
  g.world.frames(6);
  EXPECT_LT(b.transform().position().z, zAtArrival);
  // Now 0.6 s after the arrival: the turn has ended, and the buster has not yet reached spot 0,
  // where it would turn again.
  g.world.frames(30);
  EXPECT_FALSE(buster->turning()) << "the 0.4 s turn has ended";
  EXPECT_GT(glm::dot(b.transform().forward(), Vec3(0, 0, -1)), 0.99f);
}

TEST(GhostBuster, AStandingBusterTurnsAQuarterAboutEveryTwoAndAHalfSeconds) {
  GameFixture g({{openLevel({standing({0, 0}, 0.0f, 2.0f, 90.0f, 0.5f)}), false}});
  g.world.frame();
  engine::SceneObject& b = g.find("Buster0");
  auto* buster = b.getComponent<GhostBuster>();
  auto yawAfter = [&](float seconds) {
    g.world.frames(static_cast<int>(seconds * 60.0f));
    return b.transform().eulerAngles().y;
  };
  EXPECT_NEAR(yawAfter(1.9f), 0.0f, 1e-3f) << "still counting down";
  EXPECT_NEAR(yawAfter(0.7f), 90.0f, 0.5f) << "2 s of countdown, then the 0.5 s turn";
  // A cycle is 2 s of waiting and 0.5 s of turning, so 7.5 s add three more quarter turns to the
  // first one.
  g.world.frames(static_cast<int>(7.5f * 60.0f));
  EXPECT_NEAR(buster->targetYaw(), 0.0f, 1e-3f) << "after four turns the target reads 0 again";
  const float y = b.transform().eulerAngles().y;
  // Rounding can leave the yaw a little under 360 instead of just over 0, and both mean the same
  // facing.
  EXPECT_TRUE(y < 1.0f || y > 359.0f) << y;
}

TEST(EnemyFieldofView, TheConeIsStrictAndWallsBlockTheLine) {
  struct Case {
    const char* what;
    float degreesOff;
    bool wall;
    bool seen;
  };
  const Case cases[] = {
      {"44 degrees off a 90-degree cone", 44.0f, false, true},
      {"46 degrees off", 46.0f, false, false},
      {"straight ahead behind a wall", 0.0f, true, false},
      {"straight ahead in the clear", 0.0f, false, true},
  };
  for (const Case& c : cases) {
    LevelPlan l = openLevel({standing({0, 0}, 0.0f)});
    if (c.wall) l.walls.push_back(WallPlan{{0.0f, 1.5f}, {2.0f, 1.5f, 0.3f}, 0.0f});
    GameFixture g({{l, false}});
    ASSERT_TRUE(g.built);
    g.world.frames(2);
    engine::SceneObject& ghost = g.find("Ghost");
    const float a = c.degreesOff * engine::kDeg2Rad;
    // The angle is measured from +z, the way a buster with facing 0 looks: sine goes to x and
    // cosine to z, always 3 units out. A 90-degree cone reaches 45 degrees to each side, so 44 is
    // seen and 46 is not.
    ghost.transform().setPosition({3.0f * std::sin(a), 0.0f, 3.0f * std::cos(a)});
    // One frame more than the 12 between looks, so at least one look falls after the move.
    g.world.frames(13);
    EXPECT_EQ(g.trace.count("ghostFounded"), c.seen ? 1U : 0U) << c.what;
    EXPECT_EQ(g.log.count(engine::LogLevel::Info, "Player Founded"), c.seen ? 1U : 0U) << c.what;
  }
}

TEST(EnemyFieldofView, LooksOnlyEveryFifthOfASecondOfGameTime) {
  GameFixture g({{openLevel({standing({0, 0}, 0.0f)}), false}});
  g.world.frames(2);  // the first look comes 12 frames after the vision's first frame
  engine::SceneObject& ghost = g.find("Ghost");
  ghost.transform().setPosition({0.0f, 0.0f, 3.0f});
  g.world.frames(5);
  ghost.transform().setPosition({-9.0f, 0.0f, -9.0f});  // in and out between two looks
  g.world.frames(30);
  EXPECT_EQ(g.trace.count("ghostFounded"), 0U);
  g.world.time().setTimeScale(0.0f);
  ghost.transform().setPosition({0.0f, 0.0f, 3.0f});
  g.world.frames(60);
  EXPECT_EQ(g.trace.count("ghostFounded"), 0U) << "a time scale of 0 stops every look";
  g.world.time().setTimeScale(1.0f);
  g.world.frames(13);
  EXPECT_EQ(g.trace.count("ghostFounded"), 1U);
  g.world.frames(60);
  EXPECT_EQ(g.trace.count("ghostFounded"), 1U) << "one sighting per buster";
}

TEST(GhostBuster, TwoBustersThatSeeTheGhostEachRunTheirCatch) {
  GameFixture g({{openLevel({standing({-2, 0}, 90.0f), standing({2, 0}, 270.0f)}), false}});
  g.world.frames(2);
  g.find("Ghost").transform().setPosition({0.0f, 0.0f, 0.0f});
  g.world.frames(13 + 60);
  EXPECT_EQ(g.trace.count("ghostFounded"), 2U);
  EXPECT_EQ(g.trace.count("ghostCaught"), 2U);
  EXPECT_EQ(g.trace.count("levelFailed"), 2U);
  const Vec3 death = g.assets.find<SharedVector3>("ghostDeathPos")->get();
  // Either buster may write last, giving (-1, 0, 0) or (1, 0, 0), so the test checks the distance
  // and not the point.
  EXPECT_NEAR(glm::length(death - Vec3(0.0f)), 1.0f, 1e-4f) << "halfway between the ghost and the last buster";
}

TEST(GhostBuster, ASightingDuringATurnFreezesItAndFacesTheGhost) {
  // A wait of 0.1 s and a turn of 2 s: after 14 frames the turn has begun and is far from done
  // when the ghost appears.
  GameFixture g({{openLevel({standing({0, 0}, 0.0f, 0.1f, 90.0f, 2.0f)}), false}});
  g.world.frames(2 + 12);  // the slow turn is under way
  engine::SceneObject& b = g.find("Buster0");
  engine::SceneObject& ghost = g.find("Ghost");
  ghost.transform().setPosition({2.0f, 0.0f, 2.0f});
  g.world.frames(12);
  ASSERT_EQ(g.trace.count("ghostFounded"), 1U);
  const Vec3 facing = b.transform().forward();
  g.world.frames(30);
  // Compared exactly, because a turn still running would change the facing a little in 30 frames.
  EXPECT_EQ(b.transform().forward(), facing) << "the turn is killed, not finished";
  EXPECT_GT(glm::dot(facing, glm::normalize(ghost.transform().position() - b.transform().position())), 0.99f);
}

}  // namespace
