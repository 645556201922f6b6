// Overlap and ray queries against each shape, exact for turned and scaled shapes.
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsScene.h"

namespace physics_test {
namespace {

using MakeShape = std::function<Collider&(PhysicsScene&)>;

// The makers from here on each put one collider at the origin on an object called Shape, so the
// case tables can name a shape and the tests can move it afterwards.
Collider& unitBall(PhysicsScene& s) { return s.sphere("Shape", Vec3(0.0f), 0.5f); }
// Uneven scale does not squash the ball into an egg: the largest factor, 3, multiplies the radius
// of 0.5 in all directions.
Collider& tallBall(PhysicsScene& s) {  // scale (1, 3, 1): a ball of radius 1.5
  auto& c = s.object("Shape", Vec3(0.0f), Vec3(0.0f), {1.0f, 3.0f, 1.0f}).addComponent<SphereCollider>();
  c.radius = 0.5f;
  return c;
}
Collider& cube(PhysicsScene& s) { return s.box("Shape", Vec3(0.0f), Vec3(2.0f)); }
// The corners come to lie above the x and z axes, at sqrt(2) = 1.414 from the centre.
Collider& turnedCube(PhysicsScene& s) {  // 2 x 2 x 2 turned 45 degrees about y: faces at 1 along the diagonals
  auto& c = s.object("Shape", Vec3(0.0f), {0.0f, 45.0f, 0.0f}).addComponent<BoxCollider>();
  c.size = Vec3(2.0f);
  return c;
}
Collider& stretchedOffsetCube(PhysicsScene& s) {  // scale x4 with its centre 1 unit up: x in [-2, 2], y in [0.5, 1.5]
  auto& c = s.object("Shape", Vec3(0.0f), Vec3(0.0f), {4.0f, 1.0f, 1.0f}).addComponent<BoxCollider>();
  c.center = {0.0f, 1.0f, 0.0f};
  return c;
}
// Height counts both caps: 3 - 2 * 0.5 leaves a core 2 long.
Collider& upright(PhysicsScene& s) {  // radius 0.5, height 3 along y: core from y -1 to 1
  auto& c = s.object("Shape").addComponent<CapsuleCollider>();
  c.height = 3.0f;
  return c;
}
Collider& lyingX(PhysicsScene& s) {
  auto& c = s.object("Shape").addComponent<CapsuleCollider>();
  c.height = 3.0f;
  c.axis = 0;
  return c;
}
Collider& alongZTurnedToX(PhysicsScene& s) {  // axis z, turned 90 degrees about y: lies along x
  auto& c = s.object("Shape", Vec3(0.0f), {0.0f, 90.0f, 0.0f}).addComponent<CapsuleCollider>();
  c.height = 3.0f;
  c.axis = 2;
  return c;
}
// Scale across the capsule widens its radius. The height stays 3, so the wider caps use up more of
// it and the core shrinks to 3 - 2 * 1 = 1.
Collider& wideUpright(PhysicsScene& s) {  // scale (2, 1, 1): radius 1, core from y -0.5 to 0.5
  auto& c = s.object("Shape", Vec3(0.0f), Vec3(0.0f), {2.0f, 1.0f, 1.0f}).addComponent<CapsuleCollider>();
  c.height = 3.0f;
  return c;
}

struct OverlapCase {
  const char* what;
  MakeShape make;
  Vec3 center;
  float radius;
  bool overlaps;
};

// Several misses lie where a test against world bounds would say yes. At the cube's corner the gap
// is 0.25 * sqrt(3) = 0.433, over the radius of 0.4; (1.2, 0, 1.2) is 1.70 along the diagonal,
// 0.70 from the face at 1; (0.45, 1.45) is 0.64 from the top end of the capsule's core, more than
// 0.5 + 0.05.
TEST(SphereOverlap, IsExactForEveryShape) {
  const OverlapCase cases[] = {
      {"ball: centres 1.4 apart, radii 1 + 0.5", unitBall, {1.4f, 0, 0}, 1.0f, true},
      {"ball: touching counts", unitBall, {1.5f, 0, 0}, 1.0f, true},
      {"ball: 1.6 apart", unitBall, {1.6f, 0, 0}, 1.0f, false},
      {"ball scaled by 3 along y grows to radius 1.5", tallBall, {0, 2.4f, 0}, 1.0f, true},
      {"ball scaled: just beyond", tallBall, {0, 2.6f, 0}, 1.0f, false},
      {"cube: near a face", cube, {1.3f, 0, 0}, 0.4f, true},
      {"cube: off a corner but inside its box of bounds", cube, {1.25f, 1.25f, 1.25f}, 0.4f, false},
      {"cube: centre inside", cube, {0.2f, 0.1f, 0}, 0.01f, true},
      {"turned cube: inside its world bounds, outside the box", turnedCube, {1.2f, 0, 1.2f}, 0.2f, false},
      {"turned cube: on the diagonal, inside", turnedCube, {0.6f, 0, 0.6f}, 0.2f, true},
      {"turned cube: its corner reaches x = 1.414", turnedCube, {1.6f, 0, 0}, 0.2f, true},
      {"stretched cube reaches x = 2", stretchedOffsetCube, {2.3f, 1.0f, 0}, 0.4f, true},
      {"stretched cube: beyond x = 2", stretchedOffsetCube, {2.5f, 1.0f, 0}, 0.4f, false},
      {"offset centre: nothing at the object's origin", stretchedOffsetCube, {0, -0.3f, 0}, 0.4f, false},
      {"upright capsule: above the top cap", upright, {0, 1.9f, 0}, 0.5f, true},
      {"upright capsule: off the rounded top, inside its bounds", upright, {0.45f, 1.45f, 0}, 0.05f, false},
      {"upright capsule: beside the side", upright, {0.9f, 0, 0}, 0.45f, true},
      {"capsule along x: beyond its end", lyingX, {1.9f, 0, 0}, 0.5f, true},
      {"capsule along x: above its middle, out of reach", lyingX, {0, 1.9f, 0}, 0.5f, false},
      {"capsule along z turned to x", alongZTurnedToX, {1.9f, 0, 0}, 0.5f, true},
      {"capsule along z turned to x: nothing along z", alongZTurnedToX, {0, 0, 1.9f}, 0.5f, false},
      {"widened capsule: radius 1", wideUpright, {1.4f, 0, 0}, 0.5f, true},
      {"widened capsule: its core is shorter", wideUpright, {0, 2.3f, 0}, 0.5f, false},
  };
  for (const auto& c : cases) {
    PhysicsScene s;
    c.make(s);
    // Shape is the only collider in the scene, so the count is 1 or 0.
    EXPECT_EQ(s.physics.overlapSphere(c.center, c.radius).size(), c.overlaps ? 1U : 0U) << c.what;
  }
}

// maxDistance and distance are in world units along the ray, whatever the length of direction: {0,
// 0, 7} with a reach of 10 hits at 4, just as {0, 0, 1} does.
struct RayCase {
  const char* what;
  MakeShape make;
  Vec3 shapeAt;
  Vec3 origin;
  Vec3 direction;
  float maxDistance;
  bool hits;
  float distance;
  Vec3 normal;
};

TEST(Raycast, GivesTheFirstEntryAndItsNormalForEveryShape) {
  const float d = 0.70710678f;
  const RayCase cases[] = {
      {"cube face", cube, {0, 0, 5}, {0, 0, 0}, {0, 0, 1}, 10.0f, true, 4.0f, {0, 0, -1}},
      {"cube: the direction need not be unit", cube, {0, 0, 5}, {0, 0, 0}, {0, 0, 7}, 10.0f, true, 4.0f, {0, 0, -1}},
      {"cube: just out of reach", cube, {0, 0, 5}, {0, 0, 0}, {0, 0, 1}, 3.9f, false, 0, {}},
      {"cube: exactly in reach", cube, {0, 0, 5}, {0, 0, 0}, {0, 0, 1}, 4.0f, true, 4.0f, {0, 0, -1}},
      {"cube: pointing away", cube, {0, 0, 5}, {0, 0, 0}, {0, 0, -1}, 10.0f, false, 0, {}},
      {"cube: passing beside", cube, {0, 0, 5}, {1.1f, 0, 0}, {0, 0, 1}, 10.0f, false, 0, {}},
      {"turned cube: a slanted face", turnedCube, {0, 0, 5}, {0.5f, 0, 0}, {0, 0, 1}, 10.0f, true, 5.5f - 1.41421356f, {d, 0, -d}},
      {"stretched cube from the side", stretchedOffsetCube, {0, 0, 0}, {-5, 1, 0}, {1, 0, 0}, 10.0f, true, 3.0f, {-1, 0, 0}},
      {"ball head on", unitBall, {0, 0, 5}, {0, 0, 0}, {0, 0, 1}, 10.0f, true, 4.5f, {0, 0, -1}},
      {"ball off centre", [](PhysicsScene& s) -> Collider& { return s.sphere("Shape", Vec3(0.0f), 1.0f); },
       {0, 0, 5}, {0.6f, 0, 0}, {0, 0, 1}, 10.0f, true, 4.2f, {0.6f, 0, -0.8f}},
      {"ball: grazing miss", unitBall, {0, 0, 5}, {0.51f, 0, 0}, {0, 0, 1}, 10.0f, false, 0, {}},
      {"capsule side", upright, {0, 0, 5}, {0, 0, 0}, {0, 0, 1}, 10.0f, true, 4.5f, {0, 0, -1}},
      {"capsule top cap from above", upright, {0, 0, 5}, {0, 5, 5}, {0, -1, 0}, 10.0f, true, 3.5f, {0, 1, 0}},
      {"capsule: into the rounded part of the cap", upright, {0, 0, 5}, {0, 1.3f, 0}, {0, 0, 1}, 10.0f, true, 4.6f, {0, 0.6f, -0.8f}},
      {"capsule along x, end on", lyingX, {0, 0, 0}, {-5, 0, 0}, {1, 0, 0}, 10.0f, true, 3.5f, {-1, 0, 0}},
      {"capsule along x, passing above", lyingX, {0, 0, 0}, {0, 0.6f, -5}, {0, 0, 1}, 10.0f, false, 0, {}},
  };
  for (const auto& c : cases) {
    PhysicsScene s;
    Collider& shape = c.make(s);
    // The makers build at the origin; the shape is moved before anything queries it and must be
    // seen at its new place without a frame.
    shape.transform().setPosition(c.shapeAt);
    RaycastHit hit;
    const bool hits = s.physics.raycast(c.origin, c.direction, hit, c.maxDistance);
    ASSERT_EQ(hits, c.hits) << c.what;
    EXPECT_EQ(s.physics.raycast(c.origin, c.direction, c.maxDistance), c.hits) << c.what << " (without the hit)";
    if (!hits) continue;
    EXPECT_EQ(hit.collider, &shape) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
    // The expected point needs a unit direction, since one case passes a direction of length 7.
    const Vec3 unit = glm::normalize(c.direction);
    EXPECT_NEAR(glm::distance(hit.point, c.origin + unit * c.distance), 0.0f, 1e-4f) << c.what;
    EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.0f, 1e-4f) << c.what;
  }
}

// From the origins that lie on a surface the ray heads outward, leaving the shape; this must not
// count as a hit at distance 0.
TEST(Raycast, AStartInsideOrOnAColliderDoesNotHitIt) {
  struct Case {
    const char* what;
    MakeShape make;
    Vec3 origin;
  };
  const Case cases[] = {
      {"inside a cube", cube, {0.5f, 0.2f, 0}},
      {"on a cube's face", cube, {0, 0, 1.0f}},
      {"inside a ball", unitBall, {0, 0, 0.2f}},
      {"on a ball's surface", unitBall, {0, 0, 0.5f}},
      {"inside a capsule's cap", upright, {0, 1.3f, 0}},
      {"inside a turned cube's corner", turnedCube, {1.3f, 0, 0}},
  };
  for (const auto& c : cases) {
    PhysicsScene s;
    c.make(s);
    // Its front face is at z = 4.5 and it reaches 2 to each side, so the ray meets it from every
    // origin in the table, up to 1.3 off the axis.
    BoxCollider& beyond = s.box("Beyond", {0, 0, 5}, {4, 4, 1});
    RaycastHit hit;
    ASSERT_TRUE(s.physics.raycast(c.origin, {0, 0, 1}, hit, 10.0f)) << c.what;
    EXPECT_EQ(hit.collider, &beyond) << c.what << ": the ray goes through the one it starts in";
  }
}

TEST(Raycast, TheNearestHitWinsAndEqualDistancesGoToTheEarliestCollider) {
  PhysicsScene s;
  // Far is made first, so taking the first collider hit instead of comparing distances would fail.
  s.box("Far", {0, 0, 9});
  BoxCollider& near = s.box("Near", {0, 0, 3});
  s.box("Middle", {0, 0, 6});
  RaycastHit hit;
  ASSERT_TRUE(s.physics.raycast(Vec3(0.0f), {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, &near);

  PhysicsScene twins;
  BoxCollider& first = twins.box("First", {0, 0, 3});
  twins.box("Second", {0, 0, 3});
  // Round 0 asks while the twins are new and then settles them, so round 1 asks the tree. The tie
  // must go to First in both, whatever order the tree visits them in.
  for (int round = 0; round < 2; ++round) {  // moving and at rest (in the tree)
    ASSERT_TRUE(twins.physics.raycast(Vec3(0.0f), {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &first);
    twins.settle();
  }
}

TEST(ColliderBounds, AreTheWorldBoxAroundTheShape) {
  struct Case {
    const char* what;
    MakeShape make;
    Vec3 min;
    Vec3 max;
  };
  const float r2 = 1.41421356f;
  const Case cases[] = {
      {"cube", cube, Vec3(-1.0f), Vec3(1.0f)},
      {"turned cube", turnedCube, {-r2, -1, -r2}, {r2, 1, r2}},
      {"stretched cube with offset centre", stretchedOffsetCube, {-2, 0.5f, -0.5f}, {2, 1.5f, 0.5f}},
      {"scaled ball", tallBall, Vec3(-1.5f), Vec3(1.5f)},
      {"upright capsule", upright, {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}},
      {"capsule turned to x", alongZTurnedToX, {-1.5f, -0.5f, -0.5f}, {1.5f, 0.5f, 0.5f}},
      {"character controller: an upright capsule", [](PhysicsScene& s) -> Collider& {
         // The object's y of 1 plus the centre's 0.5 puts the middle at 1.5; half the height of 1
         // on each side gives 1 to 2.
         auto& c = s.object("Shape", {0, 1, 0}).addComponent<CharacterController>();
         c.radius = 0.25f;
         c.height = 1.0f;
         c.center = {0, 0.5f, 0};
         return c;
       }, {-0.25f, 1.0f, -0.25f}, {0.25f, 2.0f, 0.25f}},
  };
  for (const auto& c : cases) {
    PhysicsScene s;
    // Bounds are asked of the collider itself, with no query or step after it is made, so they
    // must follow from its present fields and transform.
    const Aabb b = c.make(s).worldBounds();
    EXPECT_NEAR(glm::distance(b.min, c.min), 0.0f, 1e-5f) << c.what;
    EXPECT_NEAR(glm::distance(b.max, c.max), 0.0f, 1e-5f) << c.what;
  }
}

}  // namespace
}  // namespace physics_test
