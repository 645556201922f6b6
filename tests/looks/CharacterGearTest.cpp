// The characters' gear as props on their joints, in the whole game, headless: the busters'
// pack and blaster and the reaper's scythe sit on the same-named joints and follow them.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/BedManager.h"
#include "looks/BusterLook.h"
#include "looks/LevelAppearance.h"
#include "looks/ReaperLook.h"
#include "support/GameFixture.h"
#include "support/RoadsLevel.h"

namespace {

struct LookedGame {
  testing_support::GameFixture g{{{testing_support::roadsLevel(90.0f), false}}};
  LevelAppearance looks;

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      looks.dress(g.world);
      g.world.frame();
    }
  }
};

engine::Transform* partOf(engine::SceneObject& character, const std::string& name) {
  for (engine::Transform* t : character.getComponentsInChildren<engine::Transform>(true))
    if (t->object().name() == name) return t;
  return nullptr;
}

// The prop's joint, renamed "<joint>_<joint>", sits at zero offset on the body's joint of
// the same name, with the prop's mesh part under it.
void expectOnJoint(engine::SceneObject& character, const std::string& joint, const std::string& part) {
  engine::Transform* mesh = partOf(character, part);
  ASSERT_NE(mesh, nullptr) << part;
  engine::Transform* propJoint = mesh->parent();
  ASSERT_NE(propJoint, nullptr);
  EXPECT_EQ(propJoint->object().name(), joint + "_" + joint) << part;
  ASSERT_NE(propJoint->parent(), nullptr);
  EXPECT_EQ(propJoint->parent()->object().name(), joint) << part;
  EXPECT_EQ(propJoint->localPosition(), engine::Vec3(0.0f)) << part;
}

TEST(CharacterGear, PacksBlastersAndTheScytheFollowTheirCharactersJoints) {
  LookedGame game;
  game.frames(30);
  engine::SceneObject& buster = game.g.find("Buster1");
  expectOnJoint(buster, "BusterBlaster", "BusterBarrel");
  expectOnJoint(buster, "BusterBack", "BusterPack");
  engine::Transform* joint = partOf(buster, "BusterBlaster");
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(buster.getComponent<BusterLook>()->muzzle()->parent()->parent(), joint) << "the muzzle moves with the joint";

  engine::SceneObject& bed = game.g.find("Bed");
  game.g.find("Ghost").transform().setPosition(bed.transform().position());
  auto* manager = bed.getComponent<BedManager>();
  for (int i = 0; i < 10 && manager->reaper() == nullptr; ++i) game.frames(1);
  ASSERT_NE(manager->reaper(), nullptr);
  game.frames(2);
  expectOnJoint(*manager->reaper(), "ReaperScythe", "ScytheBlade");
  EXPECT_EQ(game.g.log.count(engine::LogLevel::Warning, "Missing prop joint"), 0U) << "every joint is there";
}

}  // namespace
