// The scene data's aids for designers and developers: an object kept only in development
// builds, and the guide boxes that mark an object or a box collider's volume.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/guides/GuideService.h"
#include "engine/physics/BoxCollider.h"
#include "support/Fields.h"
#include "ui/BoxColliderGizmo.h"
#include "ui/DestroyOnReleaseBuild.h"
#include "ui/SimpleGizmo.h"

using namespace engine;

namespace {

TEST(DestroyOnReleaseBuild, KeepsItsObjectOnlyInADevelopmentBuild) {
  // Both kinds of build run the same steps, so the flag alone decides whether the object is there
  // at the end.
  for (const bool development : {false, true}) {
    World world;
    world.setDevelopmentBuild(development);
    SceneObject& aid = world.createObject("Aid");
    // The child carries no component of its own; it has to go or stay together with its parent.
    world.createObject("Child", &aid.transform());
    aid.addComponent<DestroyOnReleaseBuild>();
    world.frames(2);
    EXPECT_EQ(world.findObject("Aid") != nullptr, development);
    EXPECT_EQ(world.findObject("Child") != nullptr, development);
  }
}

TEST(GuideBoxes, DrawTheirBoxInTheObjectsSpaceInTheirColourAndTheColliderOneOnlyWhenItHasOne) {
  World world;
  SceneObject& crate = world.createObject("Crate");
  // Position and scale both differ from the defaults, so a box drawn without either of them fails
  // the checks below.
  crate.transform().setPosition({4.0f, 0.0f, 0.0f});
  crate.transform().setLocalScale({2.0f, 2.0f, 2.0f});
  auto& marker = crate.addComponent<SimpleGizmo>();
  marker.color = {0.0f, 1.0f, 0.0f, 0.5f};
  auto& box = crate.addComponent<BoxCollider>();
  box.center = {0.0f, 1.0f, 0.0f};
  box.size = {1.0f, 2.0f, 3.0f};
  auto& volume = crate.addComponent<BoxColliderGizmo>();
  volume.color = {1.0f, 0.0f, 0.0f, 1.0f};
  auto& guides = world.service<GuideService>();
  guides.setShown(true);

  world.frame();
  // The crate already has a BoxCollider, yet the collider's gizmo draws nothing until its own
  // reference is set: it does not search the object for one.
  ASSERT_EQ(guides.current().count(GuideKind::SolidBox), 1U) << "the collider's gizmo has no collider yet";
  const GuideShape& plain = guides.current().shapes()[0];
  EXPECT_EQ(plain.color, marker.color);
  EXPECT_NEAR(plain.from.x, 4.0f, 1e-4f);
  // The columns of the box matrix are its scaled edges, so the length of column 0 is the width: 1
  // * 2 = 2.
  EXPECT_NEAR(glm::length(Vec3(plain.box[0])), 2.0f, 1e-4f) << "a unit box, scaled with its object";

  testing_support::field<Ref<BoxCollider>>(volume, "boxCollider") = Ref<BoxCollider>(box);
  world.frame();
  // Two and not three: the boxes of the previous frame do not pile up.
  ASSERT_EQ(guides.current().count(GuideKind::SolidBox), 2U);
  // The marker was added first, so its box is at index 0 and the collider's at index 1.
  const GuideShape& collider = guides.current().shapes()[1];
  EXPECT_EQ(collider.color, volume.color);
  // The centre's y of 1 times the scale of 2, plus the crate's height of 0.
  EXPECT_NEAR(collider.from.y, 2.0f, 1e-4f) << "the collider's centre, scaled";
  // Column 2 is the depth: a size of 3 times the scale of 2.
  EXPECT_NEAR(glm::length(Vec3(collider.box[2])), 6.0f, 1e-4f);

  volume.OnSelectedOnly = true;  // the running game selects nothing
  world.frame();
  // The box that is left is the plain marker's, which the switch on the other component does not
  // affect.
  EXPECT_EQ(guides.current().count(GuideKind::SolidBox), 1U);
}

}  // namespace
