// Turning tweens: to Euler angles by the shortest way, and toward a point.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/random/Random.h"
#include "engine/tween/RotationArc.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// The distance between two angles in degrees, the short way round.
float angleApart(float a, float b) {
  const float d = std::fmod(std::abs(a - b), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

class TurnTweenTest : public ::testing::Test {
protected:
  World world;
  Tweens& tweens = world.service<Tweens>();
  SceneObject& buster = world.createObject("Buster");
  Transform& t = buster.transform();

  void SetUp() override {
    tweens.setDefaultEase(Ease::Linear);
    world.frame();
  }
  float yaw() const { return t.localEulerAngles().y; }
};

TEST_F(TurnTweenTest, TurnsToEulerAnglesByTheShortestWay) {
  struct Case {
    float from;
    float to;
    float halfway;
  };
  const Case cases[] = {
      {350.0f, 10.0f, 0.0f},   // through 0, not back through 180
      {10.0f, 350.0f, 0.0f},
      {0.0f, 270.0f, 315.0f},  // -90 is shorter than +270
      {270.0f, 360.0f, 315.0f},
      {90.0f, 180.0f, 135.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    t.setLocalEulerAngles({0.0f, c.from, 0.0f});
    tweens.rotateTo(t, {0.0f, c.to, 0.0f}, 0.5f);
    world.frames(15);
    EXPECT_LT(angleApart(yaw(), c.halfway), 0.01f);
    world.frames(15);
    EXPECT_LT(angleApart(yaw(), c.to), 1e-3f);
    EXPECT_FALSE(tweens.isTweening(t));
  }
}

TEST_F(TurnTweenTest, FourQuarterTurnsComeBackToTheStart) {
  // A standing buster: +90 degrees of target yaw per turn, the target kept below 360 by
  // a remainder once each turn ends.
  float target = 0.0f;
  for (int turn = 1; turn <= 4; ++turn) {
    SCOPED_TRACE(turn);
    const float before = yaw();
    target += 90.0f;
    bool ended = false;
    tweens.rotateTo(t, {0.0f, target, 0.0f}, 0.5f).onComplete([&] {
      target = std::fmod(target, 360.0f);
      ended = true;
    });
    world.frames(15);
    EXPECT_LT(angleApart(yaw(), before + 45.0f), 0.01f);
    world.frames(15);
    EXPECT_TRUE(ended);
    EXPECT_LT(angleApart(yaw(), before + 90.0f), 1e-3f);
  }
  EXPECT_EQ(target, 0.0f);
  EXPECT_LT(angleApart(yaw(), 0.0f), 1e-3f);
}

TEST_F(TurnTweenTest, TheStartRotationIsTheOneItHasWhenItStarts) {
  tweens.rotateTo(t, {0.0f, 90.0f, 0.0f}, 1.0f);
  t.setLocalEulerAngles({0.0f, 80.0f, 0.0f});  // before the first advance
  world.frames(30);
  EXPECT_LT(angleApart(yaw(), 85.0f), 0.01f);
}

TEST_F(TurnTweenTest, LookAtTurnsTowardAWorldPointWithStartAndEndCallbacks) {
  // Under a parent that is turned itself, so a mix-up of local and world rotation shows.
  SceneObject& parent = world.createObject("Parent");
  parent.transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
  t.setParent(&parent.transform(), false);
  t.setLocalRotation(identityRotation());
  const Vec3 point = t.position() + Vec3{0.0f, 0.0f, 5.0f};  // straight ahead in the world

  bool turning = false;
  int ends = 0;
  tweens.lookAt(t, point, 0.3f)
      .onStart([&] { turning = true; })
      .onComplete([&] {
        turning = false;
        ++ends;
      });
  EXPECT_FALSE(turning);
  world.frame();
  EXPECT_TRUE(turning);
  world.frames(8);  // 9 of 18 frames: halfway from world yaw 90 to 0
  EXPECT_LT(angleApart(t.eulerAngles().y, 45.0f), 0.01f);
  world.frames(9);
  EXPECT_FALSE(turning);
  EXPECT_EQ(ends, 1);
  EXPECT_LT(rotation::angleBetween(t.forward(), axis::forward), 0.01f);
  EXPECT_LT(rotation::angleBetween(t.up(), axis::up), 0.01f);
}

TEST_F(TurnTweenTest, LookingAtItsOwnPositionTurnsNothing) {
  t.setLocalEulerAngles({0.0f, 30.0f, 0.0f});
  tweens.lookAt(t, t.position(), 0.2f);
  world.frames(20);
  EXPECT_LT(angleApart(yaw(), 30.0f), 1e-3f);
}

TEST_F(TurnTweenTest, AKillFreezesATurnHalfway) {
  tweens.rotateTo(t, {0.0f, 90.0f, 0.0f}, 1.0f);
  world.frames(30);
  tweens.killAll(t);
  world.frames(60);
  EXPECT_LT(angleApart(yaw(), 45.0f), 0.01f);
}

TEST(RotationArc, FollowsTheShortestGreatCircleAtEvenSpeed) {
  Random::seed(3);
  auto randomRotation = [] {
    return rotation::fromEuler({Random::range(0.0f, 360.0f), Random::range(0.0f, 360.0f), Random::range(0.0f, 360.0f)});
  };
  for (int i = 0; i < 200; ++i) {
    const Quat from = randomRotation();
    const Quat to = randomRotation();
    const RotationArc arc(from, to);
    EXPECT_LE(arc.degrees(), 180.0f + 1e-3f);
    for (float t : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f, -0.2f, 1.3f}) {
      // glm's slerp also takes the short way, and carries on past the ends.
      const Quat expected = glm::slerp(from, to, t);
      EXPECT_GT(std::abs(glm::dot(arc.at(t), expected)), 1.0f - 1e-5f) << i << " at " << t;
    }
  }
}

}  // namespace
}  // namespace engine
