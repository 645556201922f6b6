// A finger that lands in the frame a level's gameplay starts: gameplay starts late in that
// frame, after the joystick and the tap counter have read the frame's input, and the
// joystick is still locked from the level before. The press must count all the same.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/Joystick.h"
#include "shared/SharedFloat.h"
#include "support/GameFixture.h"
#include "support/RoadsLevel.h"

namespace {

using engine::Vec2;
using testing_support::GameFixture;

Vec2 centreOf(engine::SceneObject& o) {
  const auto c = engine::RectTransform::on(o).worldCorners();
  return Vec2(c[0] + c[2]) * 0.5f;
}

TEST(LevelStartPress, APressInTheFirstFrameOfALevelShowsTheJoystickAndClosesTheHint) {
  enum class Before { Nothing, ALoss, AWin };
  struct Case {
    const char* what;
    Before before;
    float facing;  // the standing buster's: 270 sees the ghost on its way up, 90 does not
  };
  const Case cases[] = {
      {"the first level of the run", Before::Nothing, 90.0f},
      {"the retry after a catch, the joystick locked by it", Before::ALoss, 270.0f},
      {"the next level after a win, locked through the fight", Before::AWin, 90.0f},
  };
  for (const Case& c : cases) {
    GameFixture g({{testing_support::roadsLevel(c.facing), false}});
    ASSERT_TRUE(g.built) << g.problems.front().text();
    g.input.setScreenSize({390.0f, 844.0f});
    // The first level's gameplay starts in the second frame of the run.
    std::uint64_t startFrame = 2;
    if (c.before != Before::Nothing) {
      ASSERT_GT(g.framesUntil("gameplayStart"), 0);
      g.input.press({195.0f, 150.0f});
      g.world.frame();
      g.input.move({195.0f, 250.0f});
      const bool lost = c.before == Before::ALoss;
      if (!lost) {
        ASSERT_GT(g.framesUntil("reaperSpawn", 600), 0) << c.what;
        g.input.release({195.0f, 250.0f});
        for (int i = 0; i < 16; ++i) g.tap({195.0f, 600.0f});
      }
      ASSERT_GT(g.framesUntil(lost ? "loseScreen" : "winScreen", 800), 0) << c.what;
      g.input.release({195.0f, 250.0f});
      g.world.frame();
      // The panel's button closes it as the finger lifts and covers the picture (a fade on a
      // retry, the wipe on a new level); once covered, the old level goes in the next frame
      // and the new one starts in the frame after.
      g.tap(centreOf(g.find(lost ? "Canvas/LosePanel/RetryButton" : "Canvas/WinPanel/NextButton")));
      ASSERT_EQ(g.trace.count("endPanelClosed"), 0U) << c.what << ": not before the picture is covered";
      ASSERT_GT(g.framesUntil("endPanelClosed", 120), 0) << c.what;
      startFrame = g.world.time().frameCount() + 2;
    }
    const Vec2 finger{120.0f, 300.0f};
    g.input.pressAt(startFrame, finger);
    const std::size_t touchesBefore = g.trace.count("touchStarted");
    while (g.world.time().frameCount() < startFrame) g.world.frame();
    ASSERT_EQ(g.trace.first("gameplayStart", startFrame), startFrame) << c.what << ": the press lands as gameplay starts";

    engine::SceneObject& base = g.find("Canvas/Joystick");
    EXPECT_TRUE(base.getComponent<engine::Image>()->enabled()) << c.what << ": the ring is drawn";
    EXPECT_TRUE(g.find("Canvas/Joystick/Handle").activeSelf()) << c.what;
    EXPECT_NEAR(glm::distance(centreOf(base), finger), 0.0f, 0.5f) << c.what << ": under the finger";
    EXPECT_EQ(g.trace.count("touchStarted"), touchesBefore + 1) << c.what << ": one press, announced once";
    EXPECT_FALSE(g.find("Canvas/Tutorial/TutorialImage").activeSelf()) << c.what << ": the steering hint closed";
    g.input.move(finger + Vec2(0.0f, 100.0f));
    g.world.frame();
    EXPECT_EQ(g.assets.find<SharedFloat>("joySpeed")->get(), 0.5f) << c.what << ": and it steers";
    EXPECT_EQ(g.log.count(engine::LogLevel::Error), 0U) << c.what;
  }
}

}  // namespace
