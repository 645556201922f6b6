// Where the joystick is drawn in the headless game, in screen pixels: under the finger on
// every screen, also after the screen changes size while a level runs (a desktop window
// resized, a phone turned), and for a press landing in the level's first frame; and not at
// all for a press the interface takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GhostDisplacement.h"
#include "gameplay/Joystick.h"
#include "shared/SharedFloat.h"
#include "shared/Signal.h"
#include "support/ShippedGame.h"

namespace {

using engine::Vec2;

engine::SceneObject& child(engine::SceneObject& parent, const std::string& name) {
  for (engine::Transform* c : parent.transform().children())
    if (c->object().name() == name) return c->object();
  throw std::runtime_error("no object " + name + " under " + parent.name());
}

struct Game : testing_support::ShippedGame {
  explicit Game(Vec2 screen, const std::string& script = "") : ShippedGame(withScript(screen, script)) {}
  static HeadlessOptions withScript(Vec2 screen, const std::string& script) {
    HeadlessOptions o = onScreen(screen);
    o.scriptFile = script;
    return o;
  }
  engine::SceneObject& canvas() { return *game->world().findObject("Canvas"); }
  engine::SceneObject& base() { return child(canvas(), "Joystick"); }
  bool ringShown() { return base().getComponent<engine::Image>()->enabled() && child(base(), "Handle").activeSelf(); }
  // The ring's centre on the screen: the overlay canvas is laid out in screen pixels.
  Vec2 ringCentre() {
    const auto corners = engine::RectTransform::on(base()).worldCorners();
    return Vec2(corners[0] + corners[2]) * 0.5f;
  }
  bool shown(const std::string& name) { return child(canvas(), name).activeSelf(); }
  engine::Vec3 ghost() { return game->currentLevel()->getComponentInChildren<GhostDisplacement>(true)->transform().position(); }
  // How often the named signal is raised from now on.
  int& count(const char* signal) {
    int& n = counts[signal];
    game->assets().find<Signal>(signal)->bind(canvas(), [&n] { ++n; });
    return n;
  }
  std::map<std::string, int> counts;
  bool hintShown() { return child(child(canvas(), "Tutorial"), "TutorialImage").activeSelf(); }
  float joySpeed() { return game->assets().find<SharedFloat>("joySpeed")->get(); }
};

TEST(JoystickOnScreen, TheRingIsUnderTheFingerOnEveryScreen) {
  struct Case {
    const char* what;
    Vec2 atStart;
    Vec2 atPress;     // the screen from the frame of the press on
    bool sameFrame;   // the new size arrives in the frame of the press
  };
  const Case cases[] = {
      {"a phone", {390, 844}, {390, 844}, false},
      {"a tall phone", {1080, 2340}, {1080, 2340}, false},
      {"a tablet", {768, 1024}, {768, 1024}, false},
      {"a window resized while the level runs", {1080, 2340}, {390, 844}, false},
      {"a phone turned, the press in the frame it turns", {390, 844}, {844, 390}, true},
  };
  for (const Case& c : cases) {
    Game g(c.atStart);
    g.frames(20);  // gameplay has started
    if (!c.sameFrame) {
      g.game->input().setScreenSize(c.atPress);
      g.frames(3);
    } else {
      g.game->input().setScreenSize(c.atPress);
    }
    const Vec2 down{c.atPress.x * 0.3f, c.atPress.y * 0.25f};
    g.game->input().press(down);
    g.frames(1);
    ASSERT_TRUE(g.ringShown()) << c.what;
    EXPECT_NEAR(glm::distance(g.ringCentre(), down), 0.0f, 0.5f) << c.what;
    // The drag keeps the ring where the finger went down and deflects by pixels.
    g.game->input().move(down + Vec2(20.0f, 0.0f));
    g.frames(1);
    EXPECT_NEAR(glm::distance(g.ringCentre(), down), 0.0f, 0.5f) << c.what;
    EXPECT_NEAR(g.joySpeed(), 20.0f / 64.0f, 1e-3f) << c.what;
  }
}

TEST(JoystickOnScreen, APressInTheLevelsFirstFrameShowsTheRingAndClosesTheHint) {
  // The first level's gameplay starts in frame 2 of a run; the finger lands then.
  const std::string script = (std::filesystem::temp_directory_path() / "wisp-first-frame-press.json").string();
  {
    std::ofstream s(script);
    s << R"([{"frame": 2, "down": [120, 300]}, {"frame": 4, "move": [120, 400]}])";
  }
  Game g({390, 844}, script);
  std::uint64_t startFrame = 0;
  g.game->assets().find<Signal>("gameplayStart")->bind(g.canvas(), [&] {
    startFrame = g.game->world().time().frameCount();
  });
  g.frames(2);
  ASSERT_EQ(startFrame, 2U) << "the press lands in the frame gameplay starts";
  EXPECT_TRUE(g.ringShown());
  EXPECT_NEAR(glm::distance(g.ringCentre(), Vec2(120, 300)), 0.0f, 0.5f);
  EXPECT_FALSE(g.hintShown()) << "the press closed the steering hint";
  g.frames(3);
  EXPECT_EQ(g.joySpeed(), 0.5f) << "and steers";
  std::filesystem::remove(script);
}

// A press on the pause button, held and wiggled before it lifts, only pauses: no ring, no
// steering, the hint stays up; on the open panel, presses on its background and its close
// button do not put the ring down either, and the ghost is where it was.
TEST(JoystickOnScreen, PressesTheInterfaceTakesNeitherSteerNorShowTheRing) {
  // The layout the panel is designed to, in canvas units 812 high: the pause button 72
  // across, 16 in from the right and 56 down from the top; the close button 310 below the
  // middle.
  const Vec2 screen{390, 844};
  const float k = screen.y / 812.0f;
  const Vec2 pause{screen.x - 52.0f * k, screen.y - 92.0f * k};
  const Vec2 close{screen.x / 2, screen.y / 2 - 310.0f * k};
  const Vec2 background{30, 600};
  const std::string script = (std::filesystem::temp_directory_path() / "wisp-interface-press.json").string();
  {
    std::ofstream s(script);
    auto at = [](Vec2 p) { return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]"; };
    s << "[{\"frame\": 20, \"down\": " << at(pause) << "}, {\"frame\": 22, \"move\": " << at(pause - Vec2(12, 12))
      << "}, {\"frame\": 26, \"move\": " << at(pause) << "}, {\"frame\": 30, \"up\": " << at(pause) << "},"
      << " {\"frame\": 40, \"down\": " << at(background) << "}, {\"frame\": 42, \"move\": " << at(background + Vec2(0, 60))
      << "}, {\"frame\": 50, \"up\": " << at(background + Vec2(0, 60)) << "},"
      << " {\"frame\": 60, \"tap\": " << at(close) << "}]";
  }
  Game g(screen, script);
  g.frames(19);
  ASSERT_TRUE(g.hintShown());
  const int& started = g.count("touchStarted");
  const int& finished = g.count("touchFinished");
  const int& opened = g.count("pauseOpened");
  const int& closed = g.count("pauseClosed");
  const engine::Vec3 ghost = g.ghost();
  for (int frame = 20; frame <= 62; ++frame) {
    g.frames(1);
    ASSERT_FALSE(g.ringShown()) << "frame " << frame;
    ASSERT_EQ(g.joySpeed(), 0.0f) << "frame " << frame;
    if (frame == 29) {
      EXPECT_EQ(g.ghost(), ghost) << "held on the button, the game ran on, and the ghost stood";
    }
    if (frame == 31) {
      EXPECT_TRUE(g.shown("PausePanel"));
    }
  }
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(g.shown("PausePanel"));
  EXPECT_EQ(started, 0);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(g.ghost(), ghost);
  EXPECT_TRUE(g.hintShown()) << "the player's first tap of the level is still to come";
  std::filesystem::remove(script);
}

}  // namespace
