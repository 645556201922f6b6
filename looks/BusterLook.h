#pragma once
// A ghost buster as the player sees it: an orange jumpsuit, a cap, a proton pack on the
// back and a blaster, walking on swinging legs over a soft shadow. Every frame the parts
// take the pose of the buster's animator state (idle look-around, walk, shoot, win), and
// from the shot until the catch a crackling beam runs from the blaster to the ghost; the
// game's shot particles (the buster's fx) are given a stream of sparks to play.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/render/LineRenderer.h"
#include "looks/CharacterPoses.h"
#include "looks/LookKit.h"

class GhostBuster;

class BusterLook final : public engine::Component {
  ENGINE_COMPONENT(BusterLook, engine::Component)

public:
  void build(LookKit& kit);
  // Takes the kit's palette again: the beam's and the sparks' colours.
  void repaint(LookKit& kit);
  void onLateFrame() override;

  const BusterPose& pose() const { return pose_; }
  engine::Transform* leftLeg() const { return legLeft_.get(); }
  engine::Transform* muzzle() const { return muzzle_.get(); }
  bool beamShown() const;
  static void describe(engine::TypeBuilder<BusterLook>&) {}

private:
  void dressShot(LookKit& kit);
  void updateBeam(bool firing);

  engine::Ref<engine::Animator> anim_;
  engine::Ref<GhostBuster> buster_;
  engine::Ref<engine::Transform> body_;
  engine::Ref<engine::Transform> head_;
  engine::Ref<engine::Transform> legLeft_;
  engine::Ref<engine::Transform> legRight_;
  engine::Ref<engine::Transform> armLeft_;
  engine::Ref<engine::Transform> armRight_;
  engine::Ref<engine::Transform> gun_;
  engine::Ref<engine::Transform> muzzle_;
  engine::Ref<engine::LineRenderer> beam_;
  BusterPose pose_;
  bool posed_ = false;
};
