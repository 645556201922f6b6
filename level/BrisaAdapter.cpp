/*
 * Sends a progression event for three moments of a level: the public operations differ only in the
 * status they hand to Track, which finds the service, builds the level's name and sends both with
 * a zero.
 */
#include "level/BrisaAdapter.h"

#include <cstdio>
#include <cstdlib>

void BrisaAdapter::Brisa_LevelStart() { Track(engine::ProgressionStatus::Start); }
void BrisaAdapter::Brisa_LevelComplete() { Track(engine::ProgressionStatus::Complete); }
void BrisaAdapter::Brisa_LevelFail() { Track(engine::ProgressionStatus::Fail); }

void BrisaAdapter::Track(engine::ProgressionStatus status) {
  engine::ProgressionAnalytics* analytics = BrisaInstance();
  // Leaving before the name is built means CurrentLevel is not read when no service is installed.
  if (analytics == nullptr) return;
  analytics->trackProgression(status, GetLevelProgressionString(), 0);
}

std::string BrisaAdapter::GetLevelProgressionString() const {
  const int level = CurrentLevel->get();
  // At least three digits, the sign ahead of the padding: 7 -> 007, -7 -> -007.
  const long long magnitude = std::llabs(static_cast<long long>(level));
  // Room for the sign, the ten digits a 32-bit int can need and the terminator; %03 pads but does
  // not cut, so 1234 stays 1234.
  char digits[32];
  std::snprintf(digits, sizeof digits, "%s%03lld", level < 0 ? "-" : "", magnitude);
  return std::string(prefix) + digits;
}

void BrisaAdapter::describe(engine::TypeBuilder<BrisaAdapter>& t) {
  t.field("CurrentLevel", &BrisaAdapter::CurrentLevel)
      .method("Brisa_LevelStart", &BrisaAdapter::Brisa_LevelStart)
      .method("Brisa_LevelComplete", &BrisaAdapter::Brisa_LevelComplete)
      .method("Brisa_LevelFail", &BrisaAdapter::Brisa_LevelFail);
}
