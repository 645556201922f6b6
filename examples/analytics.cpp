// Analytics: the game reports progression (a level started, completed or failed) to the
// publisher's service when one is installed. There is no stand-in: with none installed the
// shared instance is null and callers skip their report.
#include <cstdio>

#include "engine/analytics/ProgressionAnalytics.h"
#include "engine/analytics/RecordingAnalytics.h"

namespace {
// What the game does at the end of a level; it works with or without a service.
void levelEnded(bool won, int level) {
  char name[16];
  std::snprintf(name, sizeof name, "Level %03d", level);
  if (engine::ProgressionAnalytics* analytics = engine::ProgressionAnalytics::instance())
    analytics->trackProgression(won ? engine::ProgressionStatus::Complete : engine::ProgressionStatus::Fail, name, 0);
}
}  // namespace

int main() {
  // --- Initialise ------------------------------------------------------------------------
  levelEnded(true, 1);  // nobody installed: skipped
  engine::RecordingAnalytics service;
  engine::ProgressionAnalytics::ScopedInstall installed(service);  // until the end of main

  // --- Update ----------------------------------------------------------------------------
  levelEnded(false, 7);
  levelEnded(true, 7);

  // --- Show what happened ----------------------------------------------------------------
  for (const auto& e : service.events())
    std::printf("%s %s (score %d)\n", std::string(engine::progressionStatusName(e.status)).c_str(),
                e.name.c_str(), e.score);
  if (service.events().size() != 2) return 1;
  if (service.events()[0].name != "Level 007" || service.events()[1].status != engine::ProgressionStatus::Complete)
    return 1;

  // --- Shut down -------------------------------------------------------------------------
  // `installed` takes the service out again as it goes out of scope.
  return 0;
}
