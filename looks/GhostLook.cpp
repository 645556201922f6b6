#include "looks/GhostLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/BedManager.h"
#include "gameplay/FollowLastFramesLateUpdate.h"
#include "gameplay/GhostBuster.h"

using engine::PrimitiveType;
using engine::Vec3;

namespace {
constexpr int kHemBumps = 5;
constexpr int kTrailPuffs = 8;
constexpr float kTrailPuffSize = 0.22f;
}

void GhostLook::build(LookKit& kit) {
  if (body_) return;
  anim_ = getComponent<engine::Animator>();
  engine::Transform& root = transform();
  engine::Transform& body = LookKit::addPivot(root, "GhostLookBody", {0.0f, 0.3f, 0.0f});
  body_ = body;
  engine::Material& skin = kit.lit("ghost");
  engine::Material& eye = kit.lit("eye");
  LookKit::addPart(body, "GhostHead", kit.mesh(PrimitiveType::Sphere), skin, {0.0f, 0.6f, 0.0f}, Vec3(0.72f));
  LookKit::addPart(body, "GhostSheet", kit.mesh(PrimitiveType::Cone), skin, {0.0f, 0.28f, 0.0f}, {0.82f, 0.72f, 0.82f});
  for (int i = 0; i < kHemBumps; ++i) {
    const float a = static_cast<float>(i) / kHemBumps * 6.2831853f;
    hem_.push_back(LookKit::addPart(body, "GhostHem", kit.mesh(PrimitiveType::Sphere), skin,
                                    {0.33f * std::sin(a), -0.06f, 0.33f * std::cos(a)}, Vec3(0.2f)));
  }
  for (float side : {-1.0f, 1.0f}) {
    LookKit::addPart(body, "GhostEye", kit.mesh(PrimitiveType::Sphere), eye, {0.12f * side, 0.66f, 0.3f},
                     {0.1f, 0.15f, 0.07f});
    LookKit::addPart(body, "GhostEyeShine", kit.mesh(PrimitiveType::Sphere), kit.unlit("pillow"),
                     {0.12f * side - 0.02f, 0.7f, 0.335f}, Vec3(0.035f));
    LookKit::addPart(body, "GhostCheek", kit.mesh(PrimitiveType::Sphere), kit.lit("ghostCheek"),
                     {0.21f * side, 0.53f, 0.27f}, {0.09f, 0.05f, 0.04f});
  }
  LookKit::addPart(body, "GhostMouth", kit.mesh(PrimitiveType::Sphere), eye, {0.0f, 0.52f, 0.33f}, {0.07f, 0.05f, 0.03f});
  auto arm = [&](float side) -> engine::Transform& {
    engine::Transform& pivot = LookKit::addPivot(body, "GhostArm", {0.32f * side, 0.4f, 0.02f});
    LookKit::addPart(pivot, "GhostHand", kit.mesh(PrimitiveType::Sphere), skin, {0.03f * side, -0.12f, 0.0f},
                     {0.14f, 0.24f, 0.14f});
    return pivot;
  };
  armLeft_ = arm(-1.0f);
  armRight_ = arm(1.0f);
  shadow_ = kit.addShadow(root, "GhostShadow", 0.015f, Vec3(0.95f));
  // The wisp: a chain of shrinking puffs from just behind the hem, each one frame behind the
  // one before. They leave the ghost for the top of the scene (so they lag in the world, not
  // with the ghost) and go by themselves once the ghost is gone.
  engine::Transform* leader = &LookKit::addPivot(body, "GhostWispStart", {0.0f, 0.08f, -0.4f});
  for (int i = 0; i < kTrailPuffs; ++i) {
    const float size = kTrailPuffSize * (1.0f - static_cast<float>(i) / kTrailPuffs);
    engine::Transform& puff =
        LookKit::addPart(*leader, "GhostWisp", kit.mesh(PrimitiveType::Sphere), skin, Vec3(0.0f), Vec3(size));
    puff.object().addComponent<FollowLastFramesLateUpdate>().target = engine::Ref<engine::Transform>(*leader);
    // Hidden until it has a place of its own to show (below).
    puff.object().getComponent<engine::MeshRenderer>()->setEnabled(false);
    trail_.emplace_back(puff);
    leader = &puff;
  }

  // The level's busters and bed, for the reactions to a shot and to the reaper's death.
  engine::Transform& level = root.root();
  for (GhostBuster* b : level.object().getComponentsInChildren<GhostBuster>(true)) busters_.emplace_back(b);
  bed_ = level.object().getComponentInChildren<BedManager>(true);
}

bool GhostLook::underFire() const {
  for (const auto& b : busters_)
    if (const GhostBuster* buster = b.get(); buster != nullptr && buster->hasShot()) return true;
  return false;
}

float GhostLook::possession() const {
  const BedManager* bed = bed_.get();
  if (bed == nullptr || bed->reaper() == nullptr) return 0.0f;
  const auto* reaperAnim = bed->reaper()->getComponent<engine::Animator>();
  if (reaperAnim == nullptr || !reaperAnim->isInState("death")) return 0.0f;
  return std::clamp(reaperAnim->stateTime() / 1.4f, 0.0f, 1.0f);
}

void GhostLook::onLateFrame() {
  engine::Transform* body = body_.get();
  if (body == nullptr) return;
  showWisp();
  const engine::Animator* anim = anim_.get();
  std::string_view state = anim != nullptr ? std::string_view(anim->currentStateName()) : std::string_view();
  float t = anim != nullptr ? anim->normalisedTime() : 0.0f;
  float seconds = anim != nullptr ? anim->stateTime() : 0.0f;
  const float dt = world().time().deltaTime();
  // A ghost that glides is shown walking even if its animator missed the walk trigger
  // (an "idle" trigger left pending from the first frame undoes the first "walk").
  const engine::Vec3 at = transform().position();
  const bool gliding = posed_ && dt > 0.0f && glm::length(at - lastPosition_) > 0.3f * dt;
  lastPosition_ = at;
  if (gliding && state != "walk") {
    walkClock_ += dt;
    state = "walk";
    t = walkClock_ / 0.6f;
    seconds = walkClock_;
  } else {
    walkClock_ = 0.0f;
  }
  const GhostPose target = ghostPose(state, t, seconds);
  pose_ = posed_ ? blendPose(pose_, target, 1.0f - std::exp(-14.0f * dt)) : target;
  posed_ = true;

  GhostPose shown = pose_;
  const auto now = static_cast<float>(world().time().time());
  if (underFire()) {
    // Caught in the beam: a fast tremble, arms thrown up.
    shown.sway += 9.0f * std::sin(now * 47.0f);
    shown.lean -= 8.0f;
    shown.arms = 70.0f + 15.0f * std::sin(now * 31.0f);
    shown.squash *= 1.0f + 0.05f * std::sin(now * 39.0f);
  }
  body->setLocalPosition({0.0f, shown.hover, 0.0f});
  body->setLocalEulerAngles({shown.lean, 0.0f, shown.sway});
  body->setLocalScale({1.0f, shown.squash, 1.0f});
  if (auto* l = armLeft_.get()) l->setLocalEulerAngles({-shown.arms, 0.0f, -10.0f});
  if (auto* r = armRight_.get()) r->setLocalEulerAngles({-shown.arms, 0.0f, 10.0f});
  for (std::size_t i = 0; i < hem_.size(); ++i) {
    engine::Transform* bump = hem_[i].get();
    if (bump == nullptr) continue;
    Vec3 p = bump->localPosition();
    p.y = -0.06f + 0.05f * shown.hem * std::sin(now * 9.0f + static_cast<float>(i) * 1.9f);
    bump->setLocalPosition(p);
  }

  const float into = possession();
  if (into > 0.0f) {
    const BedManager* bed = bed_.get();
    if (const engine::Transform* marker = bed->bodyPos.get()) {
      const float k = into * into * (3.0f - 2.0f * into);
      body->setPosition(body->position() + (marker->position() - body->position()) * k);
      body->setLocalScale(Vec3(1.0f - 0.95f * k) * Vec3(1.0f, shown.squash, 1.0f));
      // The wisp goes into the body with it.
      for (std::size_t i = 0; i < trail_.size(); ++i)
        if (engine::Transform* puff = trail_[i].get())
          puff->setLocalScale(Vec3(kTrailPuffSize * (1.0f - static_cast<float>(i) / kTrailPuffs) * (1.0f - k)));
    }
  }
  if (auto* s = shadow_.get()) {
    // Higher up, smaller and fainter.
    const float size = std::clamp(1.15f - shown.hover * 0.7f, 0.6f, 1.1f) * (1.0f - 0.9f * into);
    s->setLocalScale({size, 1.0f, size});
  }
}

void GhostLook::showWisp() {
  // A follower stands at the world origin until it has recorded where its leader was, and
  // the puff behind it one frame longer: each is shown once its place is the wisp's.
  if (wispFrames_ > kTrailPuffs) return;
  ++wispFrames_;
  for (std::size_t i = 0; i < trail_.size(); ++i) {
    if (static_cast<int>(i) + 2 != wispFrames_) continue;
    if (engine::Transform* puff = trail_[i].get())
      if (auto* r = puff->object().getComponent<engine::MeshRenderer>()) r->setEnabled(true);
  }
}
