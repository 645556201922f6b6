/*
 * Collects one CPU time and one draw-call count per frame and works out the figures from the full
 * lists only when asked, so adding a frame stays cheap.
 */
#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/CompactSort.h"

void FrameTimes::add(double cpuMilliseconds, long drawCalls) {
  cpu_.push_back(cpuMilliseconds);
  draws_.push_back(drawCalls);
}

double FrameTimes::cpuQuantile(double q) const {
  if (cpu_.empty()) return 0.0;
  std::vector<double> sorted = cpu_;
  engine::CompactSort::sort(sorted, [](double a, double b) { return a < b; });
  // Nearest rank, without interpolation: 4 frames at q 0.5 give 1.5, rounded to index 2, the upper
  // middle value. The empty check above keeps size() - 1 from wrapping.
  const double at = std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size() - 1);
  const auto index = static_cast<std::size_t>(std::lround(at));
  return sorted[index];
}

double FrameTimes::cpuMean() const {
  if (cpu_.empty()) return 0.0;
  // The 0.0 start makes the sum a double; an integer 0 would drop the fraction at each step.
  return std::accumulate(cpu_.begin(), cpu_.end(), 0.0) / static_cast<double>(cpu_.size());
}

long FrameTimes::drawCallsMax() const {
  return draws_.empty() ? 0 : *std::max_element(draws_.begin(), draws_.end());
}

double FrameTimes::drawCallsMean() const {
  if (draws_.empty()) return 0.0;
  return static_cast<double>(std::accumulate(draws_.begin(), draws_.end(), 0L)) / static_cast<double>(draws_.size());
}

void FrameTimes::print(std::FILE* out, const std::string& label) const {
  std::fprintf(out,
               "%s: %zu frames, CPU per frame: mean %.3f ms, median %.3f ms, p95 %.3f ms, max %.3f ms; "
               "draw calls per frame: mean %.1f, max %ld\n",
               label.c_str(), count(), cpuMean(), cpuQuantile(0.5), cpuQuantile(0.95), cpuQuantile(1.0),
               drawCallsMean(), drawCallsMax());
}
