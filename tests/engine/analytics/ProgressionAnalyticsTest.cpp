/*
 * Checks that ProgressionAnalytics::instance() is null until a ScopedInstall sets a service, and
 * that nested installs put back the previous one as their scopes end. A recorder is then
 * installed, events are sent through instance(), and the recorded list is compared whole, so
 * order, names and scores all count. The first test expects null at its start, so no other install
 * may be alive while it runs.
 */
#include <gtest/gtest.h>

#include "engine/analytics/ProgressionAnalytics.h"
#include "engine/analytics/RecordingAnalytics.h"

namespace engine {
namespace {

TEST(ProgressionAnalytics, IsAbsentUnlessInstalledAndScopedInstallsRestore) {
  EXPECT_EQ(ProgressionAnalytics::instance(), nullptr);
  RecordingAnalytics outer;
  RecordingAnalytics inner;
  {
    ProgressionAnalytics::ScopedInstall a(outer);
    EXPECT_EQ(ProgressionAnalytics::instance(), &outer);
    {
      ProgressionAnalytics::ScopedInstall b(inner);
      EXPECT_EQ(ProgressionAnalytics::instance(), &inner);
    }
    EXPECT_EQ(ProgressionAnalytics::instance(), &outer);
  }
  EXPECT_EQ(ProgressionAnalytics::instance(), nullptr);
}

TEST(RecordingAnalytics, KeepsEveryProgressionEventInOrder) {
  RecordingAnalytics analytics;
  ProgressionAnalytics::ScopedInstall installed(analytics);
  ProgressionAnalytics::instance()->trackProgression(ProgressionStatus::Start, "Level 007", 0);
  ProgressionAnalytics::instance()->trackProgression(ProgressionStatus::Fail, "Level 007", 0);
  ProgressionAnalytics::instance()->trackProgression(ProgressionStatus::Complete, "Level -007", 12);

  using E = RecordingAnalytics::Event;
  EXPECT_EQ(analytics.events(), (std::vector<E>{{ProgressionStatus::Start, "Level 007", 0},
                                                {ProgressionStatus::Fail, "Level 007", 0},
                                                {ProgressionStatus::Complete, "Level -007", 12}}));
  // This name is capitalised, whereas the analytics file writes its statuses in lower case.
  EXPECT_EQ(progressionStatusName(ProgressionStatus::Complete), "Complete");
}

}  // namespace
}  // namespace engine
