// The designer guides of a shipped level, gathered in a headless run with --guides: what a
// designer must see is there, where the level file puts it; and the development switch's
// defaults as the command line sets them.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/guides/GuideService.h"
#include "gameplay/DevCameraRotator.h"
#include "gameplay/EnemyFieldofView.h"
#include "level/LevelBuilder.h"
#include "support/ShippedGame.h"

namespace {

using engine::GuideKind;
using engine::GuideShape;
using engine::Vec3;

// The x and z of a world point: the level file's floor positions.
engine::Vec2 onFloor(const Vec3& p) { return {p.x, p.z}; }

// Positions pass through floats and matrices before they become shapes, so points less than a
// thousandth of a unit apart count as the same place.
bool near(engine::Vec2 a, engine::Vec2 b) { return glm::length(a - b) < 1e-3f; }

// Gives the first shape that starts at the floor position, or null. The owner only has to contain
// the given text, so "Buster1" would also match "Buster10"; the position is what settles it. The
// pointer is to a shape held by the guides and must not outlive them.
const GuideShape* find(const engine::Guides& g, GuideKind kind, const std::string& owner, engine::Vec2 at) {
  for (const GuideShape& s : g.shapes())
    if (s.kind == kind && s.owner.find(owner) != std::string::npos && near(onFloor(s.from), at)) return &s;
  return nullptr;
}

// The whole text must match, so a search for "Buster1 spot 1" does not find "Buster1 spot 10".
const GuideShape* label(const engine::Guides& g, const std::string& text) {
  for (const GuideShape& s : g.shapes())
    if (s.kind == GuideKind::Label && s.text == text) return &s;
  return nullptr;
}

struct GuidedRun : testing_support::ShippedGame {
  GuidedRun(int level, bool guides) : ShippedGame(with(level, guides)) {
    frames(5);  // the level is in, nobody has moved far
  }
  // Static, because it makes the options for the base class before any part of this object exists.
  static HeadlessOptions with(int level, bool guides) {
    HeadlessOptions o;
    o.level = level;
    o.guides = guides;
    return o;
  }
  const engine::Guides& guides() { return game->world().service<engine::GuideService>().current(); }
};

TEST(LevelGuides, ShowEveryBustersVisionAndWalkTheBedsTriggerTheGhostsStartAndTheRoute) {
  // Levels with a patrol, with standing busters and with waits on the route.
  for (const int level : {2, 3, 9}) {
    SCOPED_TRACE("level " + std::to_string(level));
    GuidedRun run(level, true);
    const LevelPlan& plan = run.levels[static_cast<std::size_t>(level)].plan;
    const engine::Guides& g = run.guides();

    for (std::size_t b = 0; b < plan.busters.size(); ++b) {
      const BusterPlan& buster = plan.busters[b];
      const std::string name = "Buster" + std::to_string(b);
      int spheres = 0;
      // The owner must be equal here, not just contain the name, and the radius must be the
      // plan's. Exactly one such sphere may exist: none means the vision is missing, two that it
      // was drawn twice.
      for (const GuideShape& s : g.shapes())
        if (s.kind == GuideKind::WireSphere && s.owner == name && std::fabs(s.radius - buster.vision.radius) < 1e-4f) ++spheres;
      EXPECT_EQ(spheres, 1) << name << "'s vision radius";
      EXPECT_GE(g.count(GuideKind::Line, name), 2U) << name << "'s cone edges";
      // Only a patrol has numbered spots to label; a standing buster is done once its vision is
      // checked.
      if (!buster.patrols) continue;
      for (std::size_t s = 0; s < buster.spots.size(); ++s) {
        const GuideShape* spot = label(g, name + " spot " + std::to_string(s));
        ASSERT_NE(spot, nullptr) << name << " spot " << s;
        EXPECT_TRUE(near(onFloor(spot->from), buster.spots[s]));
      }
    }

    const GuideShape* bed = find(g, GuideKind::WireBox, "Bed", plan.bed.position);
    ASSERT_NE(bed, nullptr) << "the bed's trigger";
    // Each of the first three columns of the box's matrix is one edge of the box, so its length is
    // the full size on that axis, however the bed is turned.
    EXPECT_NEAR(glm::length(Vec3(bed->box[0])), LevelBuilder::kBedWidth, 1e-4f);
    EXPECT_NEAR(glm::length(Vec3(bed->box[1])), LevelBuilder::kBedHeight, 1e-4f);
    EXPECT_NEAR(glm::length(Vec3(bed->box[2])), LevelBuilder::kBedLength, 1e-4f);
    EXPECT_NE(label(g, "bed trigger"), nullptr);
    EXPECT_NE(label(g, "ghost"), nullptr);

    const GuideShape* start = nullptr;
    // Only the beginning of the text is compared, so the label may say more after "ghost start".
    for (const GuideShape& s : g.shapes())
      if (s.kind == GuideKind::Label && s.text.rfind("ghost start", 0) == 0) start = &s;
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(near(onFloor(start->from), plan.ghostStart));
    // The route: one line per walk, from the start through each point; a label per wait.
    const LevelRoute& route = plan.route;
    ASSERT_FALSE(route.empty());
    // The end of the last walk drawn. A wait leaves it alone, so for a walk, a wait and a walk the
    // second line must begin where the first ended.
    engine::Vec2 from = plan.ghostStart;
    std::size_t waits = 0;
    for (const RouteStep& step : route) {
      if (step.isWait) {
        ++waits;
        continue;
      }
      bool drawn = false;
      // The direction counts: a line drawn from the step's point back to the previous one does not
      // pass.
      for (const GuideShape& s : g.shapes())
        drawn = drawn || (s.kind == GuideKind::Line && near(onFloor(s.from), from) && near(onFloor(s.to), step.to));
      EXPECT_TRUE(drawn) << "the route's walk to (" << step.to.x << ", " << step.to.y << ")";
      from = step.to;
    }
    std::size_t waitLabels = 0;
    for (const std::string& text : g.labels()) waitLabels += text.find("wait ") != std::string::npos ? 1U : 0U;
    // There may be fewer labels than waits, but not more. Together with the next check, a route
    // with waits shows at least one label and a route without waits shows none.
    EXPECT_LE(waitLabels, waits);
    EXPECT_EQ(waitLabels > 0, waits > 0);
  }
}

TEST(LevelGuides, AreNotGatheredUnlessAskedFor) {
  GuidedRun run(2, false);
  // Both are checked: the service says it is off, and no shape was gathered behind its back.
  EXPECT_FALSE(run.game->world().service<engine::GuideService>().shown());
  EXPECT_TRUE(run.guides().shapes().empty());
}

TEST(DevelopmentSwitch, IsTheBuildsUnlessTheCommandLineTurnsItOnAndADeveloperAidFollowsIt) {
  // With --headless alone the switch follows the build, so the expected value is the build's
  // constant and the test holds in debug and release builds alike. With --dev it is on in either.
  const struct {
    std::vector<std::string> args;
    bool on;
  } cases[] = {{{"--headless"}, engine::World::kDebugBuild}, {{"--headless", "--dev"}, true}};
  for (const auto& c : cases) {
    HeadlessOptions o;
    std::string error;
    ASSERT_TRUE(parseOptions(c.args, o, error)) << error;
    HeadlessGame game(o, /*memoryPreferences=*/true);
    EXPECT_EQ(game.world().isDevelopmentBuild(), c.on) << c.args.back();
    auto& rotator = game.world().createObject("Turntable").addComponent<DevCameraRotator>();
    // With the switch on, 30 frames turn the object by 60 degrees, 2 a frame; with it off the
    // component must leave the angle at 0.
    game.world().frames(30);
    EXPECT_NEAR(rotator.transform().eulerAngles().y, c.on ? 60.0f : 0.0f, 0.05f) << c.args.back();
  }
  HeadlessOptions o;
  std::string error;
  ASSERT_TRUE(parseOptions({"--guides"}, o, error));
  EXPECT_TRUE(o.guides);
  EXPECT_FALSE(o.dev) << "guides do not turn the development switch on";
}

}  // namespace
