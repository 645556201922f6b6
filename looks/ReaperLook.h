#pragma once
// The reaper the bed brings in: a hooded robe floating above its shadow, glowing eyes in
// the dark of the hood, a scythe. Every frame the parts take the pose of its animator
// state: a menacing float when idle; on each hit it is knocked back, flashes white, a ring
// bursts on the floor and sparks fly; at its death it spins, sinks and shrinks away in a
// puff of sparks.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "looks/CharacterPoses.h"
#include "looks/LookKit.h"

class ReaperLook final : public engine::Component {
  ENGINE_COMPONENT(ReaperLook, engine::Component)

public:
  static constexpr int kHitSparks = 16;
  static constexpr int kDeathSparks = 48;

  void build(LookKit& kit);
  // Takes the kit's palette again: the sparks' colours and the robe a hit flashes from.
  void repaint(LookKit& kit);
  void onLateFrame() override;

  const ReaperPose& pose() const { return pose_; }
  engine::Transform* body() const { return body_.get(); }
  engine::ParticleSystem* sparks() const { return sparks_.get(); }
  static void describe(engine::TypeBuilder<ReaperLook>&) {}

private:
  engine::Ref<engine::Animator> anim_;
  engine::Ref<engine::Transform> body_;
  engine::Ref<engine::Transform> scythe_;
  engine::Ref<engine::Transform> shadow_;
  engine::Ref<engine::Transform> ring_;
  engine::Ref<engine::MeshRenderer> robe_;
  engine::Ref<engine::ParticleSystem> sparks_;
  engine::Color robeColor_;
  ReaperPose pose_;
  bool posed_ = false;
  int lastState_ = -1;
  float lastStateTime_ = 0.0f;
};
