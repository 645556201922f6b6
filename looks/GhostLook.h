#pragma once
// The ghost as the player sees it: a round head on a flared sheet with a rippling hem,
// big eyes, little arms, floating over a soft shadow, with a wisp of puffs trailing behind
// it as it glides (each puff takes the place the one before had a frame ago, so the wisp
// stretches with speed and gathers under the hem at rest). Every frame (after the game moved
// it) the parts take the pose of the ghost's animator state: a slow float when idle, a
// leaning glide when it walks; it trembles while a buster shoots at it, and once the
// reaper dies it drifts into the body on the bed and shrinks away.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "looks/CharacterPoses.h"
#include "looks/LookKit.h"

class BedManager;
class GhostBuster;

class GhostLook final : public engine::Component {
  ENGINE_COMPONENT(GhostLook, engine::Component)

public:
  // Adds the parts under the ghost's object (once).
  void build(LookKit& kit);
  void onLateFrame() override;

  const GhostPose& pose() const { return pose_; }
  engine::Transform* body() const { return body_.get(); }
  static void describe(engine::TypeBuilder<GhostLook>&) {}

private:
  bool underFire() const;
  void showWisp();
  // 0 .. 1: how far the ghost has gone into the body (0 before the reaper's death).
  float possession() const;

  engine::Ref<engine::Animator> anim_;
  engine::Ref<engine::Transform> body_;
  engine::Ref<engine::Transform> armLeft_;
  engine::Ref<engine::Transform> armRight_;
  std::vector<engine::Ref<engine::Transform>> hem_;
  engine::Ref<engine::Transform> shadow_;
  std::vector<engine::Ref<engine::Transform>> trail_;
  int wispFrames_ = 0;  // frames the wisp has followed
  std::vector<engine::Ref<GhostBuster>> busters_;
  engine::Ref<BedManager> bed_;
  GhostPose pose_;
  bool posed_ = false;
  engine::Vec3 lastPosition_{0.0f};
  float walkClock_ = 0.0f;
};
