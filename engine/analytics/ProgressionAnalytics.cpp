/*
 * Keeps one process-wide analytics pointer in a function-local static, so it is already null at
 * the first call, whatever order static initialisers run in.
 */
#include "engine/analytics/ProgressionAnalytics.h"

namespace engine {

namespace {
ProgressionAnalytics*& installed() {
  static ProgressionAnalytics* analytics = nullptr;
  return analytics;
}
}  // namespace

ProgressionAnalytics* ProgressionAnalytics::instance() { return installed(); }

ProgressionAnalytics* ProgressionAnalytics::install(ProgressionAnalytics* analytics) {
  ProgressionAnalytics* previous = installed();
  installed() = analytics;
  return previous;
}

}  // namespace engine
