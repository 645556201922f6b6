/*
 * Checks that a body's speed is cut to a limit during physics steps, that the limit can be changed
 * for good or for a while, and where the limiter gets its body from. The tests set a velocity, run
 * a frame of fixed length and read the velocity back. The limiter acts on a body it holds a
 * reference to: the fixture fills that reference by hand, and the last test gets it from scene
 * data. Timed limits are counted in frames of 0.1 s, so the order and number of frames decide
 * which limit is in force.
 */
#include <gtest/gtest.h>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneLoader.h"
#include "gameplay/RigidbodyVelocityLimiter.h"
#include "level/WispTypes.h"
#include "support/Fields.h"

namespace {

using engine::Vec3;

// A body with a limiter, on a clock of 0.1 s frames (five physics steps each).
struct Capped {
  engine::World world{std::make_unique<engine::FixedStepClock>(0.1f)};
  engine::SceneObject& ball = world.createObject("Ball");
  engine::RigidBody& body = ball.addComponent<engine::RigidBody>();
  RigidbodyVelocityLimiter& limiter = ball.addComponent<RigidbodyVelocityLimiter>();

  // A limiter added at run time holds no body, so the reference is set through its field by name.
  // This happens before the first frame, so the limiter is complete when it starts.
  Capped() {
    testing_support::field<engine::Ref<engine::RigidBody>>(limiter, "rigidbody") = engine::Ref<engine::RigidBody>(body);
    world.frame();
  }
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
  // The whole vector is scaled by 100 / 150, so 90 becomes 60 and 120 becomes 80 and the direction
  // stays.
  EXPECT_NEAR(c.body.velocity.x, 60.0f, 1e-3f);
  EXPECT_NEAR(c.body.velocity.z, 80.0f, 1e-3f);
  // Compared exactly: a body at the cap must not be rescaled, which could bring in a rounding
  // error.
  EXPECT_EQ(c.capped({0.0f, 100.0f, 0.0f}), 100.0f) << "exactly at the cap is left alone";
  EXPECT_EQ(c.body.velocity, Vec3(0.0f, 100.0f, 0.0f));

  // A negative limit acts as zero; scaling by it would send the body backwards instead.
  c.limiter.OverrideMaxVelocity(-5.0f);
  EXPECT_EQ(c.capped({3.0f, 0.0f, 0.0f}), 0.0f) << "a negative cap holds the body still";
}

TEST(RigidbodyVelocityLimiter, ATemporaryCapReturnsAfterItsDurationInRealTime) {
  Capped c;
  // This restore would be due at 1.0 s. The second call comes at 0.5 s and moves it to 1.5 s.
  c.limiter.TemporarilyOverrideMaxVelocity(10.0f, 1.0f);
  c.world.frames(5);
  c.limiter.TemporarilyOverrideMaxVelocity(20.0f, 1.0f);  // the first restore is cancelled
  c.world.time().setTimeScale(0.0f);                      // and a pause does not hold it
  c.limiter.OverrideMaxVelocity(30.0f);                   // undone when the restore fires
  // Now at 1.4 s. Had the first restore still been alive it would have fired at 1.0 s, and the
  // limit would already read 100.
  c.world.frames(9);  // 0.9 s after the second call
  EXPECT_EQ(c.limiter.currentMaxVelocity(), 30.0f);
  // At 1.6 s the deadline of 1.5 s has passed by a frame. The limit goes back to the initial 100,
  // not to the 10, 20 or 30 set in between.
  c.world.frames(2);
  EXPECT_EQ(c.limiter.currentMaxVelocity(), 100.0f);

  c.limiter.OverrideMaxVelocity(5.0f);
  c.limiter.RestoreInitialLimit();
  EXPECT_EQ(c.limiter.currentMaxVelocity(), 100.0f);
}

TEST(RigidbodyVelocityLimiter, TakesTheBodyOnItsObjectFromSceneDataAndDoesNothingWithoutOne) {
  // The loader finds components by name, so the types are registered before any scene text is
  // read.
  registerWispTypes();
  engine::World world;
  engine::AssetStore assets;
  engine::SceneLoader loader(world, assets);
  ASSERT_TRUE(loader.loadText(R"({ "objects": [ { "name": "Ghost", "components": [
      { "component": "RigidBody" }, { "component": "RigidbodyVelocityLimiter", "maxVelocity": 4 } ] } ] })",
                              "ghost.json", engine::LoadTarget::Templates))
      << loader.problems()[0].text();
  // The data is loaded as templates, so a live object has to be made from the first root before
  // physics can move it.
  engine::SceneObject& ghost = world.instantiate(*loader.roots()[0]);
  auto& body = *ghost.getComponent<engine::RigidBody>();
  world.frame();
  body.velocity = {0.0f, 0.0f, 9.0f};
  world.frame();
  EXPECT_EQ(body.velocity, Vec3(0.0f, 0.0f, 4.0f)) << "the clone caps its own body, the one beside it in the data";

  // Added at run time, it keeps no body, even with one beside it.
  engine::SceneObject& late = world.createObject("Late");
  auto& lateBody = late.addComponent<engine::RigidBody>();
  late.addComponent<RigidbodyVelocityLimiter>();
  // 150 is above the default limit of 100, so a limiter that had found this body would have cut
  // it.
  lateBody.velocity = {150.0f, 0.0f, 0.0f};
  world.frame();
  EXPECT_EQ(lateBody.velocity, Vec3(150.0f, 0.0f, 0.0f));
}

}  // namespace
