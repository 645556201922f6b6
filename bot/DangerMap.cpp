/*
 * Answers whether a floor point stays unseen over a span of time, by testing it against the
 * forecast poses of the watchers. cellSafe() turns a time bin into seconds, asks pointSafe() about
 * the cell's centre and keeps the answer; pointSafe() runs seen() over the frames concerned. The
 * kept answers hold for the watchers and settings given at construction, so a new forecast needs a
 * new map.
 */
#include "bot/DangerMap.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;

// The grid and the walls are held by reference and must outlive the map. A frame time near zero is
// replaced, since pointSafe() divides by it.
DangerMap::DangerMap(const FloorGrid& grid, const std::vector<WallBox>& walls, std::vector<Watcher> watchers, float frameTime,
                     const PlanSettings& settings)
    : grid_(grid), walls_(walls), watchers_(std::move(watchers)), frameTime_(frameTime > 1e-4f ? frameTime : 1.0f / 60.0f),
      settings_(settings) {
  // The extra bin gives a time exactly at the horizon a place of its own: 40 s in steps of 0.1 s
  // makes 401 bins.
  bins_ = std::max(1, static_cast<int>(std::ceil(settings_.horizon / settings_.timeStep)) + 1);
  cache_.assign(static_cast<std::size_t>(grid_.cellCount()) * static_cast<std::size_t>(bins_), 0);
}

int DangerMap::binOf(float t) const {
  return std::clamp(static_cast<int>(std::floor(t / settings_.timeStep)), 0, bins_ - 1);
}

bool DangerMap::cellSafe(int cell, int bin) {
  bin = std::clamp(bin, 0, bins_ - 1);
  std::uint8_t& known = cache_[static_cast<std::size_t>(bin) * static_cast<std::size_t>(grid_.cellCount()) + static_cast<std::size_t>(cell)];
  if (known == 0) {
    const float from = static_cast<float>(bin) * settings_.timeStep;
    known = pointSafe(grid_.center(cell), from, from + settings_.timeStep) ? 1 : 2;
  }
  return known == 1;
}

bool DangerMap::pointSafe(Vec2 p, float from, float to) const {
  for (const Watcher& w : watchers_) {
    if (w.poses.empty()) continue;
    const int last = static_cast<int>(w.poses.size()) - 1;
    // With 60 frames a second and a margin of 0.2 s, the span 1.0 to 1.1 s covers about frames 48
    // to 78. Times past the forecast's end use its last pose.
    const int k0 = std::clamp(static_cast<int>(std::floor((from - settings_.timeMargin) / frameTime_)), 0, last);
    const int k1 = std::clamp(static_cast<int>(std::ceil((to + settings_.timeMargin) / frameTime_)), 0, last);
    // Every other frame: a turn sweeps less between two of them than the angle margin.
    for (int k = k0;; k = std::min(k + 2, k1)) {
      if (seen(p, w, w.poses[static_cast<std::size_t>(k)])) return false;
      // The step of two is capped at k1, so the last frame is tested even when the count is odd.
      if (k == k1) break;
    }
  }
  return true;
}

bool DangerMap::inCone(Vec2 d, float distance, float yaw, float halfAngle) const {
  const float a = yaw * engine::kDeg2Rad;
  // Rounding can push the cosine slightly past 1, where acos has no result.
  const float c = std::clamp((d.x * std::sin(a) + d.y * std::cos(a)) / distance, -1.0f, 1.0f);
  const float off = std::acos(c) * engine::kRad2Deg - halfAngle;
  if (off < 0.0f) return true;
  // Sideways distance to the cone's edge: 10 degrees outside is 0.17 at distance 1, within a
  // margin of 0.3, but 0.52 at distance 3. From 90 degrees on the sine falls again and would let
  // in points behind the eye.
  return off < 90.0f && distance * std::sin(off * engine::kDeg2Rad) < settings_.lateralMargin;
}

bool DangerMap::hidden(Vec2 eye, Vec2 p, Vec2 d, float distance) const {
  if (walls_.empty()) return false;
  const Vec2 side = Vec2(-d.y, d.x) / distance * settings_.lateralMargin;
  // The point and both its neighbours must be blocked, though different walls may do it.
  for (const Vec2 q : {p, p + side, p - side}) {
    bool blocked = false;
    for (const WallBox& wall : walls_)
      if (wall.blocksSegment(eye, q, settings_.occluderShrink)) {
        blocked = true;
        break;
      }
    if (!blocked) return false;
  }
  return true;
}

bool DangerMap::seen(Vec2 p, const Watcher& w, const BusterPose& pose) const {
  const Vec2 d = p - pose.position;
  const float reach = w.viewRadius + settings_.radiusMargin;
  const float d2 = glm::dot(d, d);
  if (d2 > reach * reach) return false;
  const float distance = std::sqrt(d2);
  // Comes before the cone and wall tests, so closeness counts even through a wall, and a positive
  // clearance keeps a zero distance out of their divisions.
  if (distance < settings_.bodyClearance) return true;
  const float half = w.viewAngle * 0.5f + settings_.angleMargin;
  if (!inCone(d, distance, pose.yaw, half) && (pose.otherYaw == pose.yaw || !inCone(d, distance, pose.otherYaw, half)))
    return false;
  return !hidden(pose.position, p, d, distance);
}
