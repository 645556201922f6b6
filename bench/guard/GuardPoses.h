#pragma once
// Where everything in the guard scene is in a given frame, in double precision: the engine
// scene and the engine-free count both take their poses from here.
#include <cmath>

#include "bench/guard/GuardLayout.h"

namespace guard_scene {

struct GuardPose {
  Point eye;
  Point forward;      // unit, horizontal
  long heading = 0;   // changes whenever the forward direction does
};

// A guard's walk or turns, worked out once, so that a frame's pose is a few operations. It
// keeps only what a pose reads, by value and in the order a pose reads it, so that a frame
// touches few cache lines of it.
class GuardPath {
public:
  GuardPath(const GuardPlan& g, const GuardLayout& layout)
      : patrol_(g.patrol),
        period_(std::llround(g.turnPeriod * layout.tickHz)),
        speed_(g.speed),
        secondsPerFrame_(1.0 / layout.tickHz),
        start_(g.patrol ? g.spots[0] : g.start),
        yawDegrees_(g.yawDegrees),
        stepDegrees_(g.stepDegrees) {
    if (!g.patrol) return;
    const Point* ends[4][2] = {{&g.spots[0], &g.spots[1]}, {&g.spots[1], &g.spots[2]}, {&g.spots[2], &g.spots[1]},
                               {&g.spots[1], &g.spots[0]}};
    for (int i = 0; i < 4; ++i) {
      Leg& leg = legs_[i];
      leg.from = *ends[i][0];
      const double dx = ends[i][1]->x - leg.from.x;
      const double dz = ends[i][1]->z - leg.from.z;
      const double length = std::sqrt(dx * dx + dz * dz);
      lengths_[i] = length;
      leg.directionX = length > 0.0 ? dx / length : 0.0;
      leg.directionZ = length > 0.0 ? dz / length : 1.0;
      cycle_ += length;
    }
    if (cycle_ > 0.0) perCycle_ = 1.0 / cycle_;
  }

  // The guard as it stands in frame f (game time (f + 1) / tick).
  GuardPose at(long frame) const {
    if (!patrol_) {
      // The frames of the current number of turns are known: a division only when it ends.
      const long next = frame + 1;
      if (next >= turnFrom_ && next < turnTo_) return {start_, facing_, turns_};
      const long turns = period_ > 0 ? next / period_ : 0;
      if (turns != turns_) {
        turns_ = turns;
        const double a = (yawDegrees_ + stepDegrees_ * static_cast<double>(turns)) * (M_PI / 180.0);
        facing_ = {-std::sin(a), 0.0, -std::cos(a)};
      }
      if (period_ > 0 && next >= 0) {
        turnFrom_ = turns * period_;
        turnTo_ = turnFrom_ + period_;
      }
      return {start_, facing_, turns};
    }
    if (!(cycle_ > 0.0)) return {start_, {0.0, 0.0, 1.0}, 0};
    const double walked = speed_ * static_cast<double>(frame + 1) * secondsPerFrame_;
    double along = walked - cycle_ * std::floor(walked * perCycle_);
    if (along < 0.0) along += cycle_;
    if (along >= cycle_) along -= cycle_;
    // The leg is the first whose length is more than what is left of the walk once the
    // legs before it are taken off; exactly at a spot, the next leg has begun (a leg of
    // length 0 is passed, since what is left is never negative). Worked out without a
    // branch per leg: which leg a guard is on differs from guard to guard, which the
    // processor cannot guess.
    double left[4];
    left[0] = along;
    left[1] = left[0] - lengths_[0];
    left[2] = left[1] - lengths_[1];
    left[3] = left[2] - lengths_[2];
    const bool past0 = left[0] >= lengths_[0];
    const bool past1 = past0 & (left[1] >= lengths_[1]);
    const bool past2 = past1 & (left[2] >= lengths_[2]);
    const bool past3 = past2 & (left[3] >= lengths_[3]);
    const int i = static_cast<int>(past0) + static_cast<int>(past1) + static_cast<int>(past2) + static_cast<int>(past3);
    if (i < 4) {
      const Leg& leg = legs_[i];
      along = left[i];
      return {{leg.from.x + leg.directionX * along, leg.from.y, leg.from.z + leg.directionZ * along}, leg.direction(), i};
    }
    // Rounding left the walk a hair short of the cycle's end: it is at s0, starting again.
    for (int j = 0; j < 4; ++j)
      if (lengths_[j] > 0.0) return {start_, legs_[j].direction(), j};
    return {start_, {0.0, 0.0, 1.0}, 0};
  }

private:
  struct Leg {
    Point from;
    double directionX = 0.0;  // the direction is horizontal
    double directionZ = 1.0;
    Point direction() const { return {directionX, 0.0, directionZ}; }
  };
  bool patrol_;
  long period_;
  // A standing guard's facing for its current number of turns, and the frames (f + 1) that
  // have that number: [turnFrom_, turnTo_).
  mutable long turns_ = -1;
  mutable long turnFrom_ = 0;
  mutable long turnTo_ = 0;
  double speed_;
  double secondsPerFrame_;
  double cycle_ = 0.0;
  double perCycle_ = 0.0;
  double lengths_[4] = {};  // read for every pose: apart from the rest of each leg
  Leg legs_[4];
  Point start_;  // a patrol's s0
  mutable Point facing_;
  double yawDegrees_;
  double stepDegrees_;
};

// The player's centre at game time t.
inline Point playerAt(double t, const GuardLayout& layout) {
  const double a = layout.playerAngularSpeed * t;
  return {layout.playerPathRadius * std::cos(a), layout.eyeHeight, layout.playerPathRadius * std::sin(a)};
}

// Whether guard i checks in frame f.
inline bool checksIn(std::size_t guard, long frame, const GuardLayout& layout) {
  const auto period = static_cast<std::size_t>(layout.checkPeriodFrames);
  return static_cast<std::size_t>(frame) % period == guard % period;
}

}  // namespace guard_scene
