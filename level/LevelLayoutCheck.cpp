/*
 * Judges a level's placement in one pass over a short-lived Layout object, which turns the walls
 * and the bed into flat footprints on the x/z plane and tests points, discs and straight lines
 * against them. The steps run in a fixed order, because later ones rely on what earlier ones
 * found: a buster's view of the start and the walk to the bed mean nothing when the start itself
 * is misplaced. Faults are not returned but go straight to the reader, and the bools passed
 * between steps say only whether a part may be judged further.
 */
#include "level/LevelLayoutCheck.h"

#include <cmath>

#include "engine/log/NumberText.h"
#include "engine/math/Rotation.h"
#include "level/Footprint.h"
#include "level/LevelWalkGrid.h"

using engine::Vec2;
using engine::Vec3;

namespace {

std::string number(float v) { return engine::numberText(v); }

std::string point(Vec2 p) { return "(" + number(p.x) + ", " + number(p.y) + ")"; }

// Turns the z axis by the yaw and drops the height, so yaw 0 looks along (0, 1) in the x/z pairs
// used here.
Vec2 forwardAt(float yaw) {
  const Vec3 f = engine::rotation::fromEuler({0.0f, yaw, 0.0f}) * Vec3(0.0f, 0.0f, 1.0f);
  return {f.x, f.z};
}

class Layout {
public:
  Layout(const LevelPlan& level, const LevelRoute& route, JsonFileReader& report)
      : level_(level), route_(route), report_(report), half_(level.floorSize * 0.5f),
        bed_(level.bed.position, {LevelLayoutCheck::kBedHalfWidth, LevelLayoutCheck::kBedHalfLength}, level.bed.yaw) {
    // Footprint takes half sizes, and a wall's height (size.y) plays no part. One footprint is
    // added per wall in file order, so an index into walls_ is also the index wallName puts in its
    // JSON pointer.
    for (const WallPlan& w : level.walls) walls_.emplace_back(w.center, Vec2(w.size.x, w.size.z) * 0.5f, w.yaw);
  }

  void run() {
    // A part that is already misplaced is not judged further, so that one fault gives
    // one problem.
    const bool startOk = ghostStart();
    const bool bedOk = !offFloor(level_.bed.position, "/bed/position", "the bed at");
    // When the bed is off the floor its markers are not looked at, since they are placed relative
    // to it and would likely repeat the same fault.
    const bool markerOk = bedOk && markers();
    busters(startOk);
    route();
    if (startOk && bedOk) ways(markerOk);
  }

private:
  // The edge counts as on the floor: with a floor 20 wide, x = 10 passes and 10.1 does not. Only
  // the point is tested, not a body around it.
  bool onFloor(Vec2 p) const { return std::fabs(p.x) <= half_.x && std::fabs(p.y) <= half_.y; }
  std::string floorText() const {
    return "the floor spans x " + number(-half_.x) + " to " + number(half_.x) + ", z " + number(-half_.y) + " to " + number(half_.y);
  }
  // True means the fault has already been reported, so callers just skip the part and add no
  // problem of their own.
  bool offFloor(Vec2 p, const std::string& where, const std::string& what) {
    if (onFloor(p)) return false;
    report_.problem(where, what + " " + point(p) + " is outside the floor (" + floorText() + ")");
    return true;
  }
  // The first wall that a body of `radius` at `p` overlaps (a point for radius 0), or -1.
  int wallAt(Vec2 p, float radius) const {
    for (std::size_t i = 0; i < walls_.size(); ++i)
      if (walls_[i].signedDistance(p) < radius) return static_cast<int>(i);
    return -1;
  }
  // The first wall in file order that the straight line from a to b crosses, not the nearest one,
  // or -1. It serves both patrol walks and lines of sight.
  int wallCrossed(Vec2 a, Vec2 b) const {
    for (std::size_t i = 0; i < walls_.size(); ++i)
      if (walls_[i].crossedBy(a, b)) return static_cast<int>(i);
    return -1;
  }
  static std::string wallName(int i) { return "wall " + std::to_string(i) + " (/walls/" + std::to_string(i) + ")"; }

  bool ghostStart() {
    const Vec2 start = level_.ghostStart;
    if (offFloor(start, "/ghost/start", "the ghost's start")) return false;
    if (int w = wallAt(start, LevelLayoutCheck::kGhostRadius); w >= 0) {
      report_.problem("/ghost/start", "the ghost starts inside " + wallName(w) + ": its body reaches " +
                                          number(LevelLayoutCheck::kGhostRadius) + " around " + point(start));
      return false;
    }
    // The distance is taken from the bed's edge, so a start beside the bed fails too if the
    // ghost's body would reach into it.
    if (bed_.signedDistance(start) < LevelLayoutCheck::kGhostRadius) {
      report_.problem("/ghost/start", "the ghost starts on the bed: the level would be won before it is played");
      return false;
    }
    return true;
  }

  // False when the ghost's marker is unusable (its way is then not looked for).
  bool markers() {
    bool ghostMarkerOk = true;
    const struct {
      const char* name;
      const Vec3& local;
    } markers[] = {{"body", level_.bed.body}, {"ghost", level_.bed.ghost}, {"reaper", level_.bed.reaper}};
    for (const auto& m : markers) {
      const Vec3 world = level_.bedMarker(m.local);
      const Vec2 p{world.x, world.z};
      const std::string what = std::string("the bed's ") + m.name + " marker at";
      if (offFloor(p, std::string("/bed/markers/") + m.name, what)) {
        // Only the ghost's marker decides the result. A body or reaper marker off the floor is
        // reported, but the way to the ghost's marker is still looked for.
        if (std::string(m.name) == "ghost") ghostMarkerOk = false;
        continue;
      }
      if (std::string(m.name) != "ghost") continue;
      // The ghost is put on its marker when it reaches the bed: its body must fit there.
      if (int w = wallAt(p, LevelLayoutCheck::kGhostRadius); w >= 0) {
        report_.problem("/bed/markers/ghost", "the bed's ghost marker at " + point(p) +
                                                  " is where the ghost's body overlaps " + wallName(w) +
                                                  "; the ghost is put there when it reaches the bed");
        ghostMarkerOk = false;
      }
    }
    return ghostMarkerOk;
  }

  void busters(bool startOk) {
    for (std::size_t i = 0; i < level_.busters.size(); ++i) {
      const BusterPlan& b = level_.busters[i];
      const std::string where = "/busters/" + std::to_string(i);
      bool placed = true;
      if (b.patrols) {
        // A walk is tested only between two neighbouring spots that are both well placed. It
        // starts false, so the first spot never reads spots[-1]; if spot 1 is inside a wall,
        // neither 0 to 1 nor 1 to 2 is judged.
        bool previousPlaced = false;
        for (std::size_t s = 0; s < b.spots.size(); ++s) {
          const std::string here = where + "/patrol/" + std::to_string(s);
          bool spotPlaced = !offFloor(b.spots[s], here, "the spot");
          if (spotPlaced) {
            if (int w = wallAt(b.spots[s], 0.0f); w >= 0) {
              report_.problem(here, "the spot " + point(b.spots[s]) + " is inside " + wallName(w));
              spotPlaced = false;
            } else if (previousPlaced) {
              if (int c = wallCrossed(b.spots[s - 1], b.spots[s]); c >= 0)
                report_.problem(here, "the walk from spot " + std::to_string(s - 1) + " to spot " + std::to_string(s) +
                                          " goes through " + wallName(c));
            }
          }
          // One bad spot keeps the whole patrol from the sight test. A walk through a wall does
          // not, as the spots themselves are still where they should be.
          placed = placed && spotPlaced;
          previousPlaced = spotPlaced;
        }
      } else if (offFloor(b.position, where + "/stand", "the buster's post")) {
        placed = false;
      } else if (int w = wallAt(b.position, 0.0f); w >= 0) {
        report_.problem(where + "/stand", "the buster stands inside " + wallName(w));
        placed = false;
      }
      if (startOk && placed) seesStart(b, where);
    }
  }

  // A buster that sees the ghost's start catches it before the player can move.
  void seesStart(const BusterPlan& b, const std::string& where) {
    Vec2 eye = b.position;
    Vec2 forward = forwardAt(b.facing);
    if (b.patrols) {
      if (b.spots.size() < 2) return;
      // A patrol is judged at its first spot, looking towards its second; the facing read above
      // counts only for a buster that stands.
      eye = b.spots[0];
      forward = glm::normalize(b.spots[1] - b.spots[0]);
    }
    // Vision finds the ghost's body (a capsule from 0.35 to 0.85 above the floor) within
    // its radius of the buster's feet.
    const float r = LevelLayoutCheck::kGhostRadius;
    // The lower end of the capsule's axis is r above the feet, so the flat distance is one side of
    // a right triangle with r as the other and radius + r as the longest. With a radius of 5 and r
    // = 0.35 that is the root of 28.6225 - 0.1225, about 5.34.
    const float reach = std::sqrt((b.vision.radius + r) * (b.vision.radius + r) - r * r);
    const Vec2 to = level_.ghostStart - eye;
    const float distance = glm::length(to);
    if (!(distance < reach)) return;
    // At distance 0 there is no direction to divide out, so the angle test is skipped and the
    // ghost counts as seen.
    if (distance > 0.0f) {
      const float cosine = glm::dot(forward, to / distance);
      // Rounding can push the cosine just past 1, where acos gives NaN; the test below would then
      // fail and a ghost straight ahead would go unreported. The vision angle is the full cone, so
      // 90 allows 45 to each side.
      const float angle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, cosine))) * engine::kRad2Deg;
      if (!(angle < b.vision.angle * 0.5f)) return;
    }
    if (wallCrossed(eye, level_.ghostStart) >= 0) return;
    report_.problem(where, "the buster sees the ghost where it starts (" + number(distance) + " away, within its vision of radius " +
                               number(b.vision.radius) + " and angle " + number(b.vision.angle) + ")");
  }

  void route() {
    for (std::size_t i = 0; i < route_.size(); ++i) {
      // Waits have no place to check, but they still count in i, so the pointer keeps the step's
      // index in the route.
      if (route_[i].isWait) continue;
      const std::string here = "/route/" + std::to_string(i);
      if (offFloor(route_[i].to, here, "the route's point")) continue;
      if (int w = wallAt(route_[i].to, LevelLayoutCheck::kGhostRadius); w >= 0)
        report_.problem(here, "the route's point " + point(route_[i].to) + " is where the ghost's body overlaps " + wallName(w));
    }
  }

  // Needs a start and a bed that passed their own checks. The flood from the start is made once
  // and answers both questions, the bed and then the marker.
  void ways(bool lookForMarker) {
    const LevelWalkGrid grid(level_, LevelLayoutCheck::kGhostRadius);
    const std::vector<std::uint8_t> reached = grid.reachableFrom(level_.ghostStart);
    const float r = LevelLayoutCheck::kGhostRadius;
    // Only cells within r of the bed can touch it: the bed's box and a cell more.
    Vec2 low;
    Vec2 high;
    bed_.bounds(r + grid.cellSize(), low, high);
    // The box only narrows the search; the distance to the bed's edge decides. Touching the bed is
    // enough, the ghost need not reach its middle.
    const bool toBed = grid.anyReachedWithin(reached, low, high, [&](Vec2 p) { return bed_.signedDistance(p) < r; });
    if (!toBed) {
      report_.problem("/bed", "no way leads from the ghost's start to the bed: the walls close it off (the ghost needs a gap of " +
                                  number(2.0f * r) + ")");
      // With the bed cut off, the marker is not judged, so one closed wall does not give two
      // problems.
      return;
    }
    if (!lookForMarker) return;
    const Vec3 marker = level_.bedMarker(level_.bed.ghost);
    if (!grid.reached(reached, {marker.x, marker.z}))
      report_.problem("/bed/markers/ghost",
                      "no way leads from the ghost's start to the bed's ghost marker at " + point({marker.x, marker.z}) + ": walls close it in");
  }

  // The level, route and reader are held by reference, so a Layout must not outlive the call that
  // made it.
  const LevelPlan& level_;
  const LevelRoute& route_;
  JsonFileReader& report_;
  Vec2 half_;
  Footprint bed_;
  std::vector<Footprint> walls_;
};

}  // namespace

void LevelLayoutCheck::check(const LevelPlan& level, const LevelRoute& route, JsonFileReader& report) {
  Layout(level, route, report).run();
}
