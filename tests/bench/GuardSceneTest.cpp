// The guard scene's benchmark counts what the geometry says: the engine's checks (overlap,
// cone, ray among the boxes) against an engine-free count in double precision, on a small
// layout made here, and on the shared benchmark layouts when they are there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "bench/guard/GuardScene.h"
#include "engine/log/LogCapture.h"

namespace {

using namespace guard_scene;

// Multiples of 1/1024 of this size are exact in float as well as in double, so converting between
// the two changes no coordinate. For example, 0.3 becomes 307/1024 = 0.2998046875.
double grid(double v) { return std::round(v * 1024.0) / 1024.0; }  // as the layout files keep them

// Guards around the player's circle, boxes between them: sightings, blocked rays and misses.
nlohmann::json smallLayout(int guards, int boxes, unsigned seed) {
  // One seed gives one layout with a given standard library, but the algorithm of
  // uniform_real_distribution is left to the implementation, so another library may draw a
  // different layout.
  std::mt19937 rng(seed);
  auto uniform = [&](double lo, double hi) { return grid(std::uniform_real_distribution<double>(lo, hi)(rng)); };
  auto ringPoint = [&] {
    const double a = uniform(0, 6.283);
    // The player's circle has radius 30, so 22 to 38 keeps each point within about 8 of it, inside
    // the view radius of 12.
    const double r = uniform(22, 38);
    return nlohmann::json::array({grid(r * std::cos(a)), 1.0, grid(r * std::sin(a))});
  };
  nlohmann::json doc = {
      {"format", "guard-scene-layout/1"},
      {"floor", {{"min", {-50.0, -50.0}}, {"max", {50.0, 50.0}}, {"top_y", 0.0}, {"layer", "ground"}}},
      {"constants",
       {{"tick_hz", 60}, {"warmup_frames", 60}, {"measured_frames", 3600}, {"eye_height", 1}, {"box_height", 2},
        {"view_radius", 12}, {"half_cone_deg", 35}, {"check_period_frames", 12}, {"patrol_speed", 2.5},
        {"turn_period_s", 2}, {"layers", {{"obstacle", 1}, {"player", 2}, {"ground", 3}}}}},
      {"player",
       {{"collider", {{"type", "sphere"}, {"radius", 0.5}, {"layer", "player"}}},
        {"path", {{"type", "circle"}, {"radius", 30.0}, {"speed", 3.0}}}}},
      {"boxes", nlohmann::json::array()},
      {"guards", nlohmann::json::array()}};
  for (int i = 0; i < boxes; ++i)
    doc["boxes"].push_back({{"center", ringPoint()}, {"size", {uniform(0.5, 3), 2.0, uniform(0.5, 3)}}, {"yaw_deg", uniform(0, 360)}});
  for (int i = 0; i < guards; ++i) {
    // Even indices patrol and odd ones stand: 24 guards give 12 of each, and guard 0 is a patrol.
    if (i % 2 == 0)
      doc["guards"].push_back({{"index", i}, {"kind", "patrol"}, {"start", ringPoint()},
                               {"spots", {ringPoint(), ringPoint(), ringPoint()}}, {"speed", 2.5}});
    else
      doc["guards"].push_back({{"index", i}, {"kind", "stand"}, {"start", ringPoint()}, {"yaw_deg", uniform(0, 360)},
                               {"rotation_step_deg", 90.0}, {"turn_period_s", 2.0}});
  }
  // A patrol sets out from its first spot, so the start drawn above is replaced. That draw still
  // uses up random numbers; dropping it would shift everything drawn after it.
  for (auto& g : doc["guards"])
    if (g["kind"] == "patrol") g["start"] = g["spots"][0];
  return doc;
}

// Compares the two counts stage by stage, so the first mismatch tells where they part: reach, cone
// (rays) or boxes (sightings).
void expectSameCounts(const GuardLayout& layout) {
  const Counts expected = countWithoutEngine(layout);
  GuardScene scene(layout);
  scene.run();
  const Counts& got = scene.counts();
  // Worked out from the layout alone, one check per guard and period: 24 guards over 3600 frames
  // with a period of 12 make 7200.
  EXPECT_EQ(got.checks, static_cast<std::int64_t>(layout.guards.size()) * layout.measuredFrames / layout.checkPeriodFrames);
  EXPECT_EQ(got.checks, expected.checks);
  EXPECT_EQ(got.inReach, expected.inReach);
  EXPECT_EQ(got.rays, expected.rays);
  EXPECT_EQ(got.sightings, expected.sightings);
  EXPECT_EQ(scene.offBeatChecks(), 0) << "every guard checks in its own frames only";
}

TEST(GuardScene, CountsWhatTheGeometrySaysOnASmallLayout) {
  GuardLayout layout;
  std::string error;
  ASSERT_TRUE(parseLayout(smallLayout(24, 40, 7), layout, error)) << error;
  const Counts expected = countWithoutEngine(layout);
  // The layout is only a test if it has sightings and blocked rays both.
  ASSERT_GT(expected.sightings, 0);
  ASSERT_GT(expected.rays, expected.sightings);
  // More players in reach than rays means that the cone turned some away too, so each stage of the
  // check has something to reject.
  ASSERT_GT(expected.inReach, expected.rays);
  expectSameCounts(layout);
}

TEST(GuardScene, CountsWhatTheGeometrySaysOnTheSharedLayout) {
  const char* env = std::getenv("WISP_BENCH_DATA");
  const char* root = std::getenv("WISP_SOURCE_DIR");
  // WISP_BENCH_DATA names the data folder outright; otherwise it is looked for beside the source
  // tree, whose root comes from the environment or else from the compiled-in default.
  const std::string folder = env != nullptr ? env : std::string(root != nullptr ? root : WISP_SOURCE_DIR_DEFAULT) + "/../shared/bench";
  const std::string path = folder + "/guard-scene/layouts/layout-100-64-1.json";
  // Only a missing file skips the test; one that exists but does not load fails it below.
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no shared benchmark data at " << folder;
  GuardLayout layout;
  std::string error;
  ASSERT_TRUE(loadLayout(path, layout, error)) << error;
  expectSameCounts(layout);
}

TEST(GuardScene, EngineFreeRaysFollowTheEngineRules) {
  // The view radius and cone stay at GuardLayout's defaults, and the expected numbers below depend
  // on them.
  GuardLayout layout;
  layout.boxes.push_back({{5, 1, 0}, {2, 2, 2}, 45.0});  // a diamond around (5, 0), corners 1.414 away
  const GuardPose east{{0, 1, 0}, {1, 0, 0}};
  struct Case {
    const char* what;
    Point player;
    std::int64_t rays;
    std::int64_t sightings;
  };
  // The diamond's near corner is at x = 5 - 1.414 = 3.586, so a player at 3.5 stands just before
  // it. The ray toward (9, 4) passes 20 / 9.85 = 2.03 from the box's centre, clear of the corners.
  const Case cases[] = {
      {"blocked by the box", {9, 1, 0}, 1, 0},
      {"short of the box", {3.5, 1, 0}, 1, 1},
      {"beside the box", {9, 1, 4}, 1, 1},
      {"outside the cone", {0, 1, 9}, 0, 0},
      {"out of reach", {12.6, 1, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so the numbers are those of a single check.
    Counts counts;
    countCheck(layout, east, c.player, counts);
    EXPECT_EQ(counts.rays, c.rays) << c.what;
    EXPECT_EQ(counts.sightings, c.sightings) << c.what;
  }
  Counts inside;
  countCheck(layout, {{5, 1, 0}, {1, 0, 0}}, {9, 1, 0}, inside);
  EXPECT_EQ(inside.sightings, 1) << "a ray from inside a box is not stopped by it";
}

TEST(GuardScene, ABrokenLayoutIsRefusedWithWhatWasWrong) {
  GuardLayout layout;
  std::string error;
  EXPECT_FALSE(parseLayout(nlohmann::json{{"format", "other"}}, layout, error));
  EXPECT_NE(error.find("guard-scene-layout/1"), std::string::npos) << error;
  nlohmann::json doc = smallLayout(2, 2, 1);
  doc["guards"][0]["kind"] = "dance";
  EXPECT_FALSE(parseLayout(doc, layout, error));
  EXPECT_NE(error.find("dance"), std::string::npos) << error;
  // Guard 0 still has the unknown kind here, yet the message must now be the one for a malformed
  // document.
  doc.erase("boxes");
  EXPECT_FALSE(parseLayout(doc, layout, error));
  EXPECT_NE(error.find("malformed"), std::string::npos) << error;
}

}  // namespace
