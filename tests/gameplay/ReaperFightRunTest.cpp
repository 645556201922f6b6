// The reaper fight as a run plays it, through the main scene and the real input path:
// fight after fight in one run, and the camera's win zoom for fast and slow tappers.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/CamDisplacement.h"
#include "support/GameFixture.h"
#include "support/RoadsLevel.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using testing_support::GameFixture;

struct FightRun : GameFixture {
  explicit FightRun(Vec2 screen = {1080.0f, 2340.0f}) : GameFixture({{testing_support::roadsLevel(90.0f), false}}) {
    input.setScreenSize(screen);
  }
  // Steers the ghost straight up into the bed and lifts the finger once the reaper came.
  bool reachTheReaper() {
    if (framesUntil("gameplayStart") < 0) return false;
    input.press({540.0f, 400.0f});
    world.frame();
    input.move({540.0f, 520.0f});
    if (framesUntil("reaperSpawn", 600) < 0) return false;
    input.release({540.0f, 520.0f});
    world.frame();
    return true;
  }
  // The sixteen taps of the fight, one every `every` frames (2 is the fastest there is:
  // down in one frame, up in the next).
  void fight(int every) {
    const Vec2 at{540.0f, 1500.0f};
    for (int i = 0; i < 16; ++i) {
      input.press(at);
      world.frame();
      input.release(at);
      world.frames(every - 1);
    }
  }
  engine::Image& bar() { return *find("Canvas/ReaperHealth/Bar").getComponent<engine::Image>(); }
  CamDisplacement& camera() { return *find("Main Camera").getComponent<CamDisplacement>(); }
  // Taps the end panel's button, which closes it and asks for the next level.
  void closeTheWinPanel() {
    const auto c = engine::RectTransform::on(find("Canvas/WinPanel/NextButton")).worldCorners();
    tap(Vec2(c[0] + c[2]) * 0.5f);
  }
};

// Whether `inner` lies inside `outer`, both as world corners (bottom-left, top-right used).
bool inside(const std::array<Vec3, 4>& inner, const std::array<Vec3, 4>& outer) {
  const float e = 1e-3f;
  return inner[0].x >= outer[0].x - e && inner[0].y >= outer[0].y - e && inner[2].x <= outer[2].x + e &&
         inner[2].y <= outer[2].y + e;
}

TEST(ReaperFightRun, EveryFightOfARunStartsAtFullHealthWithTheFillInsideItsTrack) {
  for (const Vec2 screen : {Vec2(390, 844), Vec2(1080, 2340), Vec2(768, 1024)}) {
    FightRun run(screen);
    ASSERT_TRUE(run.built) << run.problems.front().text();
    for (int fight = 1; fight <= 3; ++fight) {
      ASSERT_TRUE(run.reachTheReaper()) << "fight " << fight;
      EXPECT_TRUE(run.find("Canvas/ReaperHealth").activeSelf());
      EXPECT_EQ(run.bar().fillAmount(), 1.0f) << "fight " << fight << " at " << screen.x << "x" << screen.y;
      const auto track = engine::RectTransform::on(run.find("Canvas/ReaperHealth")).worldCorners();
      const auto fill = engine::RectTransform::on(run.find("Canvas/ReaperHealth/Bar")).worldCorners();
      EXPECT_TRUE(inside(fill, track)) << "the fill's rectangle lies inside its track";
      EXPECT_NEAR(fill[2].y - fill[0].y, track[2].y - track[0].y, 1e-3f) << "as tall as the track";
      run.fight(4);
      EXPECT_NEAR(run.bar().fillAmount(), 1.0f / 15.0f, 1e-5f) << "fourteen hits, then the death";
      ASSERT_GT(run.framesUntil("winScreen", 400), 0);
      run.closeTheWinPanel();
    }
    EXPECT_EQ(run.trace.count("reaperDeath"), 3U);
  }
}

TEST(ReaperFightRun, TheWinZoomEndsAtTheSamePoseHoweverFastThePlayerTaps) {
  struct Pose {
    Vec3 position;
    engine::Quat rotation;
  };
  // From 15 taps a second, faster than fingers go, to 3. (The bot's 30, a tap every other
  // frame, reaches the win a frame before the bed zoom settles.)
  const int periods[] = {4, 10, 20};
  std::vector<Pose> poses;
  for (const int every : periods) {
    FightRun run;
    ASSERT_TRUE(run.reachTheReaper());
    run.fight(every);
    ASSERT_GT(run.framesUntil("ghostWon", 200), 0);
    for (int i = 0; i < 600 && run.camera().isZooming(); ++i) run.world.frame();
    ASSERT_FALSE(run.camera().isZooming());
    const engine::Transform& t = run.find("Main Camera").transform();
    poses.push_back({t.position(), t.rotation()});
  }
  for (std::size_t i = 1; i < poses.size(); ++i) {
    EXPECT_LT(glm::distance(poses[i].position, poses[0].position), 1e-3f) << "taps every " << periods[i] << " frames";
    EXPECT_GT(std::abs(glm::dot(poses[i].rotation, poses[0].rotation)), 0.99999f);
  }
}

}  // namespace
