/*
 * Chooses where a level's decorations stand and how each looks. place seeds the generator from the
 * level's name, takes Poisson disc points, shifts them to floor coordinates centred on the origin,
 * drops those that Clearance rejects, shuffles and cuts the rest, then draws variant, yaw and
 * scale. The draws share one seeded sequence, so adding, removing or reordering one changes how
 * existing levels look.
 */
#include "level/DecorationScatter.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // give such names another seed there.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

namespace {

// What a decoration keeps clear of, worked out once for all the points of a level: a
// floor of 40 x 40 has a thousand points to try against up to 256 walls.
class Clearance {
public:
  Clearance(const LevelPlan& level, const LevelRoute& route)
      : level_(level), route_(route), half_(level.floorSize * 0.5f - Vec2(DecorationScatter::kClearOfFloorEdge)),
        bed_(level.bed.position, {LevelLayoutCheck::kBedHalfWidth, LevelLayoutCheck::kBedHalfLength}, level.bed.yaw),
        posts_{onFloor(level.bedMarker(level.bed.ghost)), onFloor(level.bedMarker(level.bed.reaper))} {
    walls_.reserve(level.walls.size());
    for (const WallPlan& w : level.walls) walls_.emplace_back(w.center, Vec2(w.size.x, w.size.z) * 0.5f, w.yaw);
    for (const BusterPlan& b : level.busters) {
      if (b.patrols) posts_.insert(posts_.end(), b.spots.begin(), b.spots.end());
      else posts_.push_back(b.position);
    }
  }

  bool isClear(Vec2 p) const {
    // half_ is half the floor less the edge margin: a floor 40 wide allows x from -19.7 to 19.7.
    if (std::fabs(p.x) > half_.x || std::fabs(p.y) > half_.y) return false;
    // The distance is negative inside a wall, so this one test rejects points in it as well as
    // those too near.
    for (const Footprint& w : walls_)
      if (w.signedDistance(p) < DecorationScatter::kClearOfWalls) return false;
    if (bed_.signedDistance(p) < DecorationScatter::kClearOfBed) return false;
    if (glm::length(p - level_.ghostStart) < DecorationScatter::kClearOfStart) return false;
    if (nearAny(p, posts_, DecorationScatter::kClearOfPosts)) return false;
    Vec2 from = level_.ghostStart;
    // A wait is skipped without moving `from`, so the next leg still starts where the last walk
    // ended.
    for (const RouteStep& step : route_) {
      if (step.isWait) continue;
      if (distanceToSegment(p, from, step.to) < DecorationScatter::kClearOfRoute) return false;
      from = step.to;
    }
    return true;
  }

private:
  // Held by reference: the plan and the route must outlive this object.
  const LevelPlan& level_;
  const LevelRoute& route_;
  Vec2 half_;
  Footprint bed_;
  std::vector<Vec2> posts_;
  std::vector<Footprint> walls_;
};

}  // namespace

// Builds a whole Clearance for a single point; to test many, keep one and reuse it as place does.
bool DecorationScatter::isClear(const LevelPlan& level, const LevelRoute& route, Vec2 p) {
  return Clearance(level, route).isClear(p);
}

std::vector<DecorationPlan> DecorationScatter::place(const LevelPlan& level, const LevelRoute& route) {
  std::vector<DecorationPlan> placed;
  if (level.decorationCount <= 0) return placed;
  engine::ScopedRandomSeed seeded(seedOf(level.name));
  const Vec2 corner = level.floorSize * -0.5f;
  const Clearance clearance(level, route);
  for (const Vec2 p : PoissonDiscSampling::GeneratePoints(level.decorationRadius, level.floorSize)) {
    const Vec2 at = corner + p;
    if (clearance.isClear(at)) placed.push_back({at, 0, 0.0f, 1.0f});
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
