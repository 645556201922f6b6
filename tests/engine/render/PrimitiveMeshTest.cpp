/*
 * Checks the built-in meshes against a table of expected counts and bounds, and checks their
 * geometry for gaps, flipped triangles and bad normals. Each table entry carries a function that
 * makes a fresh mesh, and the tests loop over the table, so a new shape gets the same checks by
 * adding one entry. Vertices are compared by rounded position where closedness matters, because a
 * mesh may repeat a place to give it different normals or texture coordinates. The last tests
 * cover custom sizes, the shared meshes and the mesh's own validation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/PrimitiveMeshes.h"

namespace engine {
namespace {

// Vertices at the same place (seams, poles, hard edges) are one point for these checks.
using Key = std::tuple<long, long, long>;
// Rounds to steps of 0.0001, so 0.5 and 0.4999999 both become 5000 and count as one place. Real
// features must therefore be larger than that step.
Key keyOf(const Vec3& p) {
  auto q = [](float v) { return std::lround(static_cast<double>(v) * 1e4); };
  return {q(p.x), q(p.y), q(p.z)};
}

// Closed: every edge between two places is walked exactly once each way.
bool isClosed(const Mesh& m, std::string& why) {
  // Edges are stored with a direction, from the first place to the second. Two neighbouring
  // triangles wound the same way walk their common edge in opposite directions, so each direction
  // should occur once.
  std::map<std::pair<Key, Key>, int> edges;
  const auto& p = m.positions();
  const auto& idx = m.indices();
  for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
    for (int e = 0; e < 3; ++e) {
      const Key a = keyOf(p[idx[t + static_cast<std::size_t>(e)]]);
      const Key b = keyOf(p[idx[t + static_cast<std::size_t>((e + 1) % 3)]]);
      // Both ends at one place mean a collapsed triangle, such as a pole cell whose needless half
      // was kept. It is refused here because such an edge would be its own reverse and confuse the
      // count below.
      if (a == b) {
        why = "an edge of no length in triangle " + std::to_string(t / 3);
        return false;
      }
      ++edges[{a, b}];
    }
  }
  for (const auto& [edge, count] : edges) {
    const auto back = edges.find({edge.second, edge.first});
    // A missing reverse means a hole or border; a count of 2 means a doubled triangle or a
    // neighbour wound the wrong way.
    if (count != 1 || back == edges.end() || back->second != 1) {
      why = "an edge walked " + std::to_string(count) + " times one way and " +
            std::to_string(back == edges.end() ? 0 : back->second) + " the other";
      return false;
    }
  }
  return true;
}

struct Shape {
  const char* name;
  std::unique_ptr<Mesh> (*make)();
  // False for the flat shapes: their border edges belong to one triangle and have no reverse.
  bool closed;
  std::size_t vertices;
  std::size_t triangles;
  Vec3 min;
  Vec3 max;
};

// The box has four vertices on each of six faces, 24 in all, since corners cannot share normals
// across hard edges. The sphere comes to 17 * 25 = 425 vertices and 24 * 30 = 720 triangles. The
// plane's 11 points a side make 10 by 10 cells of two triangles, 200 in all.
const Shape kShapes[] = {
    {"Box", [] { return PrimitiveMeshes::box(); }, true, 24, 12, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    // 17 rings of 25 (the seam repeats); two triangles per cell but one at each pole.
    {"Sphere", [] { return PrimitiveMeshes::sphere(); }, true, 17 * 25, 24 * (2 * 16 - 2), {-0.5f, -0.5f, -0.5f},
     {0.5f, 0.5f, 0.5f}},
    // Two caps of 9 rings; cells between the 18 rows, less one triangle at each pole.
    {"Capsule", [] { return PrimitiveMeshes::capsule(); }, true, 18 * 25, 24 * (2 * 17 - 2), {-0.5f, -1.0f, -0.5f},
     {0.5f, 1.0f, 0.5f}},
    // Side 2 rows of 25; each cap a centre and a ring of 25.
    {"Cylinder", [] { return PrimitiveMeshes::cylinder(); }, true, 2 * 25 + 2 * 26, 24 * 2 + 2 * 24,
     {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
    {"Cone", [] { return PrimitiveMeshes::cone(); }, true, 2 * 25 + 26, 24 + 24, {-0.5f, -0.5f, -0.5f},
     {0.5f, 0.5f, 0.5f}},
    {"Plane", [] { return PrimitiveMeshes::plane(); }, false, 11 * 11, 200, {-5, 0, -5}, {5, 0, 5}},
    {"Quad", [] { return PrimitiveMeshes::quad(); }, false, 4, 2, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
};

TEST(PrimitiveMeshes, AreValidWithTheDocumentedCountsAndSize) {
  for (const Shape& s : kShapes) {
    auto m = s.make();
    std::string why;
    EXPECT_TRUE(m->isValid(&why)) << s.name << ": " << why;
    EXPECT_EQ(m->name(), s.name);
    EXPECT_EQ(m->vertexCount(), s.vertices) << s.name;
    EXPECT_EQ(m->triangleCount(), s.triangles) << s.name;
    EXPECT_EQ(m->normals().size(), m->vertexCount()) << s.name;
    EXPECT_EQ(m->uvs().size(), m->vertexCount()) << s.name;
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(m->boundsMin()[axis], s.min[axis], 1e-5f) << s.name << " axis " << axis;
      EXPECT_NEAR(m->boundsMax()[axis], s.max[axis], 1e-5f) << s.name << " axis " << axis;
    }
  }
}

TEST(PrimitiveMeshes, SolidsAreClosed) {
  for (const Shape& s : kShapes) {
    if (!s.closed) continue;
    std::string why;
    EXPECT_TRUE(isClosed(*s.make(), why)) << s.name << ": " << why;
  }
}

TEST(PrimitiveMeshes, NormalsAndWindingFaceOutward) {
  for (const Shape& s : kShapes) {
    auto m = s.make();
    const auto& p = m->positions();
    const auto& n = m->normals();
    const auto& idx = m->indices();
    // Faults are tallied and reported once a shape, and a dot product of exactly zero counts as a
    // fault too.
    int inward = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
      EXPECT_NEAR(glm::length(n[i]), 1.0f, 1e-5f) << s.name << " vertex " << i;
      // The open shapes face +y (plane) and -z (quad); the solids face away from the centre.
      const Vec3 out = std::string(s.name) == "Plane" ? Vec3{0, 1, 0}
                       : std::string(s.name) == "Quad" ? Vec3{0, 0, -1}
                                                       : p[i];
      if (glm::dot(n[i], out) <= 0.0f) ++inward;
    }
    EXPECT_EQ(inward, 0) << s.name << ": normals pointing in";
    int clockwiseInside = 0;
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
      const Vec3 a = p[idx[t]];
      const Vec3 b = p[idx[t + 1]];
      const Vec3 c = p[idx[t + 2]];
      // The cross product points to the side set by the order of the corners, so reversing two
      // indices flips it. A triangle of no area gives zero and fails the test below as well.
      const Vec3 face = glm::cross(b - a, c - a);
      // The face direction agrees with its vertices' normals.
      const Vec3 smooth = n[idx[t]] + n[idx[t + 1]] + n[idx[t + 2]];
      if (glm::dot(face, smooth) <= 0.0f) ++clockwiseInside;
    }
    EXPECT_EQ(clockwiseInside, 0) << s.name << ": triangles facing in";
  }
}

TEST(PrimitiveMeshes, OwnSizesAndTheSharedOnes) {
  // The height of 1.0 includes the round caps, so the top is at 0.5 and not at 0.5 plus the
  // radius.
  auto small = PrimitiveMeshes::capsule(0.25f, 1.0f, 8, 2);
  EXPECT_NEAR(small->boundsMax().y, 0.5f, 1e-5f);
  EXPECT_NEAR(small->boundsMax().x, 0.25f, 1e-5f);
  // The caps alone need 2 * 0.5 = 1.0, more than the 0.2 asked for, so the radius decides the top.
  // Closedness shows that no collapsed side wall is left between the caps.
  auto ball = PrimitiveMeshes::capsule(0.5f, 0.2f);  // shorter than its caps: a sphere
  EXPECT_NEAR(ball->boundsMax().y, 0.5f, 1e-5f);
  std::string why;
  EXPECT_TRUE(isClosed(*ball, why)) << why;
  auto coarse = PrimitiveMeshes::sphere(1.0f, 1, 1);  // below the minimum: 3 segments, 2 rings
  EXPECT_TRUE(isClosed(*coarse, why)) << why;

  Mesh& a = PrimitiveMeshes::shared(PrimitiveType::Cone);
  EXPECT_EQ(&a, &PrimitiveMeshes::shared(PrimitiveType::Cone));
  EXPECT_EQ(a.name(), "Cone");
}

TEST(Mesh, RecalculatedNormalsFollowTheWindingAndBadIndicesAreCaught) {
  Mesh m;
  m.setPositions({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  m.setIndices({0, 1, 2});  // clockwise seen from -z
  m.recalculateNormals();
  // The edges from the first corner are (0, 1, 0) and (1, 0, 0); their cross product is (0, 0,
  // -1).
  for (const Vec3& n : m.normals()) EXPECT_EQ(n, (Vec3{0, 0, -1}));

  std::string why;
  // Three positions allow indices 0 to 2, so 3 is the first one out of range.
  m.setIndices({0, 1, 3});
  EXPECT_FALSE(m.isValid(&why));
  EXPECT_NE(why.find("index 3"), std::string::npos) << why;
  m.setIndices({0, 1});
  EXPECT_FALSE(m.isValid(&why));
  EXPECT_NE(why.find("multiple of three"), std::string::npos) << why;
  // Good indices are put back first, so that the single normal for three positions is the only
  // fault left to report.
  m.setIndices({0, 1, 2});
  m.setNormals({{0, 0, 1}});
  EXPECT_FALSE(m.isValid(&why));
  EXPECT_NE(why.find("normals"), std::string::npos) << why;
}

}  // namespace
}  // namespace engine
