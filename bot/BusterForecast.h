#pragma once
// Follows one buster from frame to frame and foresees where it will stand and look. The
// forecast replays the buster's own rules (a patrol walks its spots A, B, C, B, A and turns
// toward the next spot on arrival; a standing buster counts down, then turns by its
// amount) from the level data and from what is seen of it: its position, its facing,
// whether it is turning, the spot it walks to and the yaw it turns to. What cannot be
// seen (how long a standing buster has still to wait) is worked out from when it was
// last seen to end a turn, or from when it was first seen.
#include <vector>

#include "bot/BusterPose.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "gameplay/EnemyFieldofView.h"
#include "gameplay/GhostBuster.h"

class BusterForecast {
public:
  // `fresh`: the level has just been made and the buster has not had its first frame.
  BusterForecast(GhostBuster& buster, const EnemyFieldofView* eyes, engine::Ease turnEase, bool fresh);

  // Reads the buster now; `dt` is the frame that has just passed.
  void observe(float dt);
  // The poses after 0, 1, ... frames of `dt` from now (the first is the pose now).
  std::vector<BusterPose> forecast(float dt, int frames) const;

  BusterPose now() const { return seen_; }
  bool patrols() const { return patrols_; }
  bool hasShot() const;
  bool alive() const { return static_cast<bool>(buster_); }
  float viewRadius() const { return viewRadius_; }
  float viewAngle() const { return viewAngle_; }

private:
  struct Turn {
    bool active = false;
    float elapsed = 0.0f;  // seconds of the turn done
    float from = 0.0f;
    float delta = 0.0f;    // signed degrees
    bool eitherWay = false;
  };
  BusterPose poseOf(float yaw, const Turn& turn) const;
  void advanceTurn(Turn& turn, float& yaw, float dt, float duration) const;
  std::vector<BusterPose> forecastStanding(float dt, int frames) const;
  std::vector<BusterPose> forecastPatrol(float dt, int frames) const;

  engine::Ref<GhostBuster> buster_;
  engine::Ease ease_;
  // Level data.
  bool patrols_ = false;
  std::vector<engine::Vec2> spots_;
  float speed_ = 0.0f;
  float waitTime_ = 0.0f;
  float turnBy_ = 0.0f;
  float turnDuration_ = 0.0f;
  float lookDuration_ = 0.0f;
  float viewRadius_ = 0.0f;
  float viewAngle_ = 0.0f;
  // What has been seen.
  bool firstFramePending_ = false;
  bool observed_ = false;
  BusterPose seen_;
  bool wasTurning_ = false;
  int spot_ = 1;
  int order_ = 1;
  float baseYaw_ = 0.0f;  // the yaw the next standing turn adds to
  float waitLeft_ = 0.0f;
  Turn turn_;
};
