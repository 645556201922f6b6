// The trajectory preview on a small scene: the arc's figures, the dots' fade and pool, the
// launch velocity, showing and hiding, and bad scene data.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/SceneLoader.h"
#include "util/Trajectory.h"

using namespace engine;

namespace {

// A ready scene with no frame run yet, so a test can change fields before the first arc is drawn.
// The order of the members matters: world and assets come before the references made from them,
// and holder before arc, which is its child.
struct ArcScene {
  World world;
  AssetStore assets;
  LogCapture log;
  SceneObject& holder = world.createObject("Hand");
  SceneObject& arc = world.createObject("Arc", &holder.transform());
  LineRenderer& line = arc.addComponent<LineRenderer>();
  Trajectory& trajectory = arc.addComponent<Trajectory>();
  SharedFloat& delta = assets.create<SharedFloat>("delta");
  SharedFloat& floor = assets.create<SharedFloat>("floor");
  SharedFloat& radius = assets.create<SharedFloat>("radius");
  SceneObject& dot = world.createTemplate("Dot");

  ArcScene() {
    dot.addComponent<MeshRenderer>();
    // The alpha falls by 0.1 a dot down to the floor of 0.5. The field named
    // maxTransparencyTrajectory holds that floor, the lowest alpha a dot may have.
    delta.set(0.1f);
    floor.set(0.5f);
    radius.set(0.2f);
    trajectory.deltaTransparencyTrajectory = delta;
    trajectory.maxTransparencyTrajectory = floor;
    trajectory.dotRadiusTrajectory = radius;
    trajectory.dotPrefab = dot;
    trajectory.isTrajectoryVisible = true;
    // In local space the line's points can be compared directly with the dots' local positions.
    line.setUseWorldSpace(false);
  }
  // Needs dot i to exist and to carry a MeshRenderer, which copies of the template have.
  float alphaOf(std::size_t i) { return trajectory.dotsGO[i]->getComponent<MeshRenderer>()->material()->color().a; }
  // Dereferences every entry, so each dot must be alive when this is called.
  int activeDots() const {
    int n = 0;
    for (const auto& d : trajectory.dotsGO) n += d->activeSelf() ? 1 : 0;
    return n;
  }
};

}  // namespace

// A resolution of 10 means ten segments and so eleven points. The range is speed squared times the
// sine of twice the angle over gravity: 100 * 0.866 / 9.81 is about 8.83.
TEST(Trajectory, TheDefaultArcLandsAbout883AheadWithTheDotsFading) {
  ArcScene s;
  EXPECT_EQ(s.trajectory.resolution, 10);
  EXPECT_EQ(s.trajectory.speed, 10.0f);
  EXPECT_EQ(s.trajectory.angle, 30.0f);
  ASSERT_EQ(s.world.service<Physics>().gravity().y, -9.81f);
  s.world.frame();

  ASSERT_EQ(s.line.positionCount(), 11);
  EXPECT_EQ(s.trajectory.lineRenderer.get(), &s.line) << "its own object's line";
  EXPECT_EQ(s.line.position(0), Vec3(0.0f));
  const Vec3 last = s.line.position(10);
  EXPECT_EQ(last.x, 0.0f);
  EXPECT_NEAR(last.y, 0.0f, 1e-4f);
  EXPECT_NEAR(last.z, 8.83f, 0.005f);
  for (int i = 0; i <= 10; ++i) {
    EXPECT_LE(s.line.position(i).y, s.line.position(5).y) << "the highest point is the middle one";
    EXPECT_EQ(s.trajectory.position[static_cast<std::size_t>(i)], s.line.position(i));
  }

  // Dot i has alpha 1 - 0.1 * i, held at 0.5: dot 3 gets 0.7, and dots 5 to 10 all get 0.5.
  const float alphas[] = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
  ASSERT_EQ(s.trajectory.dotsGO.size(), 11U);
  for (std::size_t i = 0; i < 11; ++i) {
    SceneObject& d = *s.trajectory.dotsGO[i];
    EXPECT_NEAR(s.alphaOf(i), alphas[i], 1e-5f) << "dot " << i;
    EXPECT_EQ(d.transform().parent(), &s.holder.transform()) << "beside the arc, under its parent";
    EXPECT_EQ(d.transform().localPosition(), s.line.position(static_cast<int>(i)));
    EXPECT_EQ(d.transform().localScale(), Vec3(0.2f));
    EXPECT_TRUE(d.activeSelf());
  }
  // With one material shared by all, each dot would show the alpha written last, so the fade needs
  // a separate material for each dot.
  EXPECT_EQ(s.trajectory.dotsGO[0]->getComponent<MeshRenderer>()->sharedMaterial(),
            s.trajectory.dotsGO[0]->getComponent<MeshRenderer>()->material())
      << "each dot fades its own material";

  // Changed after the first frame, to show that neither the radius nor the angle is cached. At 45
  // degrees the sine of twice the angle is 1, which leaves 100 / 9.81, about 10.19.
  s.radius.set(0.4f);
  s.trajectory.angle = 45.0f;
  s.world.frame();
  EXPECT_EQ(s.trajectory.dotsGO[3]->transform().localScale(), Vec3(0.4f)) << "shared values read afresh";
  EXPECT_NEAR(s.line.position(10).z, 100.0f / 9.81f, 1e-3f) << "v squared over g at 45 degrees";
}

TEST(Trajectory, LaunchVelocityFliesTheShownArc) {
  ArcScene s;
  s.world.frame();
  struct Case {
    float angle;
    Vec3 velocity;
  };
  // Degrees to radians. At 30 degrees and speed 10 the velocity is about (0, 5, 8.66).
  const float theta = 30.0f * 0.017453292f;
  // Angles of 0 and below do not follow the plain sine and cosine split. At 0 the velocity is zero
  // although the speed is 10, and at -20 it points straight down at full speed instead of being
  // about (0, -3.42, 9.40).
  for (const Case c : {Case{30, {0, 10 * std::sin(theta), 10 * std::cos(theta)}}, Case{0, {0, 0, 0}},
                       Case{-20, {0, -10, 0}}, Case{89, {0, 10 * std::sin(89 * 0.017453292f), 10 * std::cos(89 * 0.017453292f)}}}) {
    s.trajectory.angle = c.angle;
    const Vec3 v = s.trajectory.GetLaunchVelocity();
    EXPECT_NEAR(v.x, c.velocity.x, 1e-4f) << c.angle;
    EXPECT_NEAR(v.y, c.velocity.y, 1e-4f) << c.angle;
    EXPECT_NEAR(v.z, c.velocity.z, 1e-4f) << c.angle;
  }
  // If the velocity followed the object, this quarter turn would move the forward part from z to x
  // and leave z near 0.
  s.arc.transform().setLocalEulerAngles({0, 90, 0});
  s.trajectory.angle = 30;
  EXPECT_NEAR(s.trajectory.GetLaunchVelocity().z, 10 * std::cos(theta), 1e-4f) << "the world's forward, whatever the turn";

  // The sine of 0 makes the range 0, so all the points fall together at the origin.
  s.trajectory.angle = 0;
  s.world.frame();
  for (int i = 0; i < s.line.positionCount(); ++i) EXPECT_EQ(s.line.position(i), Vec3(0.0f)) << "flat: no flight";
}

TEST(Trajectory, ThePoolGrowsOnlyWhenTheArcHasMorePoints) {
  ArcScene s;
  SceneObject& placed = s.world.instantiate(s.dot);
  // The placed dot counts as the first of the five that resolution 4 needs, so only four are made.
  s.trajectory.dotsGO.emplace_back(placed);  // the designer's own first dot
  s.trajectory.resolution = 4;
  s.world.frame();
  ASSERT_EQ(s.trajectory.dotsGO.size(), 5U);
  EXPECT_EQ(s.trajectory.dotsGO[0].get(), &placed);
  // Kept to compare after the arc shrinks. Resolution 2 needs three points, so the dots at indices
  // 3 and 4 are no longer moved.
  const Vec3 fifth = s.trajectory.dotsGO[4]->transform().localPosition();

  s.trajectory.resolution = 2;
  s.world.frame();
  EXPECT_EQ(s.trajectory.dotsGO.size(), 5U);
  EXPECT_EQ(s.activeDots(), 5) << "surplus dots are left as they were";
  EXPECT_EQ(s.trajectory.dotsGO[4]->transform().localPosition(), fifth);

  // Seven points are needed and five dots exist, so two are added.
  s.trajectory.resolution = 6;
  s.world.frame();
  EXPECT_EQ(s.trajectory.dotsGO.size(), 7U);
  s.world.frame();
  EXPECT_EQ(s.trajectory.dotsGO.size(), 7U) << "reused on later frames";

  // The entry stays in the list but its object goes, so the pool has to check each entry and not
  // just the size of the list.
  s.world.destroy(*s.trajectory.dotsGO[2]);
  s.world.frames(2);
  ASSERT_TRUE(s.trajectory.dotsGO[2]) << "a dot destroyed elsewhere is replaced";
  EXPECT_EQ(s.log.count(LogLevel::Error), 0U);
}

TEST(Trajectory, ShowingAndHidingFollowTheLineAndTheFlag) {
  ArcScene s;
  s.world.frame();
  ASSERT_EQ(s.activeDots(), 11);

  s.trajectory.HideTrajectory();
  EXPECT_FALSE(s.line.enabled());
  // Hiding switches the line off at once, but the dots follow only when a frame runs.
  s.world.frame();
  EXPECT_EQ(s.activeDots(), 0) << "hidden: the dots go";

  s.trajectory.ShowTrajectory();
  EXPECT_TRUE(s.line.enabled());
  s.world.frame();
  EXPECT_EQ(s.activeDots(), 11);

  // With this flag off, ShowTrajectory disables the line, and the frame update leaves both the
  // points and the dots alone.
  s.trajectory.isTrajectoryVisible = false;
  s.trajectory.ShowTrajectory();
  EXPECT_FALSE(s.line.enabled()) << "not visible: showing turns the line off";
  s.trajectory.angle = 60;
  const Vec3 before = s.line.position(10);
  s.world.frame();
  EXPECT_EQ(s.activeDots(), 11) << "not visible: the dots keep their state";
  EXPECT_EQ(s.line.position(10), before) << "and the arc is not drawn";
}

TEST(Trajectory, BadSceneDataCostsAnErrorLineNotTheGame) {
  {
    ArcScene s;
    s.trajectory.resolution = 0;
    // Three frames with the same bad value must give one message, not three.
    s.world.frames(3);
    EXPECT_EQ(s.log.count(LogLevel::Error, "resolution is 0"), 1U) << "said once";
    EXPECT_TRUE(s.trajectory.dotsGO.empty());
    // The error is not final: a valid resolution draws again in the next frame, with 3 + 1 points.
    s.trajectory.resolution = 3;
    s.world.frame();
    EXPECT_EQ(s.line.positionCount(), 4);
  }
  {
    ArcScene s;
    s.trajectory.dotPrefab = {};
    s.world.frame();
    EXPECT_EQ(s.log.count(LogLevel::Error, "dotPrefab"), 1U);
    // A second frame with the template still absent must also pass without a crash.
    s.world.frame();
  }
  {
    ArcScene s;
    s.world.destroy(s.line);
    s.world.frames(2);
    EXPECT_GE(s.log.count(LogLevel::Error, "lineRenderer"), 1U);
    // Half of the speed of 10, since the sine of 30 degrees is 0.5.
    EXPECT_NEAR(s.trajectory.GetLaunchVelocity().y, 5.0f, 1e-5f) << "the velocity needs no line";
  }
}

// The names are compared as a list, so a field that is added, renamed or moved in the description
// fails here.
TEST(Trajectory, SceneDataSetsItsFieldsListedInTheirDeclaredOrder) {
  std::vector<std::string> names;
  for (const auto& f : typeOf<Trajectory>().fields) names.push_back(f.name);
  EXPECT_EQ(names, (std::vector<std::string>{"resolution", "speed", "angle", "target", "lineRenderer",
                                             "isTrajectoryVisible", "position", "deltaTransparencyTrajectory",
                                             "maxTransparencyTrajectory", "dotRadiusTrajectory", "dotsGO",
                                             "dotPrefab"}));

  World world;
  AssetStore assets;
  // The scene text refers to types by name, so they are registered before it is loaded.
  registerRenderTypes();
  TypeRegistry::add(typeOf<SharedFloat>());
  TypeRegistry::add(typeOf<Trajectory>());
  SceneLoader loader(world, assets);
  // Assets and the dot object are referred to by name. ArcDot is an ordinary inactive object of
  // the scene that serves as the template.
  const bool loaded = loader.loadText(R"({
    "assets": [ { "asset": "SharedFloat", "name": "arcFade", "value": 0.2 },
                { "asset": "SharedFloat", "name": "arcFaintest", "value": 0.3 },
                { "asset": "SharedFloat", "name": "arcDotRadius", "value": 0.1 } ],
    "objects": [
      { "name": "ArcDot", "active": false, "components": [ { "component": "MeshRenderer" } ] },
      { "name": "Arc", "components": [
        { "component": "LineRenderer", "useWorldSpace": false },
        { "component": "Trajectory", "resolution": 4, "speed": 6, "angle": 45, "isTrajectoryVisible": true,
          "deltaTransparencyTrajectory": "arcFade", "maxTransparencyTrajectory": "arcFaintest",
          "dotRadiusTrajectory": "arcDotRadius", "dotPrefab": "ArcDot" } ] } ] })",
                                      "arc.json", LoadTarget::Scene);
  // Reported before the assertion below can end the test, so a failed load also says why.
  for (const auto& p : loader.problems()) ADD_FAILURE() << p.text();
  ASSERT_TRUE(loaded);
  world.frame();
  auto* line = world.findObject("Arc")->getComponent<LineRenderer>();
  ASSERT_EQ(line->positionCount(), 5);
  // At 45 degrees the range is speed squared over gravity: 36 / 9.81, about 3.67.
  EXPECT_NEAR(line->position(4).z, 36.0f / 9.81f, 1e-3f);
}
