// Overlap depth and direction between each pair of shapes: what push-out and trigger
// contacts rest on.
#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "engine/physics/ShapeContact.h"

namespace engine {
namespace {

// A ball is a rounded shape whose core has shrunk to a point: both ends lie at c.
WorldShape ball(const Vec3& c, float r) { return WorldShape::rounded(c, c, r); }
// a and b are the ends of the core line, so the caps reach r beyond them.
WorldShape capsule(const Vec3& a, const Vec3& b, float r) { return WorldShape::rounded(a, b, r); }
// half is half an edge: cube(c, 1) is 2 units wide.
WorldShape cube(const Vec3& c, float half, const Vec3& euler = Vec3(0.0f)) {
  return WorldShape::box(c, rotation::fromEuler(euler), Vec3(half));
}

// Moving a by depth along normal takes it out of b. Swapping the shapes therefore flips the normal
// and keeps the depth, as the two swapped cases show.
struct Case {
  const char* what;
  WorldShape a;
  WorldShape b;
  bool overlapping;
  float depth;
  Vec3 normal;  // from b toward a
};

// Depth is measured along the shortest way out. A ball of radius 0.5 at 1.3 is 0.3 from the face
// at 1, so 0.2 deep; one of radius 0.1 with its centre at 0.8 needs 0.2 to the face plus 0.1, so
// 0.3. Off the corner the gap is 0.3 * sqrt(3) = 0.52, more than 0.5. The last pair is parted only
// along the diagonal: the centres are 2.55 apart, against 1 for the turned box plus 1.41 for the
// other.
TEST(ShapeContact, GivesDepthAndTheWayOutForEachPairOfShapes) {
  const Vec3 x{1, 0, 0};
  const Vec3 y{0, 1, 0};
  const Case cases[] = {
      {"ball in ball", ball({1.5f, 0, 0}, 1), ball(Vec3(0.0f), 1), true, 0.5f, x},
      {"balls touching", ball({2, 0, 0}, 1), ball(Vec3(0.0f), 1), true, 0.0f, x},
      {"balls apart", ball({2.1f, 0, 0}, 1), ball(Vec3(0.0f), 1), false, 0, {}},
      {"ball against a face", ball({1.3f, 0, 0}, 0.5f), cube(Vec3(0.0f), 1), true, 0.2f, x},
      {"ball with its centre inside the box", ball({0.8f, 0, 0}, 0.1f), cube(Vec3(0.0f), 1), true, 0.3f, x},
      {"ball off a corner", ball({1.3f, 1.3f, 1.3f}, 0.5f), cube(Vec3(0.0f), 1), false, 0, {}},
      {"box against a ball (order swapped)", cube(Vec3(0.0f), 1), ball({1.3f, 0, 0}, 0.5f), true, 0.2f, -x},
      {"ball against a turned box's corner", ball({1.8f, 0, 0}, 0.5f), cube(Vec3(0.0f), 1, {0, 45, 0}), true,
       0.5f - (1.8f - 1.41421356f), x},
      {"capsule lying on a box", capsule({-1, 1.3f, 0}, {1, 1.3f, 0}, 0.5f), cube(Vec3(0.0f), 1), true, 0.2f, y},
      {"capsule whose core enters a box", capsule({0, 0.9f, 0}, {0, 3, 0}, 0.5f), cube(Vec3(0.0f), 1), true, 0.6f, y},
      {"capsule beside a box", capsule({1.6f, -1, 0}, {1.6f, 1, 0}, 0.5f), cube(Vec3(0.0f), 1), false, 0, {}},
      {"box under a capsule (order swapped)", cube(Vec3(0.0f), 1), capsule({-1, 1.3f, 0}, {1, 1.3f, 0}, 0.5f), true,
       0.2f, -y},
      {"crossed capsules", capsule({-2, 0.8f, 0}, {2, 0.8f, 0}, 0.5f), capsule({0, 0, -2}, {0, 0, 2}, 0.5f), true,
       0.2f, y},
      {"capsule end against a ball", capsule({0, 1.2f, 0}, {0, 3, 0}, 0.5f), ball(Vec3(0.0f), 1), true, 0.3f, y},
      {"parallel capsules apart", capsule({1.1f, -1, 0}, {1.1f, 1, 0}, 0.5f), capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
       false, 0, {}},
      {"boxes face to face", cube({1.8f, 0, 0}, 1), cube(Vec3(0.0f), 1), true, 0.2f, x},
      {"boxes apart", cube({2.1f, 0, 0}, 1), cube(Vec3(0.0f), 1), false, 0, {}},
      {"turned box's corner into a face", cube({2.3f, 0, 0}, 1, {0, 0, 45}), cube(Vec3(0.0f), 1), true,
       1.0f - (2.3f - 1.41421356f), x},
      {"turned box: its bounds overlap, the boxes do not", cube({1.8f, 1.8f, 0}, 1, {0, 0, 45}), cube(Vec3(0.0f), 1),
       false, 0, {}},
  };
  for (const auto& c : cases) {
    const Penetration p = contact::between(c.a, c.b);
    ASSERT_EQ(p.overlapping, c.overlapping) << c.what;
    // Depth and normal have no meaning for shapes that are apart, so the zeros in those cases are
    // not compared.
    if (!c.overlapping) continue;
    EXPECT_NEAR(p.depth, c.depth, 1e-4f) << c.what;
    EXPECT_NEAR(glm::distance(p.normal, c.normal), 0.0f, 1e-4f) << c.what;
  }
}

// With equal centres there is no offset to normalise, so the direction is left open; the test asks
// only for length 1 and a positive depth.
TEST(ShapeContact, ConcentricShapesStillGetAUnitWayOut) {
  const WorldShape cases[][2] = {
      {ball(Vec3(0.0f), 1), ball(Vec3(0.0f), 1)},
      {capsule({0, -1, 0}, {0, 1, 0}, 0.5f), capsule({0, -1, 0}, {0, 1, 0}, 0.5f)},
      {ball(Vec3(0.0f), 0.5f), cube(Vec3(0.0f), 1)},
      {cube(Vec3(0.0f), 1), cube(Vec3(0.0f), 1)},
  };
  for (const auto& pair : cases) {
    const Penetration p = contact::between(pair[0], pair[1]);
    ASSERT_TRUE(p.overlapping);
    EXPECT_NEAR(glm::length(p.normal), 1.0f, 1e-5f);
    EXPECT_GT(p.depth, 0.0f);
  }
}

}  // namespace
}  // namespace engine
