// The level's whole floor stands in the picture, below the level label's band, on every
// screen shape the game is played on, also after the screen changes shape mid-level; tall
// phones keep the picture the horizontal fit gives them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "gameplay/CameraAutoFOV.h"
#include "gameplay/CameraKeepsFloorInView.h"
#include "support/ShippedGame.h"
#include "util/TransformExtension.h"

namespace {

using engine::Vec2;
using engine::Vec3;

struct Game : testing_support::ShippedGame {
  Game(Vec2 screen, int level) : ShippedGame(withLevel(screen, level)) {}
  static HeadlessOptions withLevel(Vec2 screen, int level) {
    HeadlessOptions o = onScreen(screen);
    o.level = level;
    return o;
  }
  engine::Camera& camera() { return *engine::Camera::main(game->world()); }
  engine::Aabb floor() {
    engine::Transform* f = TransformExtension::FindDeep(game->currentLevel()->transform(), "Floor");
    return f->object().getComponent<engine::Collider>()->worldBounds();
  }
};

// Every corner of the floor's top face on the screen, clear of the sides and the bottom,
// and below the top band the label and the pause button take.
void expectFloorInView(Game& g, Vec2 screen, const char* what) {
  const engine::Aabb f = g.floor();
  for (const float x : {f.min.x, f.max.x}) {
    for (const float z : {f.min.z, f.max.z}) {
      const Vec3 s = g.camera().worldToScreenPoint({x, f.max.y, z});
      EXPECT_GT(s.z, 0.0f) << what;
      EXPECT_GE(s.x, 0.02f * screen.x) << what << " corner " << x << ", " << z;
      EXPECT_LE(s.x, 0.98f * screen.x) << what << " corner " << x << ", " << z;
      EXPECT_GE(s.y, 0.02f * screen.y) << what << " corner " << x << ", " << z;
      EXPECT_LE(s.y, 0.885f * screen.y) << what << " corner " << x << ", " << z << " is under the top band";
    }
  }
}

TEST(FloorInView, TheWholeFloorIsSeenBelowTheLabelOnEveryScreen) {
  struct Case {
    const char* what;
    Vec2 atStart;
    Vec2 later;  // the same as atStart, or the shape it changes to mid-level
    bool keepsHorizontalFit;
  };
  const Case cases[] = {
      {"a 9:19.5 phone", {390, 844}, {390, 844}, true},
      {"a 9:21 phone", {1080, 2520}, {1080, 2520}, true},
      {"a 9:16 phone", {1080, 1920}, {1080, 1920}, false},
      {"a 3:4 tablet", {768, 1024}, {768, 1024}, false},
      {"a phone window made tablet-wide mid-level", {390, 844}, {768, 1024}, false},
      {"a tablet window made phone-tall mid-level", {768, 1024}, {390, 844}, true},
  };
  for (const Case& c : cases) {
    for (const int level : {0, 3}) {
      Game g(c.atStart, level);
      g.frames(10);
      if (c.later != c.atStart) {
        g.game->input().setScreenSize(c.later);
        g.frames(2);
      }
      expectFloorInView(g, c.later, c.what);
      const float horizontalFit = CameraAutoFOV::FitVerticalFOV(50.0f, 0.75f, c.later.x / c.later.y);
      if (c.keepsHorizontalFit) EXPECT_FLOAT_EQ(g.camera().fieldOfView(), horizontalFit) << c.what;
      else EXPECT_GT(g.camera().fieldOfView(), horizontalFit) << c.what << ": widened, never narrowed";
    }
  }
}

TEST(FloorInView, TheNeededViewIsNoneForAFloorBehindTheCamera) {
  const engine::Aabb behind{{-1.0f, 0.0f, -20.0f}, {1.0f, 0.0f, -18.0f}};
  EXPECT_EQ(CameraKeepsFloorInView::NeededVerticalFOV(behind, {0, 1, 0}, engine::identityRotation(), 0.5f, 0.1f, 0.0f,
                                                      0.0f),
            0.0f);
}

}  // namespace
