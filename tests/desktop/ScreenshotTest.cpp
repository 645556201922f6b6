// What the window shows, read back from the GL picture: the game drawn where the game says
// things are. Runs under any X server (CI uses Xvfb with Mesa's software GL); without a
// display the tests skip, unless WISP_REQUIRE_DISPLAY=1 says that a display must be there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "NoDisplay.h"
#include "desktop/DesktopSession.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/GhostDisplacement.h"
#include "gameplay/Joystick.h"
#include "engine/render/MeshFilter.h"
#include "looks/VisionFan.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {

struct Rgb {
  int r, g, b;
  int distance(const Rgb& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

class Screenshot : public ::testing::Test {
protected:
  // Opens level `level` in a hidden 390x844 window; `script` (pointer actions in window
  // pixels) drives the finger when given.
  void open(int level, const std::string& script = "") {
    DesktopOptions options;
    options.hidden = true;
    options.screenshotFile = "unused.png";  // fixed step and memory saves
    options.game.level = level;
    options.game.seed = 7;
    if (!script.empty()) {
      scriptPath_ = std::filesystem::temp_directory_path() / ("wisp-shot-" + std::to_string(::getpid()) + ".json");
      std::ofstream(scriptPath_) << script;
      options.game.scriptFile = scriptPath_.string();
    }
    data_ = GameData::locate("");
    std::vector<engine::LoadProblem> problems;
    ASSERT_TRUE(data_.readLevels(levels_, problems));
    session_ = std::make_unique<DesktopSession>(options);
    const auto opened = session_->open(data_, levels_, stderr);
    if (opened == DesktopSession::NoDisplay) WISP_NO_DISPLAY(session_->displayError());
    ASSERT_EQ(opened, DesktopSession::Opened);
  }
  void TearDown() override {
    session_.reset();
    if (!scriptPath_.empty()) std::filesystem::remove(scriptPath_);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) session_->frame();
  }
  // Draws one more frame and reads the pixel at screen position `at` (bottom-left origin).
  Rgb pixelAfterFrame(Vec2 at) {
    session_->frame();
    const auto rgba = session_->readScreen();
    const int x = std::clamp(static_cast<int>(at.x), 0, session_->width() - 1);
    const int y = std::clamp(static_cast<int>(at.y), 0, session_->height() - 1);
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(session_->width()) +
                           static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  Vec2 onScreen(Vec3 world) {
    Camera* camera = Camera::main(session_->world());
    EXPECT_NE(camera, nullptr);
    const Vec3 s = camera->worldToScreenPoint(world);
    return {s.x, s.y};
  }
  static void show(SceneObject& object, bool shown) {
    for (auto* r : object.getComponentsInChildren<MeshRenderer>(true)) r->setEnabled(shown);
  }

  GameData data_;
  std::vector<LevelEntry> levels_;
  std::unique_ptr<DesktopSession> session_;
  std::filesystem::path scriptPath_;
};

TEST_F(Screenshot, TheGhostIsDrawnWhereTheGameSaysItIs) {
  open(0);
  if (IsSkipped() || HasFatalFailure()) return;
  frames(60);
  auto* ghost = session_->world().findObjectOfType<GhostDisplacement>();
  ASSERT_NE(ghost, nullptr);
  auto renderers = ghost->object().getComponentsInChildren<MeshRenderer>();
  ASSERT_FALSE(renderers.empty()) << "the ghost has no look";
  const Vec2 at = onScreen(ghost->transform().position() + Vec3{0.0f, 0.5f, 0.0f});
  ASSERT_TRUE(at.x > 0 && at.y > 0 && at.x < static_cast<float>(session_->width()) &&
              at.y < static_cast<float>(session_->height()))
      << "the ghost is off screen at " << at.x << ", " << at.y;

  const Rgb with = pixelAfterFrame(at);
  show(ghost->object(), false);
  const Rgb without = pixelAfterFrame(at);
  show(ghost->object(), true);
  EXPECT_GT(with.distance(without), 60) << "the ghost does not show at its projected position";
}

TEST_F(Screenshot, TheJoystickShowsUnderAHeldFinger) {
  // The finger goes down low on the screen, away from the level's things, and stays.
  open(0, R"([{"frame": 40, "down": [195, 180]}, {"frame": 44, "move": [215, 200]}])");
  if (IsSkipped() || HasFatalFailure()) return;
  frames(38);
  const Rgb before = pixelAfterFrame({195, 180});
  frames(10);
  const Rgb held = pixelAfterFrame({195, 180});
  auto* joystick = session_->world().findObjectOfType<Joystick>();
  ASSERT_NE(joystick, nullptr);
  ASSERT_TRUE(joystick->joy);
  EXPECT_TRUE(joystick->joy->activeInHierarchy());
  EXPECT_GT(held.distance(before), 60) << "nothing drawn under the finger";
}

TEST_F(Screenshot, ABustersConeTintsTheFloorInFrontOfIt) {
  open(1);
  if (IsSkipped() || HasFatalFailure()) return;
  frames(60);
  auto* fan = session_->world().findObjectOfType<VisionFan>();
  ASSERT_NE(fan, nullptr) << "the buster has no vision fan";
  ASSERT_FALSE(fan->rim().empty());
  // Halfway from the buster to the middle of the fan's rim, on the floor.
  const Vec3 eye = fan->transform().position();
  const Vec3 rimMiddle = fan->rim()[fan->rim().size() / 2];
  const Vec3 inside = eye + (rimMiddle - eye) * 0.5f;
  const Vec2 at = onScreen({inside.x, 0.0f, inside.z});

  MeshRenderer* fanRenderer = nullptr;
  for (auto* r : fan->object().getComponentsInChildren<MeshRenderer>(true)) {
    auto* filter = r->getComponent<MeshFilter>();
    if (filter != nullptr && filter->mesh() == fan->mesh()) fanRenderer = r;
  }
  ASSERT_NE(fanRenderer, nullptr);
  const Rgb tinted = pixelAfterFrame(at);
  fanRenderer->setEnabled(false);
  const Rgb bare = pixelAfterFrame(at);
  EXPECT_GT(tinted.distance(bare), 20) << "the cone does not tint the floor in front of the buster";
}

}  // namespace
