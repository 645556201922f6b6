// Designer guides: what components draw is kept in world space with its owner and colour,
// gathered once a frame only while shown, and turned into the segments a renderer draws.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/guides/GuideLines.h"
#include "engine/guides/GuideService.h"
#include "engine/guides/Guides.h"

using namespace engine;

namespace {

// Draws a red box in its own space and a line in the world, and counts its calls.
class Crate final : public Component {
  ENGINE_COMPONENT(Crate, Component)

public:
  mutable int drawn = 0;
  void onDrawGuides(Guides& guides) const override {
    ++drawn;
    guides.setColor({1.0f, 0.0f, 0.0f, 1.0f});
    guides.setMatrix(transform().localToWorldMatrix());
    guides.wireBox({0.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 4.0f});
    guides.wireSphere({0.0f, 0.0f, 0.0f}, 1.0f);
    guides.setMatrix(Mat4{1.0f});
    guides.line({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
  }
};

// Draws with whatever colour and matrix it is handed.
class Plain final : public Component {
  ENGINE_COMPONENT(Plain, Component)

public:
  void onDrawGuides(Guides& guides) const override { guides.label({1.0f, 2.0f, 3.0f}, "plain"); }
};

void expectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Guides, ShapesAreKeptInWorldSpaceWithTheirOwnerAndEachComponentStartsInWhiteAndWorldSpace) {
  World world;
  SceneObject& crate = world.createObject("Crate");
  crate.transform().setPosition({10.0f, 0.0f, 0.0f});
  crate.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
  crate.transform().setLocalScale({2.0f, 2.0f, 2.0f});
  crate.addComponent<Crate>();
  world.createObject("Plain").addComponent<Plain>();
  auto& service = world.service<GuideService>();
  service.setShown(true);
  world.frame();

  const Guides& g = service.current();
  ASSERT_EQ(g.shapes().size(), 4U);
  const GuideShape& box = g.shapes()[0];
  EXPECT_EQ(box.kind, GuideKind::WireBox);
  EXPECT_EQ(box.owner, "Crate");
  EXPECT_EQ(box.color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
  // The local centre (0, 0.5, 0) scaled by 2. Turned a quarter about y, the box's local x
  // (2 long, 4 once scaled) runs along the world's z, and its local z (8 once scaled)
  // along the world's x.
  expectNear(box.from, {10.0f, 1.0f, 0.0f});
  expectNear(Vec3(box.box[3]), {10.0f, 1.0f, 0.0f});
  EXPECT_NEAR(glm::length(Vec3(box.box[0])), 4.0f, 1e-4f);
  EXPECT_NEAR(glm::length(Vec3(box.box[2])), 8.0f, 1e-4f);
  EXPECT_NEAR(std::fabs(box.box[2].x), 8.0f, 1e-3f);
  EXPECT_NEAR(g.shapes()[1].radius, 2.0f, 1e-4f) << "a sphere grows with the matrix's scale";
  expectNear(g.shapes()[2].to, {1.0f, 0.0f, 0.0f});  // drawn after going back to world space

  const GuideShape& label = g.shapes()[3];
  EXPECT_EQ(label.owner, "Plain");
  EXPECT_EQ(label.color, Color::white()) << "the crate's red does not carry over";
  expectNear(label.from, {1.0f, 2.0f, 3.0f});  // nor its matrix
  EXPECT_EQ(g.count(GuideKind::WireBox, "Crate"), 1U);
  EXPECT_EQ(g.count(GuideKind::WireBox, "Plain"), 0U);
  EXPECT_EQ(g.labels(), std::vector<std::string>{"plain"});
}

TEST(Guides, AreGatheredOnceAFrameOnlyWhileShownAndOnlyFromLiveComponents) {
  World world;
  auto& crate = world.createObject("Crate").addComponent<Crate>();
  auto& off = world.createObject("Off").addComponent<Crate>();
  off.setEnabled(false);
  auto& service = world.service<GuideService>();
  world.frames(3);
  EXPECT_TRUE(service.current().shapes().empty());
  EXPECT_EQ(crate.drawn, 0) << "hidden guides are never drawn";

  service.setShown(true);
  world.frame();
  service.current();
  service.current();
  EXPECT_EQ(crate.drawn, 1) << "one gathering in a frame, however often it is asked for";
  EXPECT_EQ(off.drawn, 0);
  world.frame();
  EXPECT_EQ(crate.drawn, 2);

  service.toggle();
  world.frame();
  EXPECT_TRUE(service.current().shapes().empty());
  EXPECT_EQ(crate.drawn, 2);
}

TEST(GuideLines, ShapesBecomeTheSegmentsARendererDraws) {
  Guides g;
  g.line({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
  g.wireSphere({0.0f, 0.0f, 0.0f}, 2.0f);
  g.wireBox({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
  g.wireCone({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 5.0f}, 4.0f, 90.0f);
  g.label({0.0f, 0.0f, 0.0f}, "no segments");
  const struct {
    std::size_t segments;
    float farthest;  // from the origin, over every end
  } expected[] = {{1, 1.0f}, {3 * GuideLines::kCircleSegments, 2.0f}, {12, std::sqrt(3.0f)},
                  {GuideLines::kCircleSegments + 4, std::sqrt(32.0f)}, {0, 0.0f}};
  for (std::size_t i = 0; i < g.shapes().size(); ++i) {
    std::vector<GuideSegment> out;
    GuideLines::append(g.shapes()[i], out);
    EXPECT_EQ(out.size(), expected[i].segments) << "shape " << i;
    float farthest = 0.0f;
    for (const GuideSegment& s : out) farthest = std::max({farthest, glm::length(s.from), glm::length(s.to)});
    EXPECT_NEAR(farthest, expected[i].farthest, 1e-3f) << "shape " << i;
  }
  // A 90-degree cone four long has a base of radius four, four along its axis.
  EXPECT_NEAR(g.shapes()[3].radius, 4.0f, 1e-4f);
  expectNear(g.shapes()[3].to, {0.0f, 0.0f, 4.0f});
}

}  // namespace
