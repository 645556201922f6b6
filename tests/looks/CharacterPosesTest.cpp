// What each animator state looks like, as numbers.
#include <gtest/gtest.h>

#include "looks/CharacterPoses.h"

namespace {

// Calls the pose functions directly with a state name and two numbers, then checks single fields
// of the pose that comes back, so no scene or animator is involved. The second test feeds two such
// poses to blendPose.
TEST(CharacterPoses, EachStateHasItsOwnShape) {
  EXPECT_EQ(busterPose("idle", 0.3f, 0.6f).legs, 0.0f);
  EXPECT_NEAR(busterPose("walk", 0.25f, 0.2f).legs, 30.0f, 1e-3f) << "a quarter stride: the leg is forward";
  EXPECT_NEAR(busterPose("walk", 0.75f, 0.6f).legs, -30.0f, 1e-3f);
  EXPECT_EQ(busterPose("shoot", 0.0f, 0.0f).aim, 0.0f) << "the gun comes up";
  EXPECT_EQ(busterPose("shoot", 1.0f, 0.6f).aim, 1.0f);
  EXPECT_EQ(busterPose("win", 0.5f, 0.5f).cheer, 1.0f);

  EXPECT_GT(ghostPose("walk", 0.3f, 0.2f).lean, ghostPose("idle", 0.3f, 0.2f).lean);
  // Only the second argument differs between the two calls, so the idle hover has to depend on it.
  EXPECT_NE(ghostPose("idle", 0.0f, 0.25f).hover, ghostPose("idle", 0.0f, 0.75f).hover) << "idle floats";

  EXPECT_GT(reaperPose("hit", 0.5f, 0.12f).lean, 20.0f);
  EXPECT_NEAR(reaperPose("hit", 1.0f, 0.25f).lean, 0.0f, 1e-3f) << "back upright at the end of the hit";
  EXPECT_EQ(reaperPose("death", 0.0f, 0.0f).scale, 1.0f);
  EXPECT_EQ(reaperPose("death", 1.0f, 1.2f).scale, 0.0f);
  EXPECT_EQ(reaperPose("death", 3.0f, 9.0f).scale, 0.0f) << "stays gone";
}

TEST(CharacterPoses, BlendingMovesPartWay) {
  const BusterPose from = busterPose("idle", 0.0f, 0.0f);
  const BusterPose to = busterPose("shoot", 1.0f, 0.6f);
  EXPECT_EQ(blendPose(from, to, 0.0f).aim, from.aim);
  EXPECT_EQ(blendPose(from, to, 1.0f).aim, to.aim);
  // The shoot pose's aim is 1 here, so a half-way blend gives 0.5 only while the idle pose keeps
  // its aim at 0.
  EXPECT_NEAR(blendPose(from, to, 0.5f).aim, 0.5f, 1e-6f);
}

}  // namespace
