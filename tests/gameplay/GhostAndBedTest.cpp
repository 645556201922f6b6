/*
 * Runs a nearly bare level headless and checks how the ghost moves, how long it needs to win after
 * entering the body, and what the bed does with objects that touch it. The tests stand in for the
 * joystick by writing its shared speed and vector, or teleport objects onto the bed, and then step
 * frames so that movement and contacts are worked out. Results are read from transforms, from the
 * count of each signal in the trace and from the error log. Each level is stepped two frames
 * before anything is looked up or measured.
 */
#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/BedManager.h"
#include "gameplay/GhostDisplacement.h"
#include "shared/SharedFloat.h"
#include "shared/SharedVector2.h"
#include "support/GameFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using testing_support::GameFixture;

// The ghost starts 15 units from the bed, so the two meet only in a test that moves the ghost
// there.
LevelPlan emptyLevel() {
  LevelPlan l;
  l.name = "Empty";
  l.floorSize = {20.0f, 20.0f};
  l.ghostStart = {0.0f, -8.0f};
  l.ghostSpeed = 4.0f;
  l.bed.position = {0.0f, 7.0f};
  return l;
}

TEST(GhostDisplacement, MovesAtSpeedTimesStrengthAndKeepsItsFacingWithoutADirection) {
  GameFixture g({{emptyLevel(), false}});
  g.world.frames(2);
  engine::SceneObject& ghost = g.find("Ghost");
  auto& strength = *g.assets.find<SharedFloat>("joySpeed");
  auto& direction = *g.assets.find<SharedVector2>("joyVector");
  // The joystick writes these every frame only while steered; set them as it would.
  strength.set(0.5f);
  direction.set({1.0f, 0.0f});
  const Vec3 start = ghost.transform().position();
  // Sixty frames are one second of game time, which makes the expected distance 0.5 x 4 x 1 = 2
  // units along x.
  g.world.frames(60);
  EXPECT_NEAR(ghost.transform().position().x - start.x, 2.0f, 1e-3f) << "0.5 x 4 = 2 units a second";
  EXPECT_NEAR(ghost.transform().position().y, start.y, 1e-6f);
  EXPECT_GT(glm::dot(ghost.transform().forward(), Vec3(1, 0, 0)), 0.999f);
  direction.set({0.0f, 0.0f});
  // The strength is still 0.5 here, so the exact comparison below proves that a zero direction
  // alone stops the ghost.
  const Vec3 stopped = ghost.transform().position();
  g.world.frames(30);
  EXPECT_EQ(ghost.transform().position(), stopped);
  EXPECT_GT(glm::dot(ghost.transform().forward(), Vec3(1, 0, 0)), 0.999f) << "the facing stays";
}

TEST(GhostDisplacement, EachEntryIntoTheBodyWinsOneAndAHalfSecondsLater) {
  GameFixture g({{emptyLevel(), false}});
  g.world.frames(2);
  auto* ghost = g.find("Ghost").getComponent<GhostDisplacement>();
  ghost->EnterBody();
  // The entries lie 30 frames apart and each waits 90 frames: the first win is due at frame 90 and
  // the second at 120. One win after 90 frames shows that the second entry did not restart the
  // first wait.
  g.world.frames(30);
  ghost->EnterBody();
  g.world.frames(60);
  EXPECT_EQ(g.trace.count("ghostWon"), 1U);
  g.world.frames(30);
  EXPECT_EQ(g.trace.count("ghostWon"), 2U);

  GameFixture paused({{emptyLevel(), false}});
  paused.world.frames(2);
  paused.find("Ghost").getComponent<GhostDisplacement>()->EnterBody();
  paused.world.time().setTimeScale(0.0f);
  // Unpaused, 600 frames would be ten seconds, far beyond the 1.5 s wait.
  paused.world.frames(600);
  EXPECT_EQ(paused.trace.count("ghostWon"), 0U) << "game time does not pass while paused";
}

TEST(BedManager, OnlyTheGhostsLayerArrivesAndOnlyOnce) {
  GameFixture g({{emptyLevel(), false}});
  g.world.frames(2);
  engine::SceneObject& ghost = g.find("Ghost");
  engine::SceneObject& bed = g.find("Bed");
  auto* manager = bed.getComponent<BedManager>();

  // Something else that moves through the bed changes nothing.
  engine::SceneObject& crate = g.world.createObject("Crate");
  // The crate has a collider and a body like the impostor in the next test, but keeps its default
  // layer, so the layer is what rules it out.
  crate.addComponent<engine::CapsuleCollider>();
  crate.addComponent<engine::RigidBody>();
  crate.transform().setPosition(bed.transform().position());
  g.world.frames(3);
  EXPECT_FALSE(manager->ghostArrived());

  const Vec3 away = ghost.transform().position();
  // Moving away between the visits ends the contact, so the second visit is a new one that the bed
  // must ignore.
  for (int visit = 0; visit < 2; ++visit) {
    ghost.transform().setPosition(bed.transform().position());
    g.world.frames(3);
    ghost.transform().setPosition(away);
    g.world.frames(3);
  }
  EXPECT_TRUE(manager->ghostArrived());
  EXPECT_EQ(g.trace.count("reaperSpawn"), 1U);
  // The signal count alone would not show a second reaper being created, so the bed's children are
  // counted as well.
  std::size_t reapers = 0;
  for (engine::Transform* c : bed.transform().children())
    if (c->object().name() == "Reaper(Clone)") ++reapers;
  EXPECT_EQ(reapers, 1U);
}

TEST(BedManager, AGhostLayerObjectWithoutTheGhostIsReportedAndTriedAgain) {
  GameFixture g({{emptyLevel(), false}});
  g.world.frames(2);
  engine::SceneObject& bed = g.find("Bed");
  engine::SceneObject& impostor = g.world.createObject("Impostor");
  // Layer 6 gets the object past the check that the crate fails, although it has no
  // GhostDisplacement.
  impostor.setLayer(6);
  impostor.addComponent<engine::CapsuleCollider>();
  impostor.addComponent<engine::RigidBody>();
  impostor.transform().setPosition(bed.transform().position());
  g.world.frames(3);
  // One error after three frames of touching: the report comes once per contact, not once per
  // frame.
  EXPECT_EQ(g.log.count(engine::LogLevel::Error, "missing reference in BedManager on 'Bed'"), 1U);
  EXPECT_FALSE(bed.getComponent<BedManager>()->ghostArrived());
  EXPECT_EQ(g.trace.count("reaperSpawn"), 0U);
  impostor.transform().setPosition({5.0f, 0.0f, 0.0f});
  g.world.frames(3);
  impostor.transform().setPosition(bed.transform().position());
  g.world.frames(3);
  EXPECT_EQ(g.log.count(engine::LogLevel::Error, "missing reference in BedManager on 'Bed'"), 2U) << "the next contact tries again";
}

}  // namespace
