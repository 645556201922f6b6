#pragma once
// How one level went for the autoplayer.
#include <string>

struct AutoplayResult {
  bool built = true;     // false: the scene or level could not be made (see problem)
  std::string problem;
  bool won = false;
  bool lost = false;     // neither: the frame budget ran out first
  long frames = 0;       // frames played
  int plans = 0;
  double planMillis = 0.0;     // all planning, wall-clock
  double maxPlanMillis = 0.0;  // the slowest plan
  std::string status;          // the autoplayer's last status line
};
