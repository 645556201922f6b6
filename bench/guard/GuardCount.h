#pragma once
// The guard scene's counts worked out without the engine: every check of the measured
// frames by its geometry in double precision, each ray tested against every box as an
// exact ray-versus-rectangle in the plane of the eyes (boxes span y = 0..2, every eye and
// the player's centre are at y = 1). A ray that starts inside a box or on its edge is not
// stopped by it, as the engine's rays are not.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "bench/guard/GuardPoses.h"

namespace guard_scene {

struct Counts {
  std::int64_t checks = 0;
  std::int64_t inReach = 0;  // the overlap found the player
  std::int64_t rays = 0;
  std::int64_t sightings = 0;
  friend bool operator==(const Counts&, const Counts&) = default;
};

namespace detail {

// Whether the segment from `from` along unit `dir` for `length` enters the box.
inline bool segmentEntersBox(const BoxPlan& box, const Point& from, const Point& dir, double length) {
  const double hx = box.size.x * 0.5;
  const double hz = box.size.z * 0.5;
  // A cheap miss first: the segment passes wide of the box's circle.
  const double cx = box.center.x - from.x;
  const double cz = box.center.z - from.z;
  const double along = std::clamp(cx * dir.x + cz * dir.z, 0.0, length);
  const double reach = hx * hx + hz * hz;
  const double ex = cx - dir.x * along;
  const double ez = cz - dir.z * along;
  if (ex * ex + ez * ez > reach * (1.0 + 1e-9) + 1e-12) return false;
  // In the box's own frame: local +x is (cos a, 0, -sin a), local +z is (sin a, 0, cos a).
  const double a = box.yawDegrees * (M_PI / 180.0);
  const double c = std::cos(a);
  const double s = std::sin(a);
  const double ox = -cx * c + cz * s;  // the start, relative to the centre
  const double oz = -cx * s - cz * c;
  const double dx = dir.x * c - dir.z * s;
  const double dz = dir.x * s + dir.z * c;
  double enter = -std::numeric_limits<double>::infinity();
  double exit = std::numeric_limits<double>::infinity();
  const double o[2] = {ox, oz};
  const double d[2] = {dx, dz};
  const double h[2] = {hx, hz};
  for (int k = 0; k < 2; ++k) {
    if (d[k] == 0.0) {
      if (std::abs(o[k]) > h[k]) return false;
      continue;
    }
    double t1 = (-h[k] - o[k]) / d[k];
    double t2 = (h[k] - o[k]) / d[k];
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    exit = std::min(exit, t2);
  }
  return enter <= exit && enter > 0.0 && enter <= length;
}

}  // namespace detail

// The counts of one check: guard at `pose`, player's centre at `player`.
inline void countCheck(const GuardLayout& layout, const GuardPose& pose, const Point& player, Counts& counts) {
  ++counts.checks;
  const Point d{player.x - pose.eye.x, player.y - pose.eye.y, player.z - pose.eye.z};
  const double distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (distance > layout.viewRadius + layout.playerRadius) return;
  ++counts.inReach;
  const Point dir = distance > 0.0 ? Point{d.x / distance, d.y / distance, d.z / distance} : pose.forward;
  const double cosine = std::clamp(dir.x * pose.forward.x + dir.y * pose.forward.y + dir.z * pose.forward.z, -1.0, 1.0);
  if (!(std::acos(cosine) < layout.halfConeDegrees * (M_PI / 180.0))) return;
  ++counts.rays;
  for (const BoxPlan& box : layout.boxes)
    if (detail::segmentEntersBox(box, pose.eye, dir, distance)) return;
  ++counts.sightings;
}

// Every check of the measured frames.
inline Counts countWithoutEngine(const GuardLayout& layout) {
  Counts counts;
  const long first = layout.warmupFrames;
  const long end = first + layout.measuredFrames;
  std::vector<GuardPath> paths;
  paths.reserve(layout.guards.size());
  for (const GuardPlan& g : layout.guards) paths.emplace_back(g, layout);
  for (long f = first; f < end; ++f) {
    const Point player = playerAt(static_cast<double>(f) / layout.tickHz, layout);
    for (std::size_t i = 0; i < paths.size(); ++i)
      if (checksIn(i, f, layout)) countCheck(layout, paths[i].at(f), player, counts);
  }
  return counts;
}

}  // namespace guard_scene
