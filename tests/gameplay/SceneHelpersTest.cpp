// The camera and body helpers as the shipped scene and levels use them, played headless
// through the real input path: the field of view fitted to every screen shape the game
// takes, the shake when a buster shoots, and the ghost's body under its speed cap.
#include <gtest/gtest.h>

#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "gameplay/CamDisplacement.h"
#include "gameplay/CameraAutoFOV.h"
#include "gameplay/RigidbodyVelocityLimiter.h"
#include "support/GameFixture.h"
#include "support/RoadsLevel.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using testing_support::GameFixture;

TEST(SceneHelpers, TheCameraShowsTheSameWidthOnEveryShapeAndThroughAResize) {
  // 9:21, 9:19.5 and 9:16 phones and a 3:4 tablet, then a window dragged to another shape.
  // On a floor of the shipped levels' size the tall phones keep the reference width; wider
  // shapes see more, as much as the floor's far end needs to stay in view, never less.
  struct Case {
    Vec2 screen;
    bool keepsWidth;
  };
  for (const Case c : {Case{{1080, 2520}, true}, Case{{1080, 2340}, true}, Case{{1080, 1920}, false},
                       Case{{768, 1024}, false}}) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
    LevelPlan level = testing_support::roadsLevel(90.0f);
    level.floorSize = {7.0f, 15.0f};
    GameFixture g({{level, false}}, nullptr, c.screen);
    ASSERT_TRUE(g.built) << g.problems.front().text();
    ASSERT_GT(g.framesUntil("gameplayStart"), 0);
    const engine::Camera& camera = *engine::Camera::main(g.world);
    const auto across = [&] {
      return 2.0f * std::atan(std::tan(camera.fieldOfView() * 0.5f * 0.017453292f) * camera.aspect()) * 57.29578f;
    };
    // The width a 3:4 screen shows at 50 degrees.
    const float width = 2.0f * std::atan(std::tan(25.0f * 0.017453292f) * 0.75f) * 57.29578f;
    if (c.keepsWidth) EXPECT_NEAR(across(), width, 0.01f);
    else EXPECT_GT(across(), width + 0.5f);
    g.input.setScreenSize({c.screen.x, c.screen.x * 1.5f});
    g.world.frame();
    EXPECT_GT(across(), width + 0.5f) << "after the resize to 2:3";
    g.input.setScreenSize({c.screen.x, c.screen.x * 2.2f});
    g.world.frame();
    EXPECT_NEAR(across(), width, 0.01f) << "after the resize to a tall phone";
    EXPECT_EQ(g.log.count(engine::LogLevel::Error), 0U);
  }
}

TEST(SceneHelpers, TheShotShakesTheViewAndItComesBackToRest) {
  GameFixture g({{testing_support::roadsLevel(270.0f), false}});
  ASSERT_TRUE(g.built) << g.problems.front().text();
  ASSERT_GT(g.framesUntil("gameplayStart"), 0);
  engine::Transform& rig = g.find("CameraRig").transform();
  engine::Transform& eye = g.find("Main Camera").transform();
  ASSERT_EQ(eye.parent(), &rig);
  g.input.press({540.0f, 400.0f});
  g.world.frame();
  g.input.move({540.0f, 520.0f});  // straight up into the standing buster's cone
  ASSERT_GT(g.framesUntil("ghostFounded", 600), 0);
  float largest = 0.0f;
  for (int i = 0; i < 30; ++i) {
    g.world.frame();
    largest = std::max(largest, glm::length(rig.localPosition()));
  }
  EXPECT_GT(largest, 0.02f) << "the view shook";
  EXPECT_EQ(rig.localPosition(), Vec3(0.0f)) << "and is back at rest";
  EXPECT_TRUE(g.find("Main Camera").getComponent<CamDisplacement>() != nullptr);
}

TEST(SceneHelpers, TheGhostsBodyIsCappedAtItsGlidingSpeed) {
  GameFixture g({{testing_support::roadsLevel(90.0f), false}});
  ASSERT_TRUE(g.built) << g.problems.front().text();
  ASSERT_GT(g.framesUntil("gameplayStart"), 0);
  engine::SceneObject& ghost = g.find("Ghost");
  auto* limiter = ghost.getComponent<RigidbodyVelocityLimiter>();
  ASSERT_NE(limiter, nullptr);
  EXPECT_EQ(limiter->currentMaxVelocity(), 4.0f);
  // A push of 10 units a second is cut to 4 by the next physics step, before the ghost's
  // own step zeroes it.
  auto& body = *ghost.getComponent<engine::RigidBody>();
  const Vec3 before = ghost.transform().position();
  body.velocity = {10.0f, 0.0f, 0.0f};
  g.world.frame();
  const float moved = ghost.transform().position().x - before.x;
  EXPECT_GT(moved, 0.0f) << "a physics step ran in the frame";
  EXPECT_NEAR(moved, 4.0f * g.world.time().fixedDeltaTime(), 1e-4f);
}

}  // namespace
