// The level label, the end panel's buttons and the reaper's health bar in the shipped
// scene, played through the pointer the way a player plays, on phones and a tablet.
#include <gtest/gtest.h>

#include <array>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/BedManager.h"
#include "support/GameFixture.h"
#include "support/RoadsLevel.h"
#include "ui/UIScreenFromWorldTarget.h"

using namespace engine;
using testing_support::GameFixture;

namespace {

// Where the bar is designed to sit: this far above the reaper in the world, and this
// many canvas units higher on the screen.
const Vec3 kBarWorldOffset{0.0f, 2.0f, 0.0f};
const Vec2 kBarScreenOffset{0.0f, 14.0f};

// Holds a finger in the lower part of the screen and drags it straight up.
void steerUp(GameFixture& g, Vec2 screen) {
  const Vec2 from{screen.x * 0.5f, screen.y * 0.2f};
  g.input.press(from);
  g.world.frame();
  g.input.move({from.x, from.y + screen.y * 0.08f});
}

Vec2 screenCentreOf(const SceneObject& object) {
  const std::array<Vec3, 4> c = object.getComponent<RectTransform>()->worldCorners();
  return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

const std::string& levelText(GameFixture& g) { return g.find("Canvas/LevelLabel/Text").getComponent<Text>()->text; }

// The bar's place from the reaper's projection, the screen and the canvas scale.
Vec2 expectedBar(GameFixture& g, const SceneObject& reaper, Vec2 screen) {
  const Camera* cam = Camera::main(g.world);
  const Vec3 p = cam->worldToScreenPoint(reaper.transform().position() + kBarWorldOffset);
  const float scale = g.find("Canvas").getComponent<Canvas>()->scaleFactor();
  return {(p.x - screen.x * 0.5f) / scale + kBarScreenOffset.x, (p.y - screen.y * 0.5f) / scale + kBarScreenOffset.y};
}

}  // namespace

TEST(LevelHud, TheLabelShowsTheLevelsPlayedAndClearsAtTheEndAndRetryPressesItsText) {
  GameFixture g({{testing_support::roadsLevel(270.0f), false}});
  ASSERT_TRUE(g.built) << g.problems.front().text();
  EXPECT_EQ(levelText(g), "");
  ASSERT_GT(g.framesUntil("gameplayStart"), 0);
  EXPECT_EQ(levelText(g), "level 1") << "the first level played";

  steerUp(g, {1080.0f, 2340.0f});
  ASSERT_GT(g.framesUntil("levelLost", 900), 0);
  EXPECT_EQ(levelText(g), "") << "cleared at the end of the level";
  g.input.release({540.0f, 655.0f});
  ASSERT_GT(g.framesUntil("loseScreen", 300), 0);
  g.world.frame();

  SceneObject& label = g.find("Canvas/LosePanel/RetryButton/Label");
  const Vec3 rest = label.transform().localPosition();
  const Vec2 button = screenCentreOf(g.find("Canvas/LosePanel/RetryButton"));
  g.input.press(button);
  g.world.frame();
  EXPECT_EQ(label.transform().localPosition(), rest + Vec3(0.0f, -4.0f, 0.0f)) << "pushed in while held";
  g.world.frames(5);
  EXPECT_EQ(label.transform().localPosition(), rest + Vec3(0.0f, -4.0f, 0.0f));
  // Released outside: no retry, but the text comes back all the same.
  g.input.release({button.x, button.y + 400.0f});
  g.world.frame();
  EXPECT_EQ(label.transform().localPosition(), rest);
  EXPECT_EQ(g.trace.count("endPanelClosed"), 0U);

  g.tap(button);
  EXPECT_EQ(label.transform().localPosition(), rest);
  ASSERT_GT(g.framesUntil("endPanelClosed", 120), 0) << "once the picture is covered";
  ASSERT_GT(g.framesUntil("gameplayStart", 300), 0);
  EXPECT_EQ(levelText(g), "level 1") << "a retry plays the same level, not one more";
  EXPECT_EQ(g.log.count(LogLevel::Error), 0U);
}

TEST(LevelHud, TheReapersBarFollowsTheReaperOnEveryScreenAndThroughAResize) {
  for (const Vec2 screen : {Vec2{390.0f, 844.0f}, Vec2{1080.0f, 2340.0f}, Vec2{768.0f, 1024.0f}}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    GameFixture g({{testing_support::roadsLevel(90.0f), false}});
    ASSERT_TRUE(g.built) << g.problems.front().text();
    g.input.setScreenSize(screen);
    ASSERT_GT(g.framesUntil("gameplayStart"), 0);
    steerUp(g, screen);
    ASSERT_GT(g.framesUntil("reaperSpawn", 900), 0);
    SceneObject& bar = g.find("Canvas/ReaperHealth");
    const SceneObject* reaper = g.find("Bed").getComponent<BedManager>()->reaper();
    ASSERT_NE(reaper, nullptr);
    ASSERT_TRUE(bar.activeSelf());
    auto check = [&](Vec2 size, const char* when, bool onScreen = true) {
      const Vec2 at = bar.getComponent<RectTransform>()->anchoredPosition();
      const Vec2 want = expectedBar(g, *reaper, size);
      EXPECT_NEAR(at.x, want.x, 0.05f) << when;
      EXPECT_NEAR(at.y, want.y, 0.05f) << when;
      if (!onScreen) return;
      // On screen, above the reaper's feet.
      const Vec2 centre = screenCentreOf(bar);
      const Vec3 feet = Camera::main(g.world)->worldToScreenPoint(reaper->transform().position());
      EXPECT_GT(centre.y, feet.y) << when;
      EXPECT_GT(centre.x, 0.0f) << when;
      EXPECT_LT(centre.x, size.x) << when;
      EXPECT_LT(centre.y, size.y) << when;
    };
    check(screen, "in the frame of the spawn", false);
    g.world.frame();
    check(screen, "as the fight starts", false);  // the reaper may still be at the top edge
    g.world.frames(40);  // the camera zooms on the bed meanwhile
    check(screen, "after the zoom");
    // To the other end of the shapes the game takes: a phone's window goes to 3:4, a
    // tablet's to a tall phone's. (The played game boxes wider screens to 3:4, and the
    // camera shows every shape the same width, so a landscape screen is no game screen.)
    const Vec2 turned = screen.x / screen.y < 0.7f ? Vec2{screen.y * 0.75f, screen.y} : Vec2{screen.x, screen.x * 19.5f / 9.0f};
    g.input.setScreenSize(turned);
    g.world.frame();
    check(turned, "in the frame of the resize");
    g.input.setScreenSize(screen);
    g.world.frame();
    check(screen, "back again");
  }
}
