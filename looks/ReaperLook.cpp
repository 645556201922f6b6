/*
 * Builds the reaper from simple meshes and moves it in code to match the animator's current state.
 * build() makes the parts once and keeps references to those that move or change colour; until
 * then onLateFrame() does nothing. Each late frame it reads the state, emits sparks when one is
 * entered, eases the stored pose toward the one reaperPose() gives and applies it to the parts.
 * repaint() refreshes the colours kept here rather than in the kit's materials.
 */
#include "looks/ReaperLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "looks/EffectTargets.h"
#include "looks/PropAttachment.h"

using engine::PrimitiveType;
using engine::Vec3;

void ReaperLook::build(LookKit& kit) {
  // body_ doubles as the sign that the look exists, so a second call adds nothing.
  if (body_) return;
  anim_ = getComponent<engine::Animator>();
  engine::Transform& root = transform();
  engine::Mesh& ball = kit.mesh(PrimitiveType::Sphere);
  engine::Mesh& cylinder = kit.mesh(PrimitiveType::Cylinder);
  engine::Material& robe = kit.lit("reaperRobe");
  // The resting colour from which onLateFrame() mixes the hit flash.
  robeColor_ = robe.color();

  // Hung from the root and not from the body, so it stays at its height while the body hovers,
  // leans and spins.
  shadow_ = kit.addShadow(root, "ReaperShadow", 0.016f, Vec3(1.2f));
  engine::Transform& body = LookKit::addPivot(root, "ReaperLookBody", {0.0f, 0.35f, 0.0f});
  body_ = body;
  // The robe's own material, so that a hit flashes this reaper only.
  engine::Transform& gown = LookKit::addPart(body, "ReaperRobe", kit.mesh(PrimitiveType::Cone), robe, {0.0f, 0.62f, 0.0f},
                                             {0.95f, 1.45f, 0.95f});
  robe_ = gown.object().getComponent<engine::MeshRenderer>();
  LookKit::addPart(body, "ReaperHood", ball, robe, {0.0f, 1.32f, -0.02f}, {0.56f, 0.6f, 0.56f});
  LookKit::addPart(body, "ReaperFace", ball, kit.lit("reaperHood"), {0.0f, 1.3f, 0.15f}, {0.36f, 0.4f, 0.28f});
  // `side` mirrors the x positions and the sleeves' roll, giving a left and a right part from one
  // set of numbers.
  for (float side : {-1.0f, 1.0f}) {
    LookKit::addPart(body, "ReaperEye", ball, kit.unlit("reaperEyes"), {0.075f * side, 1.33f, 0.29f},
                     {0.08f, 0.055f, 0.04f});
    LookKit::addPart(body, "ReaperSleeve", kit.mesh(PrimitiveType::Capsule), robe, {0.3f * side, 0.95f, 0.14f},
                     {0.17f, 0.22f, 0.17f}, {-55.0f, 0.0f, -18.0f * side});
    LookKit::addPart(body, "ReaperHand", ball, kit.lit("scytheBlade"), {0.34f * side, 0.86f, 0.34f}, Vec3(0.1f));
  }
  // The scythe: a prop with its own joint, put on the body's joint of that name in the
  // right hand so that it follows the swings.
  scythe_ = LookKit::addPivot(body, "ReaperScythe", {0.36f, 0.86f, 0.34f});
  // The same name on purpose: the joint above, under the body, is the one the prop is matched to.
  // This one sits under the root, outside the skeleton passed to attachProp. scythe_ keeps the
  // body's joint, which is what onLateFrame() turns.
  engine::Transform& scythe = LookKit::addPivot(root, "ReaperScythe", Vec3(0.0f));
  LookKit::addPart(scythe, "ScytheStaff", cylinder, kit.lit("scytheStaff"), {0.0f, 0.25f, 0.0f}, {0.06f, 0.85f, 0.06f});
  LookKit::addPart(scythe, "ScytheBlade", kit.mesh(PrimitiveType::Box), kit.lit("scytheBlade"), {-0.28f, 1.02f, 0.0f},
                   {0.62f, 0.1f, 0.04f}, {0.0f, 0.0f, -18.0f});
  LookKit::addPart(scythe, "ScytheTip", kit.mesh(PrimitiveType::Cone), kit.lit("scytheBlade"), {-0.62f, 0.9f, 0.0f},
                   {0.08f, 0.2f, 0.04f}, {0.0f, 0.0f, 150.0f});
  attachProp(object(), body, scythe);

  ring_ = LookKit::addPart(root, "ReaperHitRing", kit.flatRing(0.18f), kit.transparent("spark"), {0.0f, 0.03f, 0.0f},
                           Vec3(0.5f));
  // The ring fades on its own copy of the material.
  if (auto* r = ring_->object().getComponent<engine::MeshRenderer>()) {
    // Called for its effect: it gives the ring its own material, so fading does not touch the
    // shared "spark" one.
    r->material();
    r->setEnabled(false);
  }

  engine::SceneObject& sparks = root.world().createObject("ReaperSparks", &root);
  sparks.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
  auto& ps = sparks.addComponent<engine::ParticleSystem>();
  // With no play on awake and a rate of zero below, sparks come from the emit() calls in
  // onLateFrame().
  ps.main.playOnAwake = false;
  ps.main.looping = false;
  ps.main.duration = 1.0f;
  ps.main.startLifetime = engine::ParticleRange::between(0.3f, 0.7f);
  ps.main.startSpeed = engine::ParticleRange::between(1.5f, 4.0f);
  ps.main.startSize = engine::ParticleRange::between(0.08f, 0.22f);
  ps.main.gravityModifier = 0.25f;
  ps.main.simulationSpace = engine::ParticleSpace::World;
  ps.emission.rateOverTime = 0.0f;
  ps.shape.shape = engine::ParticleShape::Sphere;
  ps.shape.radius = 0.25f;
  sparks.addComponent<engine::ParticleSystemRenderer>().setSharedMaterial(&kit.particle());
  sparks_ = ps;
  // Has to follow the line that sets sparks_, since repaint() sets the start colours through it.
  repaint(kit);
  effect_targets::handToAnimator(object());
}

// The kit must already hold the new palette. Shared materials are recoloured by
// LookKit::repaint(); this covers the flash's base colour and the sparks, whose third colour is
// fixed.
void ReaperLook::repaint(LookKit& kit) {
  robeColor_ = kit.palette().get("reaperRobe");
  if (engine::ParticleSystem* ps = sparks_.get())
    ps->main.startColor = engine::ParticleStartColor::among(
        {kit.palette().get("spark"), kit.palette().get("reaperEyes"), {0.7f, 0.5f, 1.0f, 1.0f}});
}

void ReaperLook::onLateFrame() {
  engine::Transform* body = body_.get();
  if (body == nullptr) return;
  const engine::Animator* anim = anim_.get();
  const std::string_view state = anim != nullptr ? std::string_view(anim->currentStateName()) : std::string_view();
  const float t = anim != nullptr ? anim->normalisedTime() : 0.0f;
  const float seconds = anim != nullptr ? anim->stateTime() : 0.0f;

  // A new state, or the same one-shot state entered again (a second hit): react once.
  const int index = anim != nullptr ? anim->currentStateIndex() : -1;
  // A state time that runs backwards shows re-entry: a hit at 0.4 seconds that next reads 0.02 has
  // started again, though its index is the same.
  const bool entered = index != lastState_ || seconds < lastStateTime_;
  lastState_ = index;
  lastStateTime_ = seconds;
  if (entered) {
    if (engine::ParticleSystem* ps = sparks_.get()) {
      if (state == "hit") ps->emit(kHitSparks);
      if (state == "death") ps->emit(kDeathSparks);
    }
  }

  const ReaperPose target = reaperPose(state, t, seconds);
  // The blend weight below depends on the frame time, so the easing keeps its pace at different
  // frame rates. At 60 frames a second, 1 - exp(-30 / 60) is about 0.39.
  const float dt = world().time().deltaTime();
  // Hits are short: follow them closely, so the knock and the flash show in full.
  pose_ = posed_ ? blendPose(pose_, target, 1.0f - std::exp(-30.0f * dt)) : target;
  // The first frame took the target whole, as there was no earlier pose to ease from.
  posed_ = true;
  const ReaperPose& p = pose_;
  body->setLocalPosition({0.0f, p.hover, 0.0f});
  body->setLocalEulerAngles({-p.lean, p.spin, p.sway});
  body->setLocalScale(Vec3(std::max(p.scale, 0.0f)));
  if (auto* s = scythe_.get()) s->setLocalEulerAngles({p.scythe, 0.0f, 0.0f});
  if (engine::MeshRenderer* r = robe_.get()) {
    // Mixes the robe toward a near white of {1, 0.9, 1}. Half a flash on {0.2, 0.13, 0.3} gives
    // {0.6, 0.515, 0.65}.
    const float f = std::clamp(p.flash, 0.0f, 1.0f);
    const engine::Color c{robeColor_.r + (1.0f - robeColor_.r) * f, robeColor_.g + (0.9f - robeColor_.g) * f,
                          robeColor_.b + (1.0f - robeColor_.b) * f, 1.0f};
    // material() gives the renderer its own copy, so a reaper that has not flashed keeps sharing
    // the kit's. Once a copy exists it is written every frame, even at zero flash, so the robe
    // returns fully to its resting colour.
    if (f > 0.001f || r->hasOwnMaterial()) r->material()->setColor(c);
  }
  // Shrinks with the body but never exceeds its built size of 1.2, even when the pose scales past
  // 1.
  if (auto* s = shadow_.get()) s->setLocalScale(Vec3(1.2f * std::clamp(p.scale, 0.0f, 1.0f)));
  if (engine::Transform* ring = ring_.get()) {
    auto* r = ring->object().getComponent<engine::MeshRenderer>();
    // Hidden once the hit has played through, even if the animator stays in that state.
    const bool show = state == "hit" && t < 1.0f;
    if (r != nullptr && r->enabled() != show) r->setEnabled(show);
    if (show && r != nullptr) {
      // Grows from 0.5 to 1.8 while the alpha below falls from 0.85 to 0: halfway, the scale is
      // 1.15 and the alpha 0.425.
      ring->setLocalScale(Vec3(0.5f + 1.3f * t));
      engine::Color c = r->material()->color();
      c.a = 0.85f * (1.0f - t);
      r->material()->setColor(c);
    }
  }
}
