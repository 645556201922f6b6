/*
 * Evaluates a timed polyline by finding the segment that holds a moment and interpolating between
 * its two ends. Position and velocity share one binary search, so waypoints must be added in order
 * of time; nothing here sorts them.
 */
#include "bot/TimedPath.h"

#include <algorithm>

using engine::Vec2;

std::size_t TimedPath::segmentAt(double t) const {
  // The first waypoint at or after t; the segment ends there.
  const auto it = std::lower_bound(points_.begin(), points_.end(), t, [](const Waypoint& w, double v) { return w.time < v; });
  return static_cast<std::size_t>(it - points_.begin());
}

Vec2 TimedPath::positionAt(double t) const {
  if (points_.empty()) return Vec2(0.0f);
  if (t <= points_.front().time) return points_.front().position;
  if (t >= points_.back().time) return points_.back().position;
  const std::size_t i = segmentAt(t);
  const Waypoint& a = points_[i - 1];
  const Waypoint& b = points_[i];
  const double span = b.time - a.time;
  const float s = span > 1e-9 ? static_cast<float>((t - a.time) / span) : 1.0f;
  return a.position + (b.position - a.position) * s;
}

Vec2 TimedPath::velocityAt(double t) const {
  if (points_.size() < 2 || t < points_.front().time || t >= points_.back().time) return Vec2(0.0f);
  // At the first waypoint's own time the search gives 0, so the index is raised to 1 to have a
  // start point. With waypoints at 0, 2 and 4, t = 2 still reads the segment from 0 to 2.
  const std::size_t i = std::max<std::size_t>(1, segmentAt(t));
  const Waypoint& a = points_[i - 1];
  const Waypoint& b = points_[i];
  const double span = b.time - a.time;
  return span > 1e-9 ? (b.position - a.position) / static_cast<float>(span) : Vec2(0.0f);
}

float TimedPath::length() const {
  float l = 0.0f;
  for (std::size_t i = 1; i < points_.size(); ++i) l += glm::distance(points_[i - 1].position, points_[i].position);
  return l;
}
