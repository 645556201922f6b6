/*
 * Turns what can be read from a buster frame by frame into a guess of its coming poses. observe()
 * samples position, yaw, turning flag and spot index, and works out from the change since the last
 * sample what cannot be read: the direction along the spots, the age of a turn and the wait still
 * to run. forecast() copies that state into locals and steps it forward with the level data read
 * in the constructor, so asking does not disturb what was observed. Call observe() once a frame
 * with that frame's length before asking for a forecast.
 */
#include "bot/BusterForecast.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Types.h"

using engine::Vec2;
using engine::Vec3;

namespace {
// Drops the height: from here on the y of a Vec2 holds the world's z.
Vec2 floorXZ(const Vec3& v) { return {v.x, v.z}; }
// x comes first in atan2, so yaw 0 looks along +z and direction (1, 0) gives 90.
float yawOf(Vec2 direction) { return std::atan2(direction.x, direction.y) * engine::kRad2Deg; }
// The same turn the short way round, in (-180, 180].
float shortest(float degrees) {
  // fmod keeps the sign and leaves less than a full circle, so one correction is enough: 350
  // becomes -10 and -190 becomes 170.
  float d = std::fmod(degrees, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}
// A turn this close to half a circle may go either way round.
constexpr float kEitherWay = 178.0f;
constexpr float kArrival = 0.1f;  // how near a patrolling buster comes to a spot
}  // namespace

BusterForecast::BusterForecast(GhostBuster& buster, const EnemyFieldofView* eyes, engine::Ease turnEase, bool fresh)
    : buster_(buster), ease_(turnEase), firstFramePending_(fresh) {
  for (const auto& spot : buster.spots)
    if (const engine::Transform* t = spot.get()) spots_.push_back(floorXZ(t->position()));
  // Two spots are the least a patrol can have: with one, the turning back in forecastPatrol would
  // reach index 0 - 1 = -1.
  patrols_ = buster.canMove && spots_.size() >= 2;
  speed_ = buster.speed;
  waitTime_ = buster.timeToRotate;
  turnBy_ = buster.rotationAmount;
  // Used as the length of a turn in seconds. Without the shared value it stays 0, and a turn then
  // finishes on its first step.
  if (const SharedFloat* f = buster.rotationSpeed.get()) turnDuration_ = f->get();
  if (const SharedFloat* f = buster.lookAtSoptSpeed.get()) lookDuration_ = f->get();
  if (eyes != nullptr) {
    viewRadius_ = eyes->viewRadius;
    viewAngle_ = eyes->viewAngle;
  }
}

bool BusterForecast::hasShot() const {
  const GhostBuster* b = buster_.get();
  return b != nullptr && b->hasShot();
}

void BusterForecast::observe(float dt) {
  const GhostBuster* b = buster_.get();
  if (b == nullptr) return;
  const Vec2 position = floorXZ(b->transform().position());
  const float yaw = yawOf(floorXZ(b->transform().forward()));
  const bool turning = b->turning();
  // The inner max keeps the upper bound at 0 when there are no spots; clamp needs a range that is
  // not reversed.
  const int spot = std::clamp(b->spotIndex(), 0, std::max(0, static_cast<int>(spots_.size()) - 1));
  // Where the present turn ends. Standing right on the spot gives no direction, so the current yaw
  // is returned and the turn comes out as zero.
  auto turnTarget = [&] {
    if (!patrols_) return b->targetYaw();
    const Vec2 toward = spots_[static_cast<std::size_t>(spot)] - position;
    return glm::dot(toward, toward) > 1e-10f ? yawOf(toward) : yaw;
  };

  if (!observed_) {
    observed_ = true;
    waitLeft_ = waitTime_;
    baseYaw_ = firstFramePending_ ? yaw : b->targetYaw();
    spot_ = spot;
    // The direction is a guess until the spot changes. With three spots, heading for the last
    // means it is going up (1) and heading for spot 0 means going down (-1); for the middle one,
    // up is assumed.
    order_ = spot + 1 >= static_cast<int>(spots_.size()) ? 1 : (spot == 0 ? -1 : 1);
    // When first seen in mid-turn its start is unknown, so the turn is taken as one frame old,
    // with the angle still left as its whole delta.
    if (turning) turn_ = Turn{true, dt, yaw, shortest(turnTarget() - yaw), false};
  } else {
    firstFramePending_ = false;
    if (patrols_ && spot != spot_) {
      order_ = spot > spot_ ? 1 : -1;
      spot_ = spot;
    }
    if (turning && !turn_.active) {
      // The turn began in the frame just passed, from the facing seen before it.
      const float from = seen_.yaw;
      turn_ = Turn{true, dt, from, shortest(turnTarget() - from), false};
      turn_.eitherWay = std::abs(turn_.delta) > kEitherWay;
    } else if (turning) {
      turn_.elapsed += dt;
    }
    // Near half a circle the sign of the shortest turn says little. The first movement above 0.01
    // degrees settles it: a delta of 179 with the yaw gone to -0.5 from its start becomes -179.
    if (turn_.active && turn_.eitherWay) {
      const float moved = shortest(yaw - turn_.from);
      if (std::abs(moved) > 0.01f) {
        turn_.delta = std::copysign(std::abs(turn_.delta), moved);
        turn_.eitherWay = false;
      }
    }
    if (!turning) {
      turn_.active = false;
      // The frame in which a turn is seen to have ended starts a full wait; other idle frames
      // count it down, possibly below zero.
      if (!patrols_) waitLeft_ = wasTurning_ ? waitTime_ : waitLeft_ - dt;
    }
    if (!patrols_) baseYaw_ = b->targetYaw();
  }
  turn_.active = turning;
  // Replaced last, because the steps above compare with the previous frame's values.
  wasTurning_ = turning;
  seen_ = BusterPose{position, yaw, yaw};
}

// Sets yaw from the turn's start instead of adding to it, so errors do not build up: from 90 by
// 90, halfway through with a linear ease, gives 135. The end lands exactly on from + delta, and
// testing it first keeps a zero duration out of the division.
void BusterForecast::advanceTurn(Turn& turn, float& yaw, float dt, float duration) const {
  turn.elapsed += dt;
  if (turn.elapsed >= duration) {
    yaw = turn.from + turn.delta;
    turn.active = false;
  } else {
    yaw = turn.from + turn.delta * engine::applyEase(ease_, turn.elapsed / duration);
  }
}

BusterPose BusterForecast::poseOf(float yaw, const Turn& turn) const {
  // Mirrors the yaw about the turn's start: from 0, a yaw of 30 gives -30 as the other facing.
  const float other = turn.active && turn.eitherWay ? turn.from - (yaw - turn.from) : yaw;
  return BusterPose{seen_.position, yaw, other};
}

std::vector<BusterPose> BusterForecast::forecast(float dt, int frames) const {
  // Keeps the promised length of frames + 1 here too, treating a negative count as 0. A buster
  // that has shot is held at its last seen pose.
  if (hasShot() || frames <= 0 || !observed_) return std::vector<BusterPose>(static_cast<std::size_t>(std::max(frames, 0) + 1), seen_);
  return patrols_ ? forecastPatrol(dt, frames) : forecastStanding(dt, frames);
}

std::vector<BusterPose> BusterForecast::forecastStanding(float dt, int frames) const {
  std::vector<BusterPose> out;
  out.reserve(static_cast<std::size_t>(frames) + 1);
  Turn turn = turn_;
  float yaw = seen_.yaw;
  float waitLeft = waitLeft_;
  float base = baseYaw_;
  out.push_back(poseOf(yaw, turn));
  for (int k = 1; k <= frames; ++k) {
    // The countdown runs in the frame's update; the turn advances after it, in the
    // animation phase of the same frame.
    if (!turn.active) {
      // The turn starts in the frame after the wait runs out: with 0.15 left and dt 0.1, frames 1
      // and 2 bring it to -0.05 and frame 3 turns.
      if (waitLeft > 0.0f) {
        waitLeft -= dt;
      } else {
        const float target = base + turnBy_;
        const float delta = shortest(target - yaw);
        turn = Turn{true, 0.0f, yaw, delta, std::abs(delta) > kEitherWay};
        base = target;
      }
    }
    if (turn.active) {
      advanceTurn(turn, yaw, dt, turnDuration_);
      if (!turn.active) waitLeft = waitTime_;
    }
    out.push_back(poseOf(yaw, turn));
  }
  return out;
}

std::vector<BusterPose> BusterForecast::forecastPatrol(float dt, int frames) const {
  std::vector<BusterPose> out;
  out.reserve(static_cast<std::size_t>(frames) + 1);
  Turn turn = turn_;
  float yaw = seen_.yaw;
  Vec2 position = seen_.position;
  int spot = spot_;
  int order = order_;
  const int count = static_cast<int>(spots_.size());
  out.push_back(poseOf(yaw, turn));
  for (int k = 1; k <= frames; ++k) {
    // Before its first frame the buster is taken to face its spot at once, without a timed turn.
    if (k == 1 && firstFramePending_) {
      const Vec2 toward = spots_[static_cast<std::size_t>(spot)] - position;
      if (glm::dot(toward, toward) > 1e-10f) yaw = yawOf(toward);
    }
    const Vec2 target = spots_[static_cast<std::size_t>(spot)];
    const Vec2 toSpot = target - position;
    const float distance = glm::length(toSpot);
    // The step is capped at the distance left, so a long frame cannot overshoot the spot; the test
    // avoids dividing by zero.
    if (distance > 0.0f) position += toSpot / distance * std::min(speed_ * dt, distance);
    if (glm::distance(position, target) < kArrival) {
      const int old = spot;
      spot += order;
      // Past either end the walk reverses: of three spots, going up from 2 gives 3, so the next is
      // 2 - 1 = 1 with order -1.
      if (spot < 0 || spot >= count) {
        spot = old - order;
        order = -order;
      }
      // A turn still running on arrival keeps its old target; only the walk changes course.
      if (!turn.active) {
        const Vec2 toward = spots_[static_cast<std::size_t>(spot)] - position;
        const float to = glm::dot(toward, toward) > 1e-10f ? yawOf(toward) : yaw;
        const float delta = shortest(to - yaw);
        turn = Turn{true, 0.0f, yaw, delta, std::abs(delta) > kEitherWay};
      }
    }
    if (turn.active) advanceTurn(turn, yaw, dt, lookDuration_);
    BusterPose p = poseOf(yaw, turn);
    p.position = position;
    out.push_back(p);
  }
  return out;
}
