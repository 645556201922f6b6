// What the window shows, read back from the GL picture: the game drawn where the game says
// things are. Runs under any X server (CI uses Xvfb with Mesa's software GL); without a
// display the tests skip, unless WISP_REQUIRE_DISPLAY=1 says that a display must be there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "NoDisplay.h"
#include "app/GameData.h"
#include "app/GameHost.h"
#include "engine/guides/GuideService.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/GhostDisplacement.h"
#include "gameplay/Joystick.h"
#include "engine/render/MeshFilter.h"
#include "looks/VisionFan.h"
#include "platform/DesktopPlatform.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {

struct Rgb {
  int r, g, b;
  int distance(const Rgb& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

class Screenshot : public ::testing::Test {
protected:
  // Opens level `level` in a hidden window (390x844 unless given); `script` (pointer actions
  // in window pixels) drives the finger when given.
  void open(int level, const std::string& script = "", Vec2 window = {390.0f, 844.0f}) {
    HostOptions options;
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
    host_.reset();
    platform_ = std::make_unique<DesktopPlatform>();
    std::string displayError;
    if (!platform_->open(window, /*visible=*/false, displayError)) WISP_NO_DISPLAY(displayError);
    host_ = std::make_unique<GameHost>(*platform_, options);
    ASSERT_EQ(host_->start(levels_, data_.sceneFile, stderr), HeadlessGame::StartResult::Started);
  }
  void TearDown() override { close(); }
  void close() {
    host_.reset();
    platform_.reset();
    if (!scriptPath_.empty()) std::filesystem::remove(scriptPath_);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) host_->frame();
  }
  // Draws one more frame and reads the pixel at screen position `at` (bottom-left origin).
  Rgb pixelAfterFrame(Vec2 at) {
    host_->frame();
    return pixel(platform_->readScreen(), at);
  }
  Rgb pixel(const std::vector<std::uint8_t>& rgba, Vec2 at) const {
    const int x = std::clamp(static_cast<int>(at.x), 0, platform_->width() - 1);
    const int y = std::clamp(static_cast<int>(at.y), 0, platform_->height() - 1);
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(platform_->width()) +
                           static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  Vec2 onScreen(Vec3 world) {
    Camera* camera = Camera::main(host_->world());
    EXPECT_NE(camera, nullptr);
    const Vec3 s = camera->worldToScreenPoint(world);
    return {s.x, s.y};
  }
  static void show(SceneObject& object, bool shown) {
    for (auto* r : object.getComponentsInChildren<MeshRenderer>(true)) r->setEnabled(shown);
  }

  GameData data_;
  std::vector<LevelEntry> levels_;
  std::unique_ptr<DesktopPlatform> platform_;
  std::unique_ptr<GameHost> host_;
  std::filesystem::path scriptPath_;
};

TEST_F(Screenshot, TheGhostIsDrawnWhereTheGameSaysItIs) {
  open(0);
  if (IsSkipped() || HasFatalFailure()) return;
  frames(60);
  auto* ghost = host_->world().findObjectOfType<GhostDisplacement>();
  ASSERT_NE(ghost, nullptr);
  auto renderers = ghost->object().getComponentsInChildren<MeshRenderer>();
  ASSERT_FALSE(renderers.empty()) << "the ghost has no look";
  const Vec2 at = onScreen(ghost->transform().position() + Vec3{0.0f, 0.5f, 0.0f});
  ASSERT_TRUE(at.x > 0 && at.y > 0 && at.x < static_cast<float>(platform_->width()) &&
              at.y < static_cast<float>(platform_->height()))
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
  auto* joystick = host_->world().findObjectOfType<Joystick>();
  ASSERT_NE(joystick, nullptr);
  ASSERT_TRUE(joystick->joy);
  EXPECT_TRUE(joystick->joy->activeInHierarchy());
  EXPECT_GT(held.distance(before), 60) << "nothing drawn under the finger";
}

TEST_F(Screenshot, AScriptedFingerIsWherePixelsOfTheWindowSay) {
  // Low on the screen and off the middle, away from the level's things; the joystick's
  // handle is drawn right under a finger that went down and stayed.
  for (const Vec2 window : {Vec2{390, 844}, Vec2{768, 1024}, Vec2{1080, 2340}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(window.x)) + "x" + std::to_string(static_cast<int>(window.y)));
    const Vec2 finger{std::round(window.x * 0.7f), std::round(window.y * 0.15f)};
    open(0,
         "[{\"frame\": 40, \"down\": [" + std::to_string(finger.x) + ", " + std::to_string(finger.y) + "]}]",
         window);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(platform_->width(), static_cast<int>(window.x));
    frames(45);
    auto* joystick = host_->world().findObjectOfType<Joystick>();
    ASSERT_NE(joystick, nullptr);
    ASSERT_TRUE(joystick->joy);
    const Rgb shown = pixelAfterFrame(finger);
    joystick->joy->setActive(false);
    const Rgb hidden = pixelAfterFrame(finger);
    EXPECT_GT(shown.distance(hidden), 60) << "the joystick's handle is not under the finger";
    close();
  }
}

TEST_F(Screenshot, ALandscapeWindowShowsTheGameUprightInTheMiddleAndAsksForTheTurn) {
  // 844x390: the game's band is 293 wide from x = 275; the finger goes down in the band.
  open(0, R"([{"frame": 40, "down": [422, 100]}, {"frame": 44, "move": [442, 120]}])", {844, 390});
  if (IsSkipped() || HasFatalFailure()) return;
  ASSERT_EQ(platform_->width(), 844);
  ASSERT_EQ(platform_->height(), 390);
  frames(2);
  const Letterbox& box = host_->world().input().letterbox();
  ASSERT_EQ(box.size, Vec2(293, 390));
  ASSERT_EQ(box.origin, Vec2(275, 0));

  // The ghost is drawn where the game says it is, moved by the band's corner.
  frames(36);
  auto* ghost = host_->world().findObjectOfType<GhostDisplacement>();
  ASSERT_NE(ghost, nullptr);
  const Vec2 ghostAt = box.toDisplay(onScreen(ghost->transform().position() + Vec3{0.0f, 0.5f, 0.0f}));
  const Rgb withGhost = pixelAfterFrame(ghostAt);
  show(ghost->object(), false);
  const Rgb withoutGhost = pixelAfterFrame(ghostAt);
  show(ghost->object(), true);
  EXPECT_GT(withGhost.distance(withoutGhost), 60) << "the ghost is not where the band shows it";

  // A press lands where it is drawn: the ring is centred on (422, 100) and its handle leans
  // toward the finger, now at (442, 120), by 20 canvas units each way: 20 * 390 / 812, about
  // 10 pixels, in this band 390 pixels high.
  frames(10);
  auto* joystick = host_->world().findObjectOfType<Joystick>();
  ASSERT_NE(joystick, nullptr);
  ASSERT_TRUE(joystick->joy);
  EXPECT_TRUE(joystick->joy->activeInHierarchy());
  const Rgb shown = pixelAfterFrame({432, 110});
  joystick->joy->setActive(false);
  const Rgb hidden = pixelAfterFrame({432, 110});
  joystick->joy->setActive(true);
  EXPECT_GT(shown.distance(hidden), 60) << "nothing drawn under the finger";
  host_->frame();
  const std::vector<std::uint8_t> rgba = platform_->readScreen();

  // The bars: black, with the note in white across the middle of each.
  for (const float left : {0.0f, 844.0f - 275.0f}) {
    int ink = 0;
    for (int y = 0; y < 390; ++y)
      for (int x = 0; x < 275; ++x) {
        const Rgb p = pixel(rgba, {left + static_cast<float>(x), static_cast<float>(y)});
        const bool white = p.r > 200 && p.g > 200 && p.b > 200;
        ink += white ? 1 : 0;
        if (!white && (y < 80 || y > 310)) {
          ASSERT_LT(p.r + p.g + p.b, 30) << "the bar at " << left + static_cast<float>(x) << ", " << y;
        }
      }
    EXPECT_GT(ink, 400) << "no note in the bar from x = " << left;
  }
}

TEST_F(Screenshot, ABustersConeTintsTheFloorInFrontOfIt) {
  open(1);
  if (IsSkipped() || HasFatalFailure()) return;
  frames(60);
  auto* fan = host_->world().findObjectOfType<VisionFan>();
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
  // The cone alone: the tutorial's caption may lie over it.
  SceneObject* interface = host_->world().findObject("Canvas");
  ASSERT_NE(interface, nullptr);
  interface->setActive(false);
  // The edge line, just inside the rim's middle.
  const Vec3 towardEye = glm::normalize(eye - rimMiddle);
  const Vec3 onEdge = rimMiddle + towardEye * 0.035f;
  const Vec2 edgeAt = onScreen({onEdge.x, 0.0f, onEdge.z});
  host_->frame();
  const std::vector<std::uint8_t> tintedPicture = platform_->readScreen();
  fanRenderer->setEnabled(false);
  host_->frame();
  const std::vector<std::uint8_t> barePicture = platform_->readScreen();
  const Rgb tinted = pixel(tintedPicture, at);
  const Rgb bare = pixel(barePicture, at);
  // Seen at arm's length: the inside clearly tinted, yet the floor still shows through.
  EXPECT_GT(tinted.distance(bare), 90) << "the cone hardly tints the floor in front of the buster";
  EXPECT_GT(tinted.b, bare.b / 4) << "the cone hides the floor";
  const Rgb edge = pixel(tintedPicture, edgeAt);
  EXPECT_GT(edge.distance(pixel(barePicture, edgeAt)), 200) << "no clear line along the cone's edge";
  EXPECT_GT(edge.distance(tinted), 60) << "the edge line does not stand out from the inside";
}

}  // namespace

TEST_F(Screenshot, GuidesDrawTheRouteAndTheBedsTriggerOverTheLevel) {
  open(2);
  if (IsSkipped() || HasFatalFailure()) return;
  frames(60);
  auto& guides = host_->world().service<GuideService>();
  // A quarter of the way along the route's walk from the ghost's start (0, -6) to (0, 3), and
  // the middle of the right half of the bed trigger's front bottom edge (the bed at (0, 4.5)
  // is three long).
  const struct {
    Vec3 at;
    Rgb colour;
  } marks[] = {{{0.0f, 0.0f, -3.75f}, {89, 217, 255}}, {{0.5f, 0.0f, 3.0f}, {77, 255, 115}}};
  for (const auto& mark : marks) {
    const Vec2 at = onScreen(mark.at);
    const Rgb without = pixelAfterFrame(at);
    guides.setShown(true);
    const Rgb with = pixelAfterFrame(at);
    guides.setShown(false);
    EXPECT_LT(with.distance(mark.colour), 60) << "at " << at.x << ", " << at.y << ": " << with.r << " " << with.g << " " << with.b;
    EXPECT_GT(with.distance(without), 60);
  }
}
