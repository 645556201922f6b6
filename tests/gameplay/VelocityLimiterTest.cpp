#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/RigidbodyVelocityLimiter.h"

namespace {

using engine::Vec3;

// A body with a limiter, on a clock of 0.1 s frames (five physics steps each).
struct Capped {
  engine::World world{std::make_unique<engine::FixedStepClock>(0.1f)};
  engine::SceneObject& ball = world.createObject("Ball");
  engine::RigidBody& body = ball.addComponent<engine::RigidBody>();
  RigidbodyVelocityLimiter& limiter = ball.addComponent<RigidbodyVelocityLimiter>();

  Capped() { world.frame(); }
  // The speed after one physics step that starts at `velocity`.
  float capped(const Vec3& velocity) {
    body.velocity = velocity;
    world.frame();
    return glm::length(body.velocity);
  }
};

TEST(RigidbodyVelocityLimiter, SlowsAFasterBodyToTheCapInTheSameDirection) {
  Capped c;
  EXPECT_EQ(c.limiter.currentMaxVelocity(), 100.0f);
  c.body.velocity = {90.0f, 0.0f, 120.0f};  // 150
  c.world.frame();
  EXPECT_NEAR(c.body.velocity.x, 60.0f, 1e-3f);
  EXPECT_NEAR(c.body.velocity.z, 80.0f, 1e-3f);
  EXPECT_EQ(c.capped({0.0f, 100.0f, 0.0f}), 100.0f) << "exactly at the cap is left alone";
  EXPECT_EQ(c.body.velocity, Vec3(0.0f, 100.0f, 0.0f));

  c.limiter.OverrideMaxVelocity(-5.0f);
  EXPECT_EQ(c.capped({3.0f, 0.0f, 0.0f}), 0.0f) << "a negative cap holds the body still";
}

TEST(RigidbodyVelocityLimiter, ATemporaryCapReturnsAfterItsDurationInRealTime) {
  Capped c;
  c.limiter.TemporarilyOverrideMaxVelocity(10.0f, 1.0f);
  c.world.frames(5);
  c.limiter.TemporarilyOverrideMaxVelocity(20.0f, 1.0f);  // the first restore is cancelled
  c.world.time().setTimeScale(0.0f);                      // and a pause does not hold it
  c.limiter.OverrideMaxVelocity(30.0f);                   // undone when the restore fires
  c.world.frames(9);  // 0.9 s after the second call
  EXPECT_EQ(c.limiter.currentMaxVelocity(), 30.0f);
  c.world.frames(2);
  EXPECT_EQ(c.limiter.currentMaxVelocity(), 100.0f);

  c.limiter.OverrideMaxVelocity(5.0f);
  c.limiter.RestoreInitialLimit();
  EXPECT_EQ(c.limiter.currentMaxVelocity(), 100.0f);
}

TEST(RigidbodyVelocityLimiter, TakesTheBodyOnItsObjectAndDoesNothingWithoutOne) {
  engine::World world;
  engine::SceneObject& ghost = world.createObject("Ghost");
  auto& body = ghost.addComponent<engine::RigidBody>();
  ghost.addComponent<RigidbodyVelocityLimiter>().maxVelocity = 4.0f;
  world.frame();
  body.velocity = {0.0f, 0.0f, 9.0f};
  world.frame();
  EXPECT_EQ(body.velocity, Vec3(0.0f, 0.0f, 4.0f)) << "the body next to it, taken at creation";

  // Added at run time to an object without a body, it keeps none, even once one comes.
  engine::SceneObject& late = world.createObject("Late");
  late.addComponent<RigidbodyVelocityLimiter>();
  auto& lateBody = late.addComponent<engine::RigidBody>();
  lateBody.velocity = {150.0f, 0.0f, 0.0f};
  world.frame();
  EXPECT_EQ(lateBody.velocity, Vec3(150.0f, 0.0f, 0.0f));
}

}  // namespace
