// The position shake: within its strength, back at rest at the end, fading, and never
// adding up when a running shake is completed first.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

class ShakeTweenTest : public ::testing::Test {
protected:
  // The members below refer into the world, so it has to be declared, and thereby built, before
  // them.
  World world;
  Tweens& tweens = world.service<Tweens>();
  SceneObject& camera = world.createObject("Camera");
  Transform& t = camera.transform();
  const Vec3 rest{1.0f, 2.0f, -10.0f};

  void SetUp() override {
    // A fixed seed makes the random paths the same on every run.
    Random::seed(7);
    t.setLocalPosition(rest);
    world.frame();
  }

  // The offsets from rest, one per frame, until the shake has ended.
  std::vector<Vec3> run(ShakeTween& shake) {
    // The loop asks for the shake by its id and does not touch the tween itself again. The cap of
    // 1000 frames ends the loop even if the shake never does.
    const TweenId id = shake.id();
    std::vector<Vec3> offsets;
    for (int frame = 0; frame < 1000 && tweens.isActive(id); ++frame) {
      world.frame();
      offsets.push_back(t.localPosition() - rest);
    }
    return offsets;
  }
};

TEST_F(ShakeTweenTest, StaysWithinItsStrengthAndEndsExactlyAtRest) {
  struct Case {
    const char* name;
    Vec3 strength;
    int vibrato;
    float randomness;
    bool fadeOut;
    Ease ease;
  };
  const Case cases[] = {
      {"defaults", {0.5f, 0.5f, 0.0f}, 10, 90.0f, true, Ease::OutQuad},
      {"no fade, wild", {1.0f, 0.2f, 0.3f}, 30, 180.0f, false, Ease::Linear},
      {"overshooting ease", {0.4f, 0.4f, 0.4f}, 20, 45.0f, true, Ease::OutElastic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& shake = tweens.shakePosition(t, 0.5f, c.strength, c.vibrato, c.randomness, c.fadeOut).setEase(c.ease);
    // setEase returns the base tween type; the object behind it is still the ShakeTween made
    // above, so the cast back holds.
    const std::vector<Vec3> offsets = run(static_cast<ShakeTween&>(shake));
    // Half a second gives 30 offsets, as a frame lasts a sixtieth of a second.
    ASSERT_EQ(offsets.size(), 30U);
    bool moved = false;
    for (const Vec3& o : offsets) {
      for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(o[axis]), c.strength[axis] + 1e-5f);
      moved = moved || glm::length(o) > 0.05f;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(t.localPosition(), rest);
  }
}

TEST_F(ShakeTweenTest, FadesOutTowardTheEnd) {
  auto& shake = tweens.shakePosition(t, 1.0f, {1.0f, 1.0f, 1.0f}, 20, 90.0f, true);
  shake.setEase(Ease::Linear);
  float early = 0.0f;
  float late = 0.0f;
  world.frame();  // starts it: the path is made from the rest position
  // Samples the first quarter (0 to 0.249) and the last (0.75 to 0.999) in steps of a thousandth,
  // and keeps the longest offset of each.
  for (int i = 0; i < 250; ++i) {
    early = std::max(early, glm::length(shake.offsetAt(static_cast<float>(i) / 1000.0f)));
    late = std::max(late, glm::length(shake.offsetAt(0.75f + static_cast<float>(i) / 1000.0f)));
  }
  EXPECT_GT(early, 0.5f);
  EXPECT_LT(late, 0.5f * early);
}

TEST_F(ShakeTweenTest, WithoutRandomnessItShakesAlongOneLine) {
  auto& shake = tweens.shakePosition(t, 1.0f, {1.0f, 1.0f, 1.0f}, 10, 0.0f, false);
  world.frame();
  // The ten offsets divide the shake into eleven even steps, with rest at 0 and at 11 / 11, so
  // offset i is reached at i / 11.
  const Vec3 first = shake.offsetAt(1.0f / 11.0f);  // the first offset of ten
  ASSERT_GT(glm::length(first), 0.5f);
  for (int i = 2; i <= 10; ++i) {
    const Vec3 o = shake.offsetAt(static_cast<float>(i) / 11.0f);
    // The cross product of parallel vectors is zero, whichever way each of them points.
    EXPECT_LT(glm::length(glm::cross(o, first)), 1e-4f) << i;
    // Back and forth: each offset points against the one before.
    EXPECT_LT(glm::dot(o, shake.offsetAt(static_cast<float>(i - 1) / 11.0f)), 0.0f) << i;
  }
}

TEST_F(ShakeTweenTest, ShakingAgainAfterCompletingNeverAddsUp) {
  auto& first = tweens.shakePosition(t, 0.5f, {0.5f, 0.5f, 0.5f});
  bool firstEnded = false;
  first.onComplete([&] { firstEnded = true; });
  // Ten of the shake's 30 frames leave it in mid-course, away from rest.
  world.frames(10);
  ASSERT_NE(t.localPosition(), rest);

  // Completing puts the transform back at rest before the second shake begins. That one takes its
  // rest position when it starts, so starting from a displaced position would shift where it ends.
  tweens.completeAll(t);
  EXPECT_TRUE(firstEnded);
  EXPECT_EQ(t.localPosition(), rest);
  auto& second = tweens.shakePosition(t, 0.5f, {0.5f, 0.5f, 0.5f});
  world.frame();
  EXPECT_EQ(second.restPosition(), rest);
  world.frames(40);
  EXPECT_EQ(t.localPosition(), rest);
}

TEST_F(ShakeTweenTest, NonsenseParametersShakeNothingAndBreakNothing) {
  // The axes given NaN and infinity must not move at all, while the negative strength may move y
  // by no more than its size, 0.5.
  auto& shake = tweens.shakePosition(t, 0.2f, {NAN, -0.5f, INFINITY}, -4, NAN, true);
  const std::vector<Vec3> offsets = run(shake);
  for (const Vec3& o : offsets) {
    EXPECT_EQ(o.x, 0.0f);
    EXPECT_LE(std::abs(o.y), 0.5f);
    EXPECT_EQ(o.z, 0.0f);
  }
  EXPECT_EQ(t.localPosition(), rest);
}

}  // namespace
}  // namespace engine
