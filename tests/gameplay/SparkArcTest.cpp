// The reaper fight's aim through the main scene: the dotted arc from the ghost to the
// reaper before the first tap, a spark along it at every hit, and nothing left after.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "gameplay/BedManager.h"
#include "gameplay/SparkArcBehaviour.h"
#include "support/GameFixture.h"
#include "support/RoadsLevel.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using testing_support::GameFixture;

// Builds the game on one road level and drives it to the reaper fight, so each test starts from
// the same moment. The fixture can fail to build, so tests read built, or the result of
// reachTheReaper, before they look up objects.
struct ArcRun : GameFixture {
  ArcRun() : GameFixture({{testing_support::roadsLevel(90.0f), false}}) {}
  // Plays by touch from the start to the reaper's arrival and gives false as soon as an awaited
  // event does not come, which framesUntil reports as a negative number. The press gets a frame of
  // its own before the move, so the game sees a finger go down and then travel 120 px up. The
  // release is followed by a frame too, so the steering finger is gone before a test taps.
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
  // Throws when nothing is found, because a reference cannot be null; the running test then fails
  // with this message.
  SparkArcBehaviour& arc() {
    auto* found = world.findObjectOfType<SparkArcBehaviour>();
    if (found == nullptr) throw std::runtime_error("the scene has no SparkArcBehaviour");
    return *found;
  }
  // Counts the dots a player could see. Without a trajectory the count is 0, empty entries are
  // skipped, and a dot under an inactive parent counts as hidden.
  int shownDots() {
    const Trajectory* t = arc().trajectory();
    if (t == nullptr) return 0;
    int n = 0;
    for (const auto& d : t->dotsGO) n += d && d->activeInHierarchy() ? 1 : 0;
    return n;
  }
};

}  // namespace

TEST(SparkArc, ShowsTheArcFromTheGhostToTheReaperUntilTheFirstTap) {
  ArcRun run;
  ASSERT_TRUE(run.built);
  run.world.frame();
  EXPECT_EQ(run.shownDots(), 0) << "nothing before the reaper comes";
  ASSERT_TRUE(run.reachTheReaper());
  SparkArcBehaviour& arc = run.arc();
  const Trajectory& t = *arc.trajectory();
  // Cutting the arc into resolution pieces needs one more dot than pieces, as both ends have one:
  // 4 pieces would take 5 dots.
  ASSERT_EQ(t.dotsGO.size(), static_cast<std::size_t>(arc.resolution) + 1);
  EXPECT_EQ(run.shownDots(), arc.resolution + 1);

  const BedManager& bed = *run.world.findObjectOfType<BedManager>();
  const Vec3 chest(0.0f, arc.chestHeight, 0.0f);
  const Vec3 from = bed.ghostPos->position() + chest;
  const Vec3 to = bed.reaperPos->position() + chest;
  const Vec3 first = t.dotsGO.front()->transform().position();
  const Vec3 last = t.dotsGO.back()->transform().position();
  EXPECT_LT(glm::length(first - from), 1e-3f) << "leaves the ghost's chest";
  EXPECT_LT(glm::length(last - to), 1e-2f) << "lands on the reaper's";
  // A straight line between ends of equal height would put the middle dot at from.y, so 0.3 above
  // it shows a real bulge.
  const Vec3 middle = t.dotsGO[t.dotsGO.size() / 2]->transform().position();
  EXPECT_GT(middle.y, from.y + 0.3f) << "an arc, not a line";
  auto alpha = [&](std::size_t i) {
    return t.dotsGO[i]->getComponent<engine::MeshRenderer>()->material()->color().a;
  };
  EXPECT_FLOAT_EQ(alpha(0), 1.0f);
  EXPECT_LT(alpha(t.dotsGO.size() - 1), alpha(1)) << "fading along its length";

  run.tap();  // closes the tapping tutorial
  run.world.frame();
  EXPECT_EQ(run.shownDots(), 0) << "the first tap takes the arc away";
  EXPECT_EQ(arc.sparksInFlight(), 0U);
}

TEST(SparkArc, EachHitThrowsASparkThatFliesTheArcAndGoes) {
  ArcRun run;
  ASSERT_TRUE(run.reachTheReaper());
  SparkArcBehaviour& arc = run.arc();
  const Trajectory& t = *arc.trajectory();
  // The positions are copied while the arc is still shown, because the spark flies only after the
  // tap that takes the arc away.
  std::vector<Vec3> arcPoints;
  for (const auto& d : t.dotsGO) arcPoints.push_back(d->transform().position());
  run.tap();  // closes the tutorial
  // The hit is played as a bare press and one frame, so that the hit and its spark are counted in
  // the very frame the finger goes down.
  run.input.press({540.0f, 1500.0f});
  run.world.frame();
  run.input.release({540.0f, 1500.0f});
  ASSERT_EQ(run.trace.count("hitReaper"), 1U);
  ASSERT_EQ(arc.sparksInFlight(), 1U);

  // Every position the spark takes lies on the arc shown (within the dots' spacing).
  int frames = 0;
  // The limit of 200 frames ends the loop if a spark never goes; the check on frames after the
  // loop then fails instead of the test hanging.
  while (arc.sparksInFlight() > 0 && frames < 200) {
    run.world.frame();
    ++frames;
    const engine::SceneObject* spark = run.world.findObject("Spark");
    // The frame just run may have ended the flight, and then there is no position left to measure.
    if (spark == nullptr) break;
    const Vec3 p = spark->transform().position();
    float nearest = 1e9f;
    for (std::size_t i = 0; i + 1 < arcPoints.size(); ++i) {
      const Vec3 a = arcPoints[i];
      const Vec3 ab = arcPoints[i + 1] - a;
      // Projects p on the piece from a to the next dot and clamps to its ends. With a at 0, ab =
      // (2, 0, 0) and p = (1, 0.5, 0), u is 2 / 4 = 0.5 and the distance is 0.5. Two dots in one
      // place would divide by zero.
      const float u = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
      nearest = std::min(nearest, glm::length(p - (a + ab * u)));
    }
    EXPECT_LT(nearest, 0.02f) << "frame " << frames;
  }
  EXPECT_GT(frames, 10) << "a flight you can see";
  EXPECT_LT(frames, 200);
  EXPECT_EQ(arc.sparksInFlight(), 0U);
  for (const auto& line : run.log.lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}
