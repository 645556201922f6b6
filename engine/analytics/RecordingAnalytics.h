/*
 * Overrides the reporting call to append to a vector, whose events compare member by member.
 */
#pragma once
// An analytics service for tests: keeps every progression event, in order.
#include <string>
#include <vector>

#include "engine/analytics/ProgressionAnalytics.h"

namespace engine {

class RecordingAnalytics final : public ProgressionAnalytics {
public:
  struct Event {
    ProgressionStatus status;
    std::string name;
    int score;
    friend bool operator==(const Event&, const Event&) = default;
  };

  void trackProgression(ProgressionStatus status, std::string_view name, int score) override {
    // The name is copied, since the caller's text may be gone once the call returns.
    events_.push_back(Event{status, std::string(name), score});
  }

  // A live reference, not a snapshot: later reports and clear() change it.
  const std::vector<Event>& events() const { return events_; }
  void clear() { events_.clear(); }

private:
  std::vector<Event> events_;
};

}  // namespace engine
