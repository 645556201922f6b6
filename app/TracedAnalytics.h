#pragma once
// The analytics service a traced run installs: each progression event becomes a line of
// the trace, then goes on to the run's own service, when there is one (--analytics).
#include "app/TraceWriter.h"
#include "engine/analytics/ProgressionAnalytics.h"

class TracedAnalytics final : public engine::ProgressionAnalytics {
public:
  // Neither is owned; `next` may be null.
  TracedAnalytics(TraceWriter& trace, engine::ProgressionAnalytics* next) : trace_(trace), next_(next) {}

  void trackProgression(engine::ProgressionStatus status, std::string_view name, int score) override {
    trace_.progression(status, name, score);
    if (next_ != nullptr) next_->trackProgression(status, name, score);
  }

private:
  TraceWriter& trace_;
  engine::ProgressionAnalytics* next_;
};
