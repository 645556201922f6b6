// The characters' idle variants: standing still, the ghost and a buster draw a variant on
// each entry into idle, play it for one loop and come back to idle, and in time show every
// variant they have; a steer still takes the ghost out of any of them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/animation/AnimationController.h"
#include "engine/animation/Animator.h"
#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "level/CharacterControllers.h"

namespace {

std::set<std::string> statesPlayed(const char* controller, int frames) {
  engine::World world;
  engine::AssetStore assets;
  makeCharacterControllers(assets);
  auto& anim = world.createObject("Character").addComponent<engine::Animator>();
  anim.setController(assets.find<engine::AnimationController>(controller));
  std::set<std::string> seen;
  for (int i = 0; i < frames; ++i) {
    world.frame();
    seen.insert(anim.currentStateName());
  }
  return seen;
}

}  // namespace

TEST(IdleVariants, StandingStillShowsEveryVariantAndComesBackToIdle) {
  engine::Random::seed(3);
  EXPECT_EQ(statesPlayed("GhostController", 60 * 60), (std::set<std::string>{"idle", "idleWave", "idleStretch"}));
  EXPECT_EQ(statesPlayed("BusterController", 60 * 60), (std::set<std::string>{"idle", "idleStretch"}));
}

TEST(IdleVariants, AVariantEndsAfterOneLoopAndASteerLeavesIt) {
  engine::World world;
  engine::AssetStore assets;
  makeCharacterControllers(assets);
  auto& anim = world.createObject("Ghost").addComponent<engine::Animator>();
  anim.setController(assets.find<engine::AnimationController>("GhostController"));
  world.frame();
  anim.setInteger("idleVariant", 1);  // as if drawn on entry
  int frames = 0;
  while (!anim.isInState("idleWave") && frames < 200) {
    world.frame();
    ++frames;
  }
  ASSERT_TRUE(anim.isInState("idleWave"));
  EXPECT_GE(frames, 115) << "after a full round of idle";
  int inVariant = 0;
  while (anim.isInState("idleWave") && inVariant < 200) {
    world.frame();
    ++inVariant;
  }
  EXPECT_TRUE(anim.isInState("idle"));
  EXPECT_GE(inVariant, 90) << "one full 1.5 s loop";
  EXPECT_LE(inVariant, 93);

  anim.setInteger("idleVariant", 2);
  while (!anim.isInState("idleStretch") && frames < 1000) {
    anim.setInteger("idleVariant", 2);
    world.frame();
    ++frames;
  }
  ASSERT_TRUE(anim.isInState("idleStretch"));
  anim.setTrigger("walk");
  world.frame();
  EXPECT_TRUE(anim.isInState("walk"));
}
