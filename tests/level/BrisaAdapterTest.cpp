// The progression reports: the level's name as the service receives it, the silence
// without a service, and the three reports the main scene sends as a level is played.
#include <gtest/gtest.h>

#include "engine/analytics/RecordingAnalytics.h"
#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "level/BrisaAdapter.h"
#include "support/Fields.h"
#include "support/GameFixture.h"
#include "support/RoadsLevel.h"

namespace {

using engine::ProgressionStatus;
using engine::RecordingAnalytics;
using Event = RecordingAnalytics::Event;

// An adapter in a world of its own, reading its level number from a shared value that the test can
// change. The reference is set through the field by name, as no scene data fills it here.
struct Adapter {
  engine::World world;
  engine::AssetStore assets;
  SharedInt& level = assets.create<SharedInt>("currentLevel");
  BrisaAdapter& adapter = world.createObject("Analytics").addComponent<BrisaAdapter>();
  Adapter() { testing_support::field<engine::Ref<SharedInt>>(adapter, "CurrentLevel") = engine::Ref<SharedInt>(level); }
};

// The number is padded with zeros to three digits and longer numbers are kept whole: 42 gives 042,
// 1234 stays. The minus sign is not one of the three digits, so -7 gives -007.
TEST(BrisaAdapter, NamesTheLevelWithAtLeastThreeDigitsReadAtTheCall) {
  Adapter a;
  RecordingAnalytics service;
  // Installs the service for this scope only; the next test depends on no service being left
  // behind.
  engine::ProgressionAnalytics::ScopedInstall installed(service);
  const std::vector<std::pair<int, std::string>> cases{
      {0, "Level 000"}, {7, "Level 007"}, {42, "Level 042"}, {1234, "Level 1234"}, {-7, "Level -007"},
      {-2147483647 - 1, "Level -2147483648"}};
  for (const auto& [value, name] : cases) {
    // Emptied for each value, so the comparison below sees exactly three reports, in the order of
    // the calls.
    service.clear();
    a.level.set(value);  // changed just before the call: this is the number reported
    a.adapter.Brisa_LevelStart();
    a.adapter.Brisa_LevelComplete();
    a.adapter.Brisa_LevelFail();
    EXPECT_EQ(service.events(), (std::vector<Event>{{ProgressionStatus::Start, name, 0},
                                                    {ProgressionStatus::Complete, name, 0},
                                                    {ProgressionStatus::Fail, name, 0}}))
        << value;
  }
}

TEST(BrisaAdapter, WithoutAServiceNothingHappensAndNothingIsLogged) {
  Adapter a;
  // Without this, a service left installed by another test would take the reports and the silence
  // would prove nothing.
  ASSERT_EQ(engine::ProgressionAnalytics::instance(), nullptr);
  // Capturing starts after the adapter is built, so only lines logged by the three calls count.
  engine::LogCapture log;
  a.adapter.Brisa_LevelStart();
  a.adapter.Brisa_LevelComplete();
  a.adapter.Brisa_LevelFail();
  EXPECT_TRUE(log.lines().empty());
}

// The main scene's bindings: gameplay start, the win and the fail, played through the
// real frame loop and input path.
void steerUp(testing_support::GameFixture& g) {
  // The press needs its own frame before the move, or the game would not see the finger travel
  // from the first point to the second.
  g.input.press({540.0f, 400.0f});
  g.world.frame();
  g.input.move({540.0f, 520.0f});
}

TEST(BrisaAdapter, TheMainSceneReportsALevelStartedThenFailedOrWon) {
  for (const bool win : {false, true}) {
    // Declared before the game, so it is destroyed after it and is still there for anything
    // reported while the game is taken down.
    RecordingAnalytics service;
    engine::ProgressionAnalytics::ScopedInstall installed(service);
    // The argument decides the ending: at 90 the ghost gets through to the reaper, at 270 the same
    // upward steering loses the level.
    testing_support::GameFixture g({{testing_support::roadsLevel(win ? 90.0f : 270.0f), false}});
    ASSERT_TRUE(g.built) << g.problems.front().text();
    ASSERT_GT(g.framesUntil("gameplayStart"), 0);
    EXPECT_EQ(service.events(), (std::vector<Event>{{ProgressionStatus::Start, "Level 000", 0}}))
        << "reported in the frame gameplay starts";
    steerUp(g);
    if (win) {
      ASSERT_GT(g.framesUntil("reaperSpawn", 600), 0);
      // The steering finger is lifted and a few frames run, so the taps that follow start with no
      // finger down.
      g.input.release({540.0f, 520.0f});
      g.world.frames(3);
      for (int i = 0; i < 16; ++i) g.tap();
      ASSERT_GT(g.framesUntil("levelWon", 200), 0);
    } else {
      ASSERT_GT(g.framesUntil("levelLost", 600), 0);
    }
    const Event end{win ? ProgressionStatus::Complete : ProgressionStatus::Fail, "Level 000", 0};
    EXPECT_EQ(service.events(), (std::vector<Event>{{ProgressionStatus::Start, "Level 000", 0}, end}));
    // Plays on to the end screen before counting again, so a second report sent late, between the
    // ending and its screen, would be caught.
    ASSERT_GT(g.framesUntil(win ? "winScreen" : "loseScreen", 200), 0);
    EXPECT_EQ(service.events().size(), 2U) << "one report for each moment";
    EXPECT_EQ(g.log.count(engine::LogLevel::Error), 0U);
  }
}

}  // namespace
