// The two roads through a level, played headless through the real input path: the fail
// road (the ghost steered into a buster's cone) and the win road (the ghost reaches the
// bed and beats the reaper).
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "gameplay/BedManager.h"
#include "gameplay/CamDisplacement.h"
#include "gameplay/GhostBuster.h"
#include "gameplay/Joystick.h"
#include "shared/SharedBool.h"
#include "shared/Signal.h"
#include "shared/SharedVector3.h"
#include "support/GameFixture.h"
#include "support/RoadsLevel.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using testing_support::GameFixture;


// Holds the finger down in the lower half and drags it straight up: full deflection up,
// which the ghost turns into +z at 2 units a second.
void steerUp(GameFixture& g) {
  // The press gets its own frame to fix the centre. The drag of 120 pixels is well beyond the
  // joystick's cap, and it takes effect in the next frame the caller steps.
  g.input.press({540.0f, 400.0f});
  g.world.frame();
  g.input.move({540.0f, 520.0f});
}

TEST(Roads, TheFailRoad) {
  GameFixture g({{testing_support::roadsLevel(270.0f), false}});
  ASSERT_TRUE(g.built) << g.problems.front().text();
  ASSERT_GT(g.framesUntil("gameplayStart"), 0);
  engine::SceneObject& ghost = g.find("Ghost");
  engine::SceneObject& buster = g.find("Buster1");
  steerUp(g);
  // Allows ten seconds for the ghost to be seen.
  ASSERT_GT(g.framesUntil("ghostFounded", 600), 0);
  const std::uint64_t foundFrame = g.world.time().frameCount();
  EXPECT_EQ(g.log.count(engine::LogLevel::Info, "Player Founded"), 1U);
  // Looks fall in frames 1, 13, 25 and so on, which all leave a remainder of 1 when divided by 12.
  EXPECT_EQ(foundFrame % 12, 1U) << "the vision looks every 0.2 s (12 frames) after its first frame";
  const Vec3 ghostAt = ghost.transform().position();
  const Vec3 busterAt = buster.transform().position();
  EXPECT_LT(ghostAt.z, -1.5f) << "seen as soon as it entered the 30-degree half cone";
  const Vec3 death = g.assets.find<SharedVector3>("ghostDeathPos")->get();
  EXPECT_NEAR(glm::distance(death, (busterAt + ghostAt) * 0.5f), 0.0f, 1e-4f) << "the death point is the midpoint";
  EXPECT_GT(glm::dot(ghost.transform().forward(), glm::normalize(busterAt - ghostAt)), 0.99f)
      << "the ghost is turned to face the buster";
  auto* cam = g.find("Main Camera").getComponent<CamDisplacement>();
  EXPECT_TRUE(cam->isZooming()) << "the camera zooms toward the catch point";
  // The finger is never lifted on this road, so the lock is what keeps it from steering the caught
  // ghost.
  EXPECT_TRUE(g.find("Canvas/Joystick").getComponent<Joystick>()->locked());

  ASSERT_GT(g.framesUntil("ghostCaught", 120), 0);
  EXPECT_EQ(g.world.time().frameCount() - foundFrame, 60U) << "caught animDur (1 s) after the shot";
  // Neighbouring places in the trace mean that no other traced signal came between the catch and
  // the failure.
  EXPECT_EQ(g.trace.indexOf("levelFailed"), g.trace.indexOf("ghostCaught") + 1);
  EXPECT_FALSE(g.assets.find<SharedBool>("gameState")->get());
  // The 60 frames up to the catch have room for five more looks, yet the ghost is announced a
  // single time.
  EXPECT_EQ(g.trace.count("ghostFounded"), 1U);
  EXPECT_EQ(g.trace.count("levelLost"), 1U);
  ASSERT_GT(g.framesUntil("loseScreen", 200), 0);
  EXPECT_TRUE(g.find("Canvas/LosePanel").activeSelf());
  EXPECT_EQ(g.log.count(engine::LogLevel::Error), 0U) << "the road runs without a single error line";
}

TEST(Roads, TheWinRoad) {
  GameFixture g({{testing_support::roadsLevel(90.0f), false}});
  ASSERT_TRUE(g.built) << g.problems.front().text();
  ASSERT_GT(g.framesUntil("gameplayStart"), 0);
  engine::SceneObject& ghost = g.find("Ghost");
  auto* bedManager = g.find("Bed").getComponent<BedManager>();
  // Starts as true, so the check below also fails if the listener never ran.
  bool reaperExistedAtSpawn = true;
  g.assets.find<Signal>("reaperSpawn")->bind(ghost, [&] { reaperExistedAtSpawn = bedManager->reaper() != nullptr; });
  steerUp(g);
  ASSERT_GT(g.framesUntil("reaperSpawn", 600), 0);
  EXPECT_FALSE(reaperExistedAtSpawn) << "listeners of the spawn run before the reaper exists";
  EXPECT_TRUE(g.find("Main Camera").getComponent<CamDisplacement>()->isZooming()) << "the bed zoom";
  // The search for the tutorial begins at this place, because the steering tutorial may have
  // raised the same signal earlier in the run.
  const int spawnIndex = g.trace.indexOf("reaperSpawn");
  EXPECT_LT(spawnIndex, g.trace.indexOf("showTutorial", spawnIndex)) << "the tapping tutorial follows the spawn";
  engine::SceneObject& bed = g.find("Bed");
  auto* manager = bed.getComponent<BedManager>();
  ASSERT_NE(manager->reaper(), nullptr);
  // The bed carries a marker for each fighter. The ghost must stand on one and the reaper on the
  // other, each facing the opposite marker.
  const Vec3 ghostMarker = g.find("Bed/GhostPos").transform().position();
  const Vec3 reaperMarker = g.find("Bed/ReaperPos").transform().position();
  EXPECT_NEAR(glm::distance(ghost.transform().position(), ghostMarker), 0.0f, 1e-4f);
  EXPECT_GT(glm::dot(ghost.transform().forward(), glm::normalize(reaperMarker - ghostMarker)), 0.999f);
  engine::SceneObject& reaper = *manager->reaper();
  // The reaper hangs under the bed, so its place and facing are compared in world space.
  EXPECT_EQ(reaper.transform().parent(), &bed.transform());
  EXPECT_NEAR(glm::distance(reaper.transform().position(), reaperMarker), 0.0f, 1e-4f);
  EXPECT_GT(glm::dot(reaper.transform().forward(), glm::normalize(ghostMarker - reaperMarker)), 0.999f);

  // The finger is still down; the joystick stays locked through the fight.
  auto* joystick = g.find("Canvas/Joystick").getComponent<Joystick>();
  EXPECT_TRUE(joystick->locked());
  // The steering finger has to be lifted first, so that the first tap of the fight is a press of
  // its own.
  g.input.release({540.0f, 520.0f});
  g.world.frames(3);
  // One tap closes the tutorial and fourteen hit, which leaves the reaper a single point for the
  // tap after the loop. The position is checked after each tap because the same touches also reach
  // the joystick.
  for (int i = 0; i < 15; ++i) {
    g.tap();
    EXPECT_TRUE(joystick->locked());
    EXPECT_NEAR(glm::distance(ghost.transform().position(), ghostMarker), 0.0f, 1e-3f) << "taps do not steer";
  }
  // The other one is the steering tutorial, closed by the press that began the drag.
  EXPECT_EQ(g.trace.count("hideTutorial"), 2U) << "the first tap of the fight closed the tapping tutorial";
  g.tap();  // the sixteenth: the reaper dies and the ghost turns toward the body
  EXPECT_EQ(g.trace.count("hitReaper"), 14U);
  EXPECT_EQ(g.trace.count("reaperDeath"), 1U);
  // Kept as a frame number, so the wait can be measured between two signals: 90 frames at 60 a
  // second are 1.5 s.
  const std::uint64_t death = g.trace.first("reaperDeath");
  ASSERT_GT(g.framesUntil("levelWon", 200), 0);
  EXPECT_EQ(g.trace.first("ghostWon") - death, 90U) << "1.5 s after entering the body";
  // The shared state tells the roads apart: true after a win, false after a loss.
  EXPECT_TRUE(g.assets.find<SharedBool>("gameState")->get());
  EXPECT_TRUE(g.find("Main Camera").getComponent<CamDisplacement>()->isZooming()) << "the win zoom";
  ASSERT_GT(g.framesUntil("winScreen", 200), 0);
  EXPECT_TRUE(g.find("Canvas/WinPanel").activeSelf());
  // Read after the win screen has come up, so the reaper must still exist and stay in its death
  // state until then.
  EXPECT_TRUE(reaper.getComponent<engine::Animator>()->isInState("death")) << "the reaper played its death";
  EXPECT_EQ(g.log.count(engine::LogLevel::Error), 0U) << "the road runs without a single error line";
}

}  // namespace
