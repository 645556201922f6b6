// The renderer's work that needs no GPU: the order draws go in, and the shapes of sprites,
// lines and particles.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/gl/GlDrawOrder.h"
#include "engine/gl/StreamedShapes.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// Takes the keys by value, so sorting rearranges a copy and leaves the case table intact. The
// indices returned tell which draw ended up where.
std::vector<int> drawnOrder(std::vector<DrawOrderKey> keys) {
  sortForDrawing(keys);
  std::vector<int> out;
  for (const auto& k : keys) out.push_back(k.index);
  return out;
}

TEST(DrawOrder, OpaqueNearFirstThenTransparentFarFirstWithSortingOrderOnTies) {
  constexpr auto O = RenderQueue::Opaque;
  constexpr auto T = RenderQueue::Transparent;
  struct Case {
    const char* what;
    std::vector<DrawOrderKey> keys;  // index, queue, depth, sortingOrder
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"transparent after every opaque, whatever the depth",
       {{0, T, 1.0f, 0}, {1, O, 50.0f, 0}, {2, O, 2.0f, 0}},
       {2, 1, 0}},
      {"transparent farthest first", {{0, T, 1.0f, 0}, {1, T, 9.0f, 0}, {2, T, 4.0f, 0}}, {1, 2, 0}},
      {"same depth: lower sorting order first, in both queues",
       {{0, T, 3.0f, 2}, {1, T, 3.0f, -1}, {2, O, 3.0f, 5}, {3, O, 3.0f, 1}},
       {3, 2, 1, 0}},
      {"depth outranks sorting order", {{0, T, 3.0f, -9}, {1, T, 4.0f, 9}}, {1, 0}},
      {"full ties keep the order given", {{0, T, 3.0f, 0}, {1, T, 3.0f, 0}, {2, T, 3.0f, 0}}, {0, 1, 2}},
  };
  // In the equal-depth case, for example, the opaque draws 3 and 2 come first by their orders 1
  // and 5, then the transparent draws 1 and 0 by their orders -1 and 2.
  for (const Case& c : cases) EXPECT_EQ(drawnOrder(c.keys), c.expected) << c.what;
}

// Starts inside out, with min above max, so that the first vertex replaces both corners. A mesh
// without vertices leaves it that way.
struct Extent {
  Vec2 min{1e9f};
  Vec2 max{-1e9f};
};

// Only x and y are measured; depth is dropped.
Extent extentOf(const StreamedMesh& mesh) {
  Extent e;
  for (const auto& v : mesh.vertices) {
    e.min = glm::min(e.min, Vec2(v.position));
    e.max = glm::max(e.max, Vec2(v.position));
  }
  return e;
}

// The texture coordinate at the vertex nearest a corner of the quad.
Vec2 uvNear(const StreamedMesh& mesh, Vec2 corner) {
  // Searching by position keeps the tests independent of the order in which the quad's vertices
  // are written. The mesh must not be empty, because the result is dereferenced.
  const auto it = std::min_element(mesh.vertices.begin(), mesh.vertices.end(), [&](const auto& a, const auto& b) {
    return glm::distance(Vec2(a.position), corner) < glm::distance(Vec2(b.position), corner);
  });
  return it->uv;
}

// The world is declared before the renderer reference because that member's initializer creates
// its object in it. SetUp then links texture, sprite and renderer, so each test starts with a
// drawable sprite.
class SpriteShapeTest : public ::testing::Test {
protected:
  World world;
  Texture atlas{200, 100};
  Sprite sprite;
  SpriteRenderer& renderer = world.createObject("Sprite").addComponent<SpriteRenderer>();

  void SetUp() override {
    sprite.setTexture(&atlas);
    // On the 200 x 100 atlas this rectangle covers u from 0.5 to 1 and v from 0 to 0.5, with y
    // counted from the bottom.
    sprite.setRect({100, 0, 100, 50});  // the bottom-right quarter: 1 x 0.5 units
    renderer.setSprite(&sprite);
  }
};

TEST_F(SpriteShapeTest, QuadAroundThePivotAtWorldSizeWithTheTextureRect) {
  struct Case {
    Vec2 pivot;
    bool flipX;
    bool flipY;
    Vec2 min;
    Vec2 max;
    Vec2 uvAtMin;  // what shows at the quad's bottom-left corner
  };
  // The pivot lands on the origin: with pivot (1, 0), the 1 x 0.5 quad spans x from -1 to 0 and y
  // from 0 to 0.5. Flipping x about pivot (0, 0) gives the same span, but the bottom-left corner
  // then shows u = 1 instead of 0.5.
  const Case cases[] = {
      {{0.5f, 0.5f}, false, false, {-0.5f, -0.25f}, {0.5f, 0.25f}, {0.5f, 0.0f}},
      {{0.0f, 0.0f}, false, false, {0.0f, 0.0f}, {1.0f, 0.5f}, {0.5f, 0.0f}},
      {{1.0f, 0.0f}, false, false, {-1.0f, 0.0f}, {0.0f, 0.5f}, {0.5f, 0.0f}},
      // Flips mirror through the pivot: the rect's right edge now shows at the left.
      {{0.0f, 0.0f}, true, false, {-1.0f, 0.0f}, {0.0f, 0.5f}, {1.0f, 0.0f}},
      {{0.0f, 0.0f}, false, true, {0.0f, -0.5f}, {1.0f, 0.0f}, {0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    sprite.setPivot(c.pivot);
    renderer.setFlipX(c.flipX);
    renderer.setFlipY(c.flipY);
    // A new mesh for each case keeps the counts below to a single sprite.
    StreamedMesh mesh;
    appendSprite(mesh, renderer);
    // These counts are asserted before the vertices are used, since the lookup by corner needs at
    // least one.
    ASSERT_EQ(mesh.vertices.size(), 4u);
    ASSERT_EQ(mesh.indices.size(), 6u);
    const Extent e = extentOf(mesh);
    const std::string what = "pivot " + std::to_string(c.pivot.x) + "," + std::to_string(c.pivot.y) +
                             (c.flipX ? " flipX" : "") + (c.flipY ? " flipY" : "");
    EXPECT_NEAR(e.min.x, c.min.x, 1e-6f) << what;
    EXPECT_NEAR(e.min.y, c.min.y, 1e-6f) << what;
    EXPECT_NEAR(e.max.x, c.max.x, 1e-6f) << what;
    EXPECT_NEAR(e.max.y, c.max.y, 1e-6f) << what;
    const Vec2 uv = uvNear(mesh, c.min);
    EXPECT_NEAR(uv.x, c.uvAtMin.x, 1e-6f) << what;
    EXPECT_NEAR(uv.y, c.uvAtMin.y, 1e-6f) << what;
  }
}

TEST_F(SpriteShapeTest, CarriesTheRendererColourAndDrawsNothingWithoutASprite) {
  renderer.setColor({0.2f, 0.4f, 0.6f, 0.8f});
  StreamedMesh mesh;
  appendSprite(mesh, renderer);
  for (const auto& v : mesh.vertices) EXPECT_EQ(v.color, (Color{0.2f, 0.4f, 0.6f, 0.8f}));
  renderer.setSprite(nullptr);
  // The earlier quad has to go first, or the emptiness check would fail on old vertices.
  mesh.clear();
  appendSprite(mesh, renderer);
  EXPECT_TRUE(mesh.empty());
}

// A viewer on the -z side looking along +z, far away.
ViewFacing viewFromFront() {
  // Only the position is set here; the other fields keep their defaults.
  ViewFacing v;
  v.position = {0.0f, 0.0f, -100.0f};
  return v;
}

// The object is kept beside its line so that tests can move it and see whether the points follow.
class LineShapeTest : public ::testing::Test {
protected:
  World world;
  SceneObject& object = world.createObject("Line");
  LineRenderer& line = object.addComponent<LineRenderer>();
};

TEST_F(LineShapeTest, WidthAndColourRunFromStartToEndAlongTheLength) {
  // Three points along x, the middle one a quarter of the way along.
  line.setPositions({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}});
  line.setStartWidth(1.0f);
  line.setEndWidth(3.0f);
  line.setStartColor({1, 0, 0, 1});
  line.setEndColor({0, 0, 1, 0});
  StreamedMesh mesh;
  appendLine(mesh, line, viewFromFront());
  ASSERT_EQ(mesh.vertices.size(), 6u);     // two per point
  ASSERT_EQ(mesh.indices.size(), 12u);     // two triangles per segment
  // The blend goes by distance, not by point number: the middle point lies 1 of 4 units along, so
  // its width is 1 + 0.25 * (3 - 1) = 1.5. Counting points would give 2.
  const float widths[] = {1.0f, 1.5f, 3.0f};
  for (std::size_t i = 0; i < 3; ++i) {
    // Vertices come in pairs, one on either side of the line, so point i owns vertices 2i and 2i +
    // 1.
    const auto& a = mesh.vertices[2 * i];
    const auto& b = mesh.vertices[2 * i + 1];
    // Across the line and square to the view: along y for a viewer on the z axis.
    EXPECT_NEAR(glm::distance(a.position, b.position), widths[i], 1e-4f) << "point " << i;
    // With the full distance equal to the width as well, the whole offset must lie along y, with
    // none along x or z.
    EXPECT_NEAR(std::abs(a.position.y - b.position.y), widths[i], 1e-4f) << "point " << i;
  }
  EXPECT_EQ(mesh.vertices[0].color, (Color{1, 0, 0, 1}));
  // A quarter of the way from red to blue leaves 0.75 red and 0.25 blue.
  EXPECT_NEAR(mesh.vertices[2].color.r, 0.75f, 1e-5f);
  EXPECT_NEAR(mesh.vertices[2].color.b, 0.25f, 1e-5f);
  EXPECT_EQ(mesh.vertices[5].color, (Color{0, 0, 1, 0}));
}

TEST_F(LineShapeTest, LocalPointsFollowTheObjectAndALoopClosesTheLine) {
  object.transform().setPosition({10, 0, 0});
  // From here the points are relative to the object, so its x of 10 is added to each.
  line.setUseWorldSpace(false);
  line.setPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  line.setLoop(true);
  StreamedMesh mesh;
  appendLine(mesh, line, viewFromFront());
  EXPECT_EQ(mesh.vertices.size(), 8u);  // the first point again at the end
  EXPECT_EQ(mesh.indices.size(), 18u);  // three segments
  // The two sides of a pair lie equally far from the line, so their average gives back the point
  // itself. Vertices 6 and 7 are the pair that closes the loop.
  const Vec3 first = (mesh.vertices[0].position + mesh.vertices[1].position) * 0.5f;
  const Vec3 last = (mesh.vertices[6].position + mesh.vertices[7].position) * 0.5f;
  EXPECT_NEAR(first.x, 10.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(first, last), 0.0f, 1e-5f);

  // A single point has no direction to draw along, so nothing is added, even with the loop still
  // switched on.
  line.setPositionCount(1);
  mesh.clear();
  appendLine(mesh, line, viewFromFront());
  EXPECT_TRUE(mesh.empty());
}

TEST(ParticleShape, SquaresFacingTheViewerAtEachParticleInItsSpace) {
  World world;
  SceneObject& object = world.createObject("Sparks");
  auto& system = object.addComponent<ParticleSystem>();
  system.main.startSize = ParticleRange::constant(2.0f);
  system.main.startColor.setConstant({0, 1, 0, 1});
  // Every particle is born at the object's position, and no frame runs before drawing, so none has
  // moved when the shapes are measured.
  system.shape.shape = ParticleShape::Point;
  ViewFacing view = viewFromFront();
  for (ParticleSpace space : {ParticleSpace::Local, ParticleSpace::World}) {
    system.main.simulationSpace = space;
    // Puts the object back at 5 before emitting, because the previous round left it at 8.
    object.transform().setPosition({5, 0, 0});
    // Removes the previous round's particles; otherwise the second round would draw four squares
    // instead of two.
    system.clear();
    system.emit(2);
    // Born at the object; then the object moves: particles in its space go with it.
    object.transform().setPosition({8, 0, 0});
    StreamedMesh mesh;
    appendParticles(mesh, system, view);
    ASSERT_EQ(mesh.vertices.size(), 8u);
    ASSERT_EQ(mesh.indices.size(), 12u);
    // Both particles sit on the same spot, so the extent of the whole mesh is that of one square.
    const Extent e = extentOf(mesh);
    // The move from 5 to 8 carries local particles along, while world ones stay at 5. With size 2
    // the squares reach 1 to either side: x from 7 to 9, or from 4 to 6.
    const float centre = space == ParticleSpace::Local ? 8.0f : 5.0f;
    EXPECT_NEAR(e.min.x, centre - 1.0f, 1e-5f);
    EXPECT_NEAR(e.max.x, centre + 1.0f, 1e-5f);
    EXPECT_NEAR(e.max.y - e.min.y, 2.0f, 1e-5f);
    for (const auto& v : mesh.vertices) {
      EXPECT_EQ(v.color, (Color{0, 1, 0, 1}));
      EXPECT_NEAR(v.position.z, 0.0f, 1e-5f);  // square to a view along z
    }
  }
}

}  // namespace
}  // namespace engine
