// Changes reach the physics as they are made: a query right after a change sees it, even
// within a frame and for a collider at rest, while colliders nobody changed stay at rest.
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace physics_test {
namespace {

// Each case gets a fresh scene with a 1-unit crate at rest at the origin, changes it, and queries
// straight away. No frame and no syncTransforms runs in between, so the crate is found only if the
// change itself reached the physics.
TEST(ChangeNotice, AQueryRightAfterAChangeSeesItEvenForACollidersAtRest) {
  const ColliderChange cases[] = {
      {"moved", [](PhysicsScene&, BoxCollider& b) { b.transform().setPosition({0, 0, 9}); }, {0, 0, 9}, LayerMask::all()},
      {"grandparent moved",
       [](PhysicsScene& s, BoxCollider& b) {
         SceneObject& top = s.object("Top");
         SceneObject& middle = s.object("Middle");
         middle.transform().setParent(&top.transform(), true);
         b.transform().setParent(&middle.transform(), true);
         // Settling after the parenting leaves the crate at rest again, so the move of Top, two
         // levels up, is the one change the query depends on.
         s.settle();
         top.transform().translate({0, 0, 9}, Space::World);
       },
       {0, 0, 9}, LayerMask::all()},
      {"parent of a copy moved",
       [](PhysicsScene& s, BoxCollider& b) {
         SceneObject& top = s.object("Top");
         // Pad gets its parent from instantiate instead of setParent, so the move of Top has to
         // travel down a link made while copying.
         SceneObject& pad = s.world.instantiate(s.world.createTemplate("Pad"), &top.transform());
         b.transform().setParent(&pad.transform(), true);
         s.settle();
         top.transform().translate({0, 0, 9}, Space::World);
       },
       {0, 0, 9}, LayerMask::all()},
      {"parent moved after losing another child",
       [](PhysicsScene& s, BoxCollider& b) {
         SceneObject& top = s.object("Top");
         SceneObject& other = s.object("Other");
         other.transform().setParent(&top.transform(), true);
         b.transform().setParent(&top.transform(), true);
         // Other became a child of Top before the crate did. Taking it away must not cut the crate
         // off from news of Top's later move.
         s.world.destroy(other);
         s.settle();
         top.transform().translate({0, 0, 9}, Space::World);
       },
       {0, 0, 9}, LayerMask::all()},
      {"turned", [](PhysicsScene&, BoxCollider& b) { b.size = {8, 1, 1}; b.transform().setEulerAngles({0, 90, 0}); },
       {0, 0, 3.8f}, LayerMask::all()},
      {"layer changed", [](PhysicsScene&, BoxCollider& b) { b.object().setLayer(7); }, Vec3(0.0f), LayerMask::of(7)},
      {"made a trigger", [](PhysicsScene&, BoxCollider& b) { b.isTrigger = true; }, Vec3(0.0f), LayerMask::all()},
  };
  for (const auto& c : cases) {
    PhysicsScene s;
    BoxCollider& crate = s.box("Crate", Vec3(0.0f));
    s.settle();
    c.change(s, crate);
    const bool trigger = crate.isTrigger;
    EXPECT_EQ(names(s.physics.overlapSphere(c.probe, 0.1f, c.mask, trigger ? QueryTriggers::Include : QueryTriggers::Ignore)),
              "Crate")
        << c.what;
    if (trigger) {
      EXPECT_EQ(names(s.physics.overlapSphere(c.probe, 0.1f, c.mask)), "") << c.what << ": now a trigger";
    }
  }
}

TEST(ChangeNotice, WritingTheValueAFieldHasLeavesTheColliderAtRest) {
  PhysicsScene s;
  BoxCollider& crate = s.box("Crate", {1, 0, 0}, Vec3(2.0f));
  s.box("Other", {5, 0, 0});
  s.settle();
  ASSERT_EQ(s.physics.restingCount(), 2U);
  // These four writes repeat values the crate already has, so the frame that follows must leave
  // both colliders at rest.
  crate.size = Vec3(2.0f);
  crate.center = Vec3(0.0f);
  crate.transform().setPosition({1, 0, 0});
  crate.object().setLayer(crate.object().layer());
  s.world.frame();
  EXPECT_EQ(s.physics.restingCount(), 2U) << "nothing changed";
  crate.size = Vec3(3.0f);
  s.world.frame();
  EXPECT_EQ(s.physics.restingCount(), 1U) << "the crate moves out of the tree; the other stays";
  // A size of 3 around x = 1 reaches 2.5, so the probe from 2.35 to 2.45 finds the crate; the old
  // size ended at 2.
  EXPECT_EQ(names(s.physics.overlapSphere({2.4f, 0, 0}, 0.05f)), "Crate");
}

TEST(ChangeNotice, AVectorFieldChangedInPlaceIsSeenAfterSyncTransforms) {
  PhysicsScene s;
  BoxCollider& crate = s.box("Crate", Vec3(0.0f));
  s.settle();
  crate.size.x = 6.0f;  // cannot tell anyone
  // Needed because writing one component bypasses the assignment of the whole vector. The new half
  // size of 3 then covers the probe at 2.7 to 2.9.
  s.physics.syncTransforms();
  EXPECT_EQ(names(s.physics.overlapSphere({2.8f, 0, 0}, 0.1f)), "Crate");
}

TEST(ChangeNotice, ADisabledColliderIsToldNothingAndIsSeenWhereItIsWhenEnabledAgain) {
  PhysicsScene s;
  BoxCollider& crate = s.box("Crate", Vec3(0.0f));
  s.settle();
  crate.setEnabled(false);
  crate.transform().setPosition({0, 0, 6});
  crate.size = Vec3(2.0f);
  s.world.frame();
  EXPECT_EQ(names(s.physics.overlapSphere({0, 0, 6}, 0.1f)), "");
  crate.setEnabled(true);
  // Enabling must pick up both missed changes at once: size 2 around z = 6 reaches 7, past the
  // probe at 6.9, while the old size would end at 6.5.
  EXPECT_EQ(names(s.physics.overlapSphere({0, 0, 6.9f}, 0.05f)), "Crate");
}

}  // namespace
}  // namespace physics_test
