/*
 * These tests pin down the rotation conventions and the pose arithmetic of parented transforms.
 * The rotation tests send angles and directions through the conversions and judge the outcome by
 * where the axes land. The transform tests build small hierarchies in a fresh World, change one
 * pose, then read back derived world or local values worked out by hand. Steps within a test build
 * on each other, so reordering them changes the expected numbers.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/math/Rotation.h"

namespace engine {
namespace {

// Compares component by component without wrapping angles, so 359.999 does not count as near 0.
void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Rotation, EulerAnglesApplyZThenXThenYAndReadBackInRange) {
  struct Case {
    Vec3 in;
    Vec3 out;
  };
  const Case cases[] = {
      {{0, 90, 0}, {0, 90, 0}},      {{0, -90, 0}, {0, 270, 0}}, {{72, 0, 0}, {72, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},  {{0, 360, 0}, {0, 0, 0}},   {{-10, 0, 0}, {350, 0, 0}},
      {{0, 450, 0}, {0, 90, 0}},     {{30, 200, 350}, {30, 200, 350}},
  };
  for (const Case& c : cases) {
    // Converting to a rotation and back folds angles into [0, 360): -10 comes back as 350 and 450
    // as 90.
    const Vec3 back = rotation::toEuler(rotation::fromEuler(c.in));
    expectNear(back, c.out, 2e-3f);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
  // A positive yaw turns +z toward +x (left-handed, y up); z is applied before x.
  expectNear(rotation::fromEuler({0, 90, 0}) * axis::forward, axis::right);
  expectNear(rotation::fromEuler({90, 0, 0}) * axis::forward, -axis::up);
  // The rightmost factor acts first, so this product turns about z, then x, then y.
  const Quat zxy = rotation::fromEuler({0, 90, 0}) * rotation::fromEuler({90, 0, 0}) * rotation::fromEuler({0, 0, 90});
  const Quat q = rotation::fromEuler({90, 90, 90});
  // Rotated axes are compared because q and -q have different components yet are the same
  // rotation; two axes fix the third.
  expectNear(q * axis::right, zxy * axis::right);
  expectNear(q * axis::up, zxy * axis::up);
}

TEST(Rotation, LookAtTurnsForwardTowardTheTargetWithUpKeptUp) {
  const Quat q = rotation::lookAt({1, 0, 1});
  expectNear(q * axis::forward, glm::normalize(Vec3(1, 0, 1)));
  expectNear(q * axis::up, axis::up);
  EXPECT_NEAR(rotation::toEuler(q).y, 45.0f, 1e-3f);
  // Straight up and zero directions do not produce NaN.
  const Quat up = rotation::lookAt({0, 5, 0});
  expectNear(up * axis::forward, axis::up);
  EXPECT_EQ(rotation::lookAt({0, 0, 0}), identityRotation());
}

TEST(Transform, WorldAndLocalPosesFollowTheParent) {
  World world;
  Transform& parent = world.createObject("P").transform();
  Transform& child = world.createObject("C", &parent).transform();
  parent.setPosition({10, 0, 0});
  parent.setEulerAngles({0, 90, 0});
  parent.setLocalScale({2, 2, 2});
  child.setLocalPosition({0, 0, 1});
  // The child's local z of 1 is doubled by the parent's scale and turned onto +x, giving 10 + 2 =
  // 12.
  expectNear(child.position(), {12, 0, 0});
  expectNear(child.forward(), axis::right);
  expectNear(child.lossyScale(), {2, 2, 2});
  expectNear(parent.inverseTransformPoint(child.position()), {0, 0, 1});
  child.setPosition({10, 4, 0});
  // The world offset of 4 upward is divided by the parent's scale of 2.
  expectNear(child.localPosition(), {0, 2, 0});
  expectNear(Vec3(child.localToWorldMatrix() * Vec4(0, 0, 0, 1)), child.position());
}

TEST(Transform, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
  World world;
  Transform& a = world.createObject("A").transform();
  Transform& b = world.createObject("B").transform();
  Transform& bed = world.createObject("Bed").transform();
  bed.setPosition({5, 0, 5});
  bed.setEulerAngles({0, 180, 0});
  a.setPosition({6, 0, 5});
  b.setLocalPosition({1, 0, 0});
  a.setParent(&bed, true);
  b.setParent(&bed, false);
  expectNear(a.position(), {6, 0, 5});
  expectNear(b.localPosition(), {1, 0, 0});
  // The half turn maps local (1, 0, 0) to (-1, 0, 0), and adding the new parent's (5, 0, 5) gives
  // (4, 0, 5).
  expectNear(b.position(), {4, 0, 5});
  EXPECT_EQ(bed.childCount(), 2U);
  EXPECT_EQ(bed.child(0), &a);
  EXPECT_EQ(world.rootObjects().size(), 1U);
  // Without the second argument the world pose is kept, and the object becomes a root again.
  a.setParent(nullptr);
  expectNear(a.position(), {6, 0, 5});
  EXPECT_EQ(world.rootObjects().size(), 2U);
}

TEST(Transform, RefusesToBecomeItsOwnDescendant) {
  World world;
  LogCapture log;
  Transform& a = world.createObject("A").transform();
  Transform& b = world.createObject("B", &a).transform();
  // The parent link would form a cycle, so the call leaves the hierarchy unchanged and logs one
  // error.
  a.setParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(log.count(LogLevel::Error), 1U);
}

TEST(Transform, LookAtRotateAndTranslate) {
  World world;
  Transform& t = world.createObject("T").transform();
  t.setPosition({1, 0, 1});
  t.lookAt(Vec3{1, 0, 5});
  expectNear(t.forward(), axis::forward);
  t.rotate({0, 90, 0});
  expectNear(t.forward(), axis::right);
  // Without a Space argument the offset follows the object's own axes; forward is now +x, so x
  // goes from 1 to 3.
  t.translate({0, 0, 2});  // along its own forward
  expectNear(t.position(), {3, 0, 1});
  t.translate({0, 1, 0}, Space::World);
  expectNear(t.position(), {3, 1, 1});
}

}  // namespace
}  // namespace engine
