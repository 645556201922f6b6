// Swipes on the game's panels, through the touch input a player's fingers give: down closes
// the pause panel, sideways goes on from the end panel. Distances are the interface's
// reference pixels (812 from bottom to top), so a swipe is as long on a 3x phone as on a
// 1x one; a swipe is never also a tap on the button it started on, and never steers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferences.h"
#include "shared/SharedBool.h"
#include "support/GameFixture.h"
#include "support/RoadsLevel.h"

namespace {

using engine::Vec2;
using testing_support::GameFixture;

std::string errors(const GameFixture& g) {
  std::string all;
  for (const engine::LogLine& line : g.log.lines())
    if (line.level == engine::LogLevel::Error) all += line.text + "\n";
  return all;
}

struct Panels {
  Vec2 screen;
  engine::MemoryPreferences prefs;
  GameFixture g;

  explicit Panels(Vec2 size) : screen(size), g({{testing_support::roadsLevel(270.0f), false}}, &prefs, size) {}

  float k() const { return screen.y / 812.0f; }  // pixels per reference pixel
  Vec2 panel(float x, float y) const { return screen * 0.5f + Vec2(x, y) * k(); }
  Vec2 pauseButton() const { return {screen.x - 52.0f * k(), screen.y - 92.0f * k()}; }
  bool shown(const std::string& path) const { return g.find("Canvas/" + path).activeInHierarchy(); }
  bool sound() const { return g.assets.find<SharedBool>("audioStatus")->get(); }
  // A finger down at `from`, over two frames to `from + by` (pixels), lifted there.
  void drag(Vec2 from, Vec2 by) {
    g.input.press(from);
    g.world.frame();
    g.input.move(from + by * 0.5f);
    g.world.frame();
    g.input.move(from + by);
    g.world.frame();
    g.input.release(from + by);
    g.world.frames(2);
  }
};

TEST(PanelSwipes, DownClosesThePausePanelPastTwentyReferencePixelsOnEveryScreen) {
  struct Drag {
    float pixels;  // down, in the screen's pixels
    bool closes;
  };
  struct Case {
    const char* name;
    Vec2 screen;
    std::vector<Drag> drags;  // the last one closes
  };
  // At 390x844 a reference pixel is 1.04 screen pixels: 20 px is no swipe, 21 px is.
  // At 1080x2340 it is 2.88: 21 px is a tremble of the finger, 57 px (19.8) too few, 61 px (21.2) a swipe.
  const Case cases[] = {
      {"390x844", {390, 844}, {{20, false}, {21, true}}},
      {"1080x2340", {1080, 2340}, {{21, false}, {57, false}, {61, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Panels p(c.screen);
    ASSERT_TRUE(p.g.built) << p.g.problems.front().text();
    ASSERT_GT(p.g.framesUntil("gameplayStart"), 0);
    p.g.tap(p.pauseButton());
    ASSERT_TRUE(p.shown("PausePanel")) << "the tap that opened it is no swipe";
    const std::size_t touches = p.g.trace.count("touchStarted");
    const engine::Vec3 ghost = p.g.find("Ghost").transform().position();
    for (const Drag& d : c.drags) {
      p.drag(p.panel(-100.0f, 330.0f), {0.0f, -d.pixels});  // on the panel, clear of its buttons
      EXPECT_EQ(p.shown("PausePanel"), !d.closes) << d.pixels << " px down";
    }
    EXPECT_EQ(p.g.trace.count("pauseClosed"), 1U);
    EXPECT_EQ(p.g.world.time().timeScale(), 1.0f) << "the game runs again";
    EXPECT_EQ(p.g.trace.count("touchStarted"), touches) << "no drag on the panel steered";
    EXPECT_EQ(p.g.find("Ghost").transform().position(), ghost);
    EXPECT_EQ(p.g.log.count(engine::LogLevel::Error), 0U) << errors(p.g);
  }
}

TEST(PanelSwipes, ASwipeThatStartsOnAButtonIsNoTapOfIt) {
  Panels p({1080, 2340});
  ASSERT_TRUE(p.g.built) << p.g.problems.front().text();
  ASSERT_GT(p.g.framesUntil("gameplayStart"), 0);
  p.g.tap(p.pauseButton());
  ASSERT_TRUE(p.shown("PausePanel"));
  const Vec2 sound = p.panel(-80.0f, 100.0f);
  ASSERT_TRUE(p.sound());
  // Up, left and right mean nothing on this panel, and all end on the switch they began on.
  for (Vec2 way : {Vec2(0, 1), Vec2(-1, 0), Vec2(1, 0)}) {
    p.drag(sound, way * 30.0f * p.k());
    EXPECT_TRUE(p.shown("PausePanel"));
    EXPECT_TRUE(p.sound()) << "a swipe is not a tap of the sound switch";
  }
  p.drag(sound, {0.0f, -30.0f * p.k()});
  EXPECT_FALSE(p.shown("PausePanel")) << "down closes it";
  EXPECT_TRUE(p.sound());
  // A small move is still a tap.
  p.g.tap(p.pauseButton());
  p.drag(sound, {0.0f, -10.0f * p.k()});
  EXPECT_TRUE(p.shown("PausePanel"));
  EXPECT_FALSE(p.sound());
}

TEST(PanelSwipes, SidewaysOnTheEndPanelRetriesOnceAndAFingerHeldFromThePlayIsNoSwipe) {
  Panels p({390, 844});
  ASSERT_TRUE(p.g.built) << p.g.problems.front().text();
  ASSERT_GT(p.g.framesUntil("gameplayStart"), 0);
  // Steer straight up into the standing buster's cone and keep the finger down.
  const Vec2 finger{195.0f, 170.0f};
  p.g.input.press(finger);
  p.g.world.frame();
  p.g.input.move(finger + Vec2(0.0f, 60.0f));
  ASSERT_GT(p.g.framesUntil("loseScreen", 900), 0);
  p.g.world.frame();
  ASSERT_TRUE(p.shown("LosePanel"));
  EXPECT_FALSE(p.shown("LosePanel/SwipeHint")) << "the hint waits";
  // Lifted far from where it went down, before the panel came: no swipe of the panel's.
  p.g.input.release(finger + Vec2(-150.0f, 60.0f));
  p.g.world.frames(2);
  EXPECT_TRUE(p.shown("LosePanel"));
  // Up and down mean nothing here.
  p.drag(p.panel(0.0f, 250.0f), {0.0f, -80.0f});
  p.drag(p.panel(0.0f, 250.0f), {0.0f, 80.0f});
  EXPECT_TRUE(p.shown("LosePanel"));
  p.g.world.frames(72);
  EXPECT_TRUE(p.shown("LosePanel/SwipeHint")) << "the hint comes 1.2 s after the panel";
  // Sideways from the retry button, ending on it: one retry, not a swipe and a tap.
  const Vec2 retry = p.panel(0.0f, -120.0f);
  p.drag(retry, {-40.0f * p.k(), 0.0f});
  EXPECT_FALSE(p.shown("LosePanel"));
  ASSERT_GT(p.g.framesUntil("gameplayStart", 240), 0) << "the level is played again";
  p.g.world.frames(60);
  EXPECT_EQ(p.g.trace.count("retryCovered"), 1U);
  EXPECT_EQ(p.g.trace.count("requestReloadLevel"), 1U);
  EXPECT_EQ(p.g.log.count(engine::LogLevel::Error), 0U) << errors(p.g);
}

}  // namespace
