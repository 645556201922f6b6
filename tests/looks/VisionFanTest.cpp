// The vision fan on the floor: cut by a wall the vision cannot see through, facing up, and
// turning with its buster.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "gameplay/EnemyFieldofView.h"
#include "level/PhysicsLayers.h"
#include "looks/LookKit.h"
#include "looks/VisionFan.h"

namespace {

using engine::Vec3;

struct FanScene {
  engine::World world;
  LookKit kit;
  engine::SceneObject& buster = world.createObject("Buster");
  VisionFan* fan = nullptr;

  FanScene() {
    // A wall 2 units ahead, 2 wide: it hides the middle of a 90-degree fan of radius 5.
    engine::SceneObject& wall = world.createObject("Wall");
    wall.setLayer(layers::kObstacle);
    wall.transform().setPosition({0.0f, 0.75f, 2.25f});
    wall.addComponent<engine::BoxCollider>().size = {2.0f, 1.5f, 0.5f};
    // A collider on another layer must not cut the fan.
    engine::SceneObject& crate = world.createObject("Crate");
    crate.transform().setPosition({-2.0f, 0.5f, 1.0f});
    crate.addComponent<engine::BoxCollider>().size = Vec3(0.6f);
    auto& eyes = buster.addComponent<EnemyFieldofView>();
    eyes.viewRadius = 5.0f;
    eyes.viewAngle = 90.0f;
    eyes.objstacleMask = engine::LayerMask::of(layers::kObstacle);
    world.frame();
    fan = &buster.addComponent<VisionFan>();
    fan->build(kit);
  }
  float reach(std::size_t i) const { return glm::length(fan->rim()[i] - buster.transform().position()); }
};

TEST(VisionFan, StopsAtTheWallItCannotSeeThroughAndReachesFullRadiusBeside) {
  FanScene s;
  const auto& rim = s.fan->rim();
  ASSERT_EQ(rim.size(), static_cast<std::size_t>(visionRayCount(90.0f)));
  EXPECT_NEAR(s.reach(rim.size() / 2), 2.0f, 1e-3f) << "the middle ray stops at the wall's face";
  EXPECT_NEAR(s.reach(0), 5.0f, 1e-3f) << "the left edge passes the wall (and the crate on another layer)";
  EXPECT_NEAR(s.reach(rim.size() - 1), 5.0f, 1e-3f);
  EXPECT_LT(rim.front().x, 0.0f) << "from left to right";
  EXPECT_GT(rim.back().x, 0.0f);

  // Every triangle, of the fill and of the edge line, faces up, so it is drawn from the
  // camera above; and nothing is drawn beyond what the buster sees.
  const engine::Mesh& mesh = *s.fan->mesh();
  ASSERT_TRUE(mesh.isValid());
  ASSERT_GT(mesh.triangleCount(), rim.size() - 1) << "the fill and an edge line";
  const auto& p = mesh.positions();
  for (std::size_t i = 0; i < p.size(); ++i) EXPECT_LE(glm::length(p[i]), 5.0f + 1e-3f) << "vertex " << i;
  const float degrees = std::atan2(std::abs(p[1].x), p[1].z) * 57.29578f;
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (glm::length(p[i]) < 1e-3f) continue;  // the eye
    EXPECT_LE(std::atan2(std::abs(p[i].x), p[i].z) * 57.29578f, degrees + 1e-2f) << "vertex " << i << " is outside the cone";
  }
  for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
    const auto& ix = mesh.indices();
    const Vec3 a = p[ix[3 * t]], b = p[ix[3 * t + 1]], c = p[ix[3 * t + 2]];
    EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << t;
  }
}

TEST(VisionFan, FollowsTheBustersTurnAndRestsWhileItStandsStill) {
  FanScene s;
  s.world.frame();
  const int before = s.fan->rebuilds();
  s.world.frames(3);
  EXPECT_EQ(s.fan->rebuilds(), before) << "a buster standing still keeps its fan";

  s.buster.transform().setEulerAngles({0.0f, 180.0f, 0.0f});
  s.world.frame();
  EXPECT_EQ(s.fan->rebuilds(), before + 1);
  for (std::size_t i = 0; i < s.fan->rim().size(); ++i) {
    EXPECT_NEAR(s.reach(i), 5.0f, 1e-3f) << "nothing behind the buster blocks ray " << i;
    EXPECT_LT(s.fan->rim()[i].z, 0.0f);
  }
  // The mesh is in the fan's own space: turned with the buster it still points ahead.
  const engine::Vec3 ahead = s.fan->mesh()->positions()[1 + s.fan->rim().size() / 2];
  EXPECT_GT(ahead.z, 4.9f);
}

TEST(VisionFan, ANoneRadiusOrAngleDrawsNothing) {
  engine::World world;
  auto& physics = world.service<engine::Physics>();
  EXPECT_TRUE(visionRim(physics, Vec3(0.0f), 0.0f, 0.0f, 60.0f, engine::LayerMask::all(), 10).empty());
  EXPECT_TRUE(visionRim(physics, Vec3(0.0f), 0.0f, 4.0f, 0.0f, engine::LayerMask::all(), 10).empty());
}

}  // namespace
