// The levels the game ships with: the list and every level pass the checks, the first two
// are the short tutorials, everything that matters is in the camera's view, and every
// level is won along the route its designer wrote down, also by a player who starts late.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/math/Rotation.h"
#include "engine/render/CameraProjection.h"
#include "gameplay/CameraAutoFOV.h"
#include "level/LevelCheck.h"
#include "level/LevelFile.h"
#include "level/LevelList.h"
#include "level/RoutePlayer.h"
#include "support/GameFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using testing_support::sourcePath;

std::string levelsDir() { return sourcePath("data/levels"); }

std::string describe(const std::vector<engine::LoadProblem>& problems) {
  std::string all;
  for (const auto& p : problems) all += p.text() + "\n";
  return all;
}

struct ShippedLevel {
  std::string file;
  bool tutorial = false;
  LevelPlan plan;
  LevelRoute route;
};

const std::vector<ShippedLevel>& shippedLevels() {
  static const std::vector<ShippedLevel> levels = [] {
    std::vector<ShippedLevel> out;
    std::vector<LevelListEntry> entries;
    std::vector<engine::LoadProblem> problems;
    std::string text;
    std::string why;
    const std::string list = levelsDir() + "/" + LevelList::kFileName;
    if (!std::filesystem::exists(list)) return out;
    std::ifstream in(list);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!LevelList::read(text, list, entries, problems)) return out;
    for (const LevelListEntry& e : entries) {
      ShippedLevel level{e.file, e.tutorial, {}, {}};
      if (LevelFile::readFile(levelsDir() + "/" + e.file, level.plan, problems, &level.route)) out.push_back(level);
    }
    return out;
  }();
  return levels;
}

TEST(ShippedLevels, TheListAndEveryLevelPassTheChecks) {
  const std::vector<engine::LoadProblem> problems = checkLevels(levelsDir());
  EXPECT_TRUE(problems.empty()) << describe(problems);
  std::vector<LevelEntry> levels;
  std::vector<engine::LoadProblem> loadProblems;
  ASSERT_TRUE(LevelList::load(levelsDir(), levels, loadProblems)) << describe(loadProblems);
  EXPECT_EQ(levels.size(), shippedLevels().size());
}

TEST(ShippedLevels, TwoShortTutorialsComeFirstAndAtLeastTenLevelsFollow) {
  const auto& levels = shippedLevels();
  ASSERT_GE(levels.size(), 12U);
  EXPECT_TRUE(levels[0].tutorial);
  EXPECT_TRUE(levels[1].tutorial);
  EXPECT_TRUE(levels[0].plan.busters.empty()) << "the first level teaches steering alone";
  EXPECT_EQ(levels[1].plan.busters.size(), 1U);
  EXPECT_FALSE(levels[1].plan.busters[0].patrols) << "the second level has one standing buster";
  for (std::size_t i = 2; i < levels.size(); ++i) {
    EXPECT_FALSE(levels[i].tutorial) << levels[i].file;
    EXPECT_FALSE(levels[i].plan.busters.empty()) << levels[i].file;
  }
}

// The level camera of the main scene on a screen 1080 pixels wide and `height` tall, with
// the field of view the main scene's CameraAutoFOV gives it.
engine::CameraProjection levelCamera(float height) {
  const float aspect = 1080.0f / height;
  const float fov = CameraAutoFOV::FitVerticalFOV(50.0f, 0.75f, aspect);
  return engine::CameraProjection({0.0f, 13.0f, -6.5f}, engine::rotation::fromEuler({72.0f, 0.0f, 0.0f}), fov, aspect,
                                  1080.0f, height, 0.3f, 1000.0f);
}

TEST(ShippedLevels, TheGhostTheBedTheBustersAndTheRouteAreInTheCameraViewOnEveryScreenShape) {
  // 9:21, 9:19.5, 9:16 phones and a 3:4 tablet (the widest shape the game takes).
  for (const float height : {2520.0f, 2340.0f, 1920.0f, 1440.0f}) {
    SCOPED_TRACE("1080x" + std::to_string(static_cast<int>(height)));
    const engine::CameraProjection camera = levelCamera(height);
    // On screen, clear of the edges by a margin, at floor level.
    const auto onScreen = [&](Vec2 p) {
      const Vec3 s = camera.worldToScreen({p.x, 0.0f, p.y});
      return s.z > 0.0f && s.x > 20.0f && s.x < 1060.0f && s.y > 20.0f && s.y < height - 20.0f;
    };
    for (const ShippedLevel& l : shippedLevels()) {
      SCOPED_TRACE(l.file);
      EXPECT_TRUE(onScreen(l.plan.ghostStart)) << "the ghost's start";
      for (const Vec3& marker : {l.plan.bed.body, l.plan.bed.ghost, l.plan.bed.reaper}) {
        const Vec3 w = l.plan.bedMarker(marker);
        EXPECT_TRUE(onScreen({w.x, w.z})) << "a bed marker at " << w.x << ", " << w.z;
      }
      for (std::size_t b = 0; b < l.plan.busters.size(); ++b) {
        const BusterPlan& buster = l.plan.busters[b];
        if (buster.patrols) {
          for (const Vec2& s : buster.spots) EXPECT_TRUE(onScreen(s)) << "buster " << b << " spot " << s.x << ", " << s.y;
        } else {
          EXPECT_TRUE(onScreen(buster.position)) << "buster " << b;
        }
      }
      for (const RouteStep& step : l.route) {
        if (!step.isWait) {
          EXPECT_TRUE(onScreen(step.to)) << "route point " << step.to.x << ", " << step.to.y;
        }
      }
    }
  }
}

// WISP_ROUTE_LEVEL=<part of a file name> plays only the matching levels (with
// WISP_ROUTE_TRACE, to follow a play; with WISP_ROUTE_SWEEP, to print which start delays
// from 0 to 3 s win, '+', and which lose, '-').
TEST(ShippedLevels, EachLevelIsWonAlongItsRouteAlsoWhenStartedLate) {
  ASSERT_FALSE(shippedLevels().empty());
  const char* only = std::getenv("WISP_ROUTE_LEVEL");
  for (const ShippedLevel& l : shippedLevels()) {
    if (only != nullptr && l.file.find(only) == std::string::npos) continue;
    EXPECT_FALSE(l.route.empty()) << l.file << " has no route";
    if (std::getenv("WISP_ROUTE_SWEEP") != nullptr) {
      std::string map;
      for (int tenth = 0; tenth <= 30; ++tenth) map += testing_support::playRoute(l.plan, l.route, 0.1f * static_cast<float>(tenth)).won ? '+' : '-';
      std::printf("%-28s %s\n", l.file.c_str(), map.c_str());
    }
    for (float late : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
      const testing_support::RoutePlay play = testing_support::playRoute(l.plan, l.route, late);
      EXPECT_TRUE(play.won) << l.file << " started " << late << " s late: " << play.story;
    }
  }
}

}  // namespace

namespace {

// The busters matter: a player who walks the route without ever waiting is seen, at least
// when starting at some moment in the first few seconds.
TEST(ShippedLevels, WalkingTheRouteWithoutWaitingIsSeenInEveryLevelWithBusters) {
  for (const ShippedLevel& l : shippedLevels()) {
    if (l.plan.busters.empty()) continue;
    LevelRoute hurried;
    for (const RouteStep& step : l.route)
      if (!step.isWait) hurried.push_back(step);
    bool seen = false;
    for (float start : {0.0f, 1.0f, 2.0f, 3.0f, 4.0f}) seen = seen || !testing_support::playRoute(l.plan, hurried, start).won;
    EXPECT_TRUE(seen) << l.file << ": its busters never see a player who does not wait";
  }
}

}  // namespace
