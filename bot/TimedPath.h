#pragma once
// A plan for the ghost: where it should be at which game time, as waypoints joined by
// straight lines at even speed (a waypoint repeated is a wait).
#include <vector>

#include "engine/math/Types.h"

class TimedPath {
public:
  struct Waypoint {
    engine::Vec2 position;
    double time;
  };

  void clear() { points_.clear(); }
  void add(engine::Vec2 p, double t) { points_.push_back({p, t}); }
  bool empty() const { return points_.empty(); }
  std::size_t size() const { return points_.size(); }
  const std::vector<Waypoint>& points() const { return points_; }
  double endTime() const { return points_.empty() ? 0.0 : points_.back().time; }
  // Where the plan puts the ghost at `t` (held at the ends).
  engine::Vec2 positionAt(double t) const;
  // The plan's velocity at `t` (zero outside it).
  engine::Vec2 velocityAt(double t) const;
  // Length of the way, world units.
  float length() const;

  // Whether the plan ends on the bed (or only as near it as it could safely come).
  bool reachesGoal = false;

private:
  std::size_t segmentAt(double t) const;
  std::vector<Waypoint> points_;
};
