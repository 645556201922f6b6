#pragma once
// The frame-time figures of a run on a screen (--frame-stats): the CPU time each frame took
// to run the game and submit its drawing, and how many GPU submissions it made.
//
//   FrameTimes times;
//   times.add(cpuMilliseconds, drawCalls);   // once per frame
//   times.print(stdout, "level 1");          // count, mean, median, 95th percentile, max
#include <cstdio>
#include <string>
#include <vector>

class FrameTimes {
public:
  void add(double cpuMilliseconds, long drawCalls);
  std::size_t count() const { return cpu_.size(); }
  // The q-quantile (0..1) of the CPU times, 0 with no frames.
  double cpuQuantile(double q) const;
  double cpuMean() const;
  long drawCallsMax() const;
  double drawCallsMean() const;
  void print(std::FILE* out, const std::string& label) const;

private:
  std::vector<double> cpu_;
  std::vector<long> draws_;
};
