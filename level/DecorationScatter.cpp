#include "level/DecorationScatter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/random/Random.h"
#include "engine/random/ScopedRandomSeed.h"
#include "level/Footprint.h"
#include "level/LevelLayoutCheck.h"
#include "util/PoissonDiscSampling.h"

using engine::Vec2;

namespace {

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

bool nearAny(Vec2 p, const std::vector<Vec2>& points, float clearance) {
  return std::any_of(points.begin(), points.end(), [&](Vec2 q) { return glm::length(p - q) < clearance; });
}

Vec2 onFloor(const engine::Vec3& p) { return {p.x, p.z}; }

}  // namespace

std::uint64_t DecorationScatter::seedOf(std::string_view levelName) {
  std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
  for (const char c : levelName) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

bool DecorationScatter::isClear(const LevelPlan& level, const LevelRoute& route, Vec2 p) {
  const Vec2 half = level.floorSize * 0.5f - Vec2(kClearOfFloorEdge);
  if (std::fabs(p.x) > half.x || std::fabs(p.y) > half.y) return false;
  for (const WallPlan& w : level.walls)
    if (Footprint(w.center, Vec2(w.size.x, w.size.z) * 0.5f, w.yaw).signedDistance(p) < kClearOfWalls) return false;
  const Footprint bed(level.bed.position, {LevelLayoutCheck::kBedHalfWidth, LevelLayoutCheck::kBedHalfLength},
                      level.bed.yaw);
  if (bed.signedDistance(p) < kClearOfBed) return false;
  if (glm::length(p - level.ghostStart) < kClearOfStart) return false;
  std::vector<Vec2> posts{onFloor(level.bedMarker(level.bed.ghost)), onFloor(level.bedMarker(level.bed.reaper))};
  for (const BusterPlan& b : level.busters) {
    if (b.patrols) posts.insert(posts.end(), b.spots.begin(), b.spots.end());
    else posts.push_back(b.position);
  }
  if (nearAny(p, posts, kClearOfPosts)) return false;
  Vec2 from = level.ghostStart;
  for (const RouteStep& step : route) {
    if (step.isWait) continue;
    if (distanceToSegment(p, from, step.to) < kClearOfRoute) return false;
    from = step.to;
  }
  return true;
}

std::vector<DecorationPlan> DecorationScatter::place(const LevelPlan& level, const LevelRoute& route) {
  std::vector<DecorationPlan> placed;
  if (level.decorationCount <= 0) return placed;
  engine::ScopedRandomSeed seeded(seedOf(level.name));
  const Vec2 corner = level.floorSize * -0.5f;
  for (const Vec2 p : PoissonDiscSampling::GeneratePoints(level.decorationRadius, level.floorSize)) {
    const Vec2 at = corner + p;
    if (isClear(level, route, at)) placed.push_back({at, 0, 0.0f, 1.0f});
  }
  // The points grow outward from the floor's centre: a random pick of them (the first
  // `count` of a shuffle) spreads the decorations over the whole floor.
  for (std::size_t i = placed.size(); i > 1; --i)
    std::swap(placed[i - 1], placed[static_cast<std::size_t>(engine::Random::rangeInt(0, static_cast<int>(i) - 1))]);
  if (placed.size() > static_cast<std::size_t>(level.decorationCount))
    placed.resize(static_cast<std::size_t>(level.decorationCount));
  for (DecorationPlan& d : placed) {
    d.variant = engine::Random::rangeInt(0, kVariants - 1);
    d.yaw = engine::Random::range(0.0f, 360.0f);
    d.scale = engine::Random::range(0.8f, 1.15f);
  }
  return placed;
}
