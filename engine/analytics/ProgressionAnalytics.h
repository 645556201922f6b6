#pragma once
// The publisher's analytics service, as far as the game uses it: progression events.
//
// Unlike the other platform services there is no stand-in: the shared instance is absent
// (null) until the app installs one, and callers skip their report when it is absent. Tests
// install a RecordingAnalytics for their duration; the desktop a FileAnalytics (JSON lines
// in the user's data folder), the browser a BrowserAnalytics (queued, sent by beacon).
// See examples/analytics.cpp.
//
// Delivery, batching and identifiers are the service's own business. Main thread only.
#include <string_view>

#include "engine/analytics/ProgressionStatus.h"

namespace engine {

class ProgressionAnalytics {
public:
  virtual ~ProgressionAnalytics() = default;

  virtual void trackProgression(ProgressionStatus status, std::string_view name, int score) = 0;

  // The shared instance, or null when none is installed.
  static ProgressionAnalytics* instance();
  // Installs the shared instance (not owned; null removes it). Returns the previous one.
  static ProgressionAnalytics* install(ProgressionAnalytics* analytics);

  class ScopedInstall {
  public:
    explicit ScopedInstall(ProgressionAnalytics& analytics) : previous_(install(&analytics)) {}
    ~ScopedInstall() { install(previous_); }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;

  private:
    ProgressionAnalytics* previous_;
  };

protected:
  ProgressionAnalytics() = default;
  ProgressionAnalytics(const ProgressionAnalytics&) = default;
  ProgressionAnalytics& operator=(const ProgressionAnalytics&) = default;
};

}  // namespace engine
