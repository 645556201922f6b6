/*
 * Builds a buster from primitive parts on pivots, then poses those pivots every late frame. The
 * build keeps references to the joints, the muzzle and the beam; each frame the animator's state
 * and times give a target pose, the kept pose eases toward it, and the joints are set from the
 * result. The beam is redrawn last, from the muzzle to the buster's hit marker. Colours of the
 * beam and sparks are set in repaint alone, which the build calls and which can be called again
 * when the palette changes.
 */
#include "looks/BusterLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "gameplay/GhostBuster.h"
#include "looks/HitMarkerLook.h"
#include "looks/PropAttachment.h"

using engine::PrimitiveType;
using engine::Vec3;

namespace {
float lerp(float a, float b, float k) { return a + (b - a) * k; }
// Points are spaced by i / (kBeamPoints - 1), so there must be at least two; with nine, the fifth
// is exactly halfway.
constexpr int kBeamPoints = 9;
}  // namespace

void BusterLook::build(LookKit& kit) {
  // The body reference doubles as the mark that the look is built, and onLateFrame does nothing
  // until it is set.
  if (body_) return;
  // Both are looked up once on this object and either may be missing: without an animator the
  // buster stands in a still idle pose, without a GhostBuster there is no beam.
  anim_ = getComponent<engine::Animator>();
  buster_ = getComponent<GhostBuster>();
  engine::Transform& root = transform();
  engine::Mesh& ball = kit.mesh(PrimitiveType::Sphere);
  engine::Mesh& box = kit.mesh(PrimitiveType::Box);
  engine::Mesh& capsule = kit.mesh(PrimitiveType::Capsule);
  engine::Mesh& cylinder = kit.mesh(PrimitiveType::Cylinder);
  engine::Material& suit = kit.lit("busterSuit");
  engine::Material& skin = kit.lit("skin");
  engine::Material& dark = kit.lit("busterBoots");

  kit.addShadow(root, "BusterShadow", 0.014f, Vec3(1.05f));
  engine::Transform& body = LookKit::addPivot(root, "BusterLookBody", Vec3(0.0f));
  body_ = body;
  // The pivot is at the hip, so turning it swings the whole leg. The boot reaches 0.7 + 0.08 =
  // 0.78 below it, which puts the sole at height 0.
  auto leg = [&](float side) -> engine::Transform& {
    engine::Transform& hip = LookKit::addPivot(body, "BusterLeg", {0.14f * side, 0.78f, 0.0f});
    LookKit::addPart(hip, "BusterThigh", cylinder, suit, {0.0f, -0.34f, 0.0f}, {0.22f, 0.34f, 0.22f});
    LookKit::addPart(hip, "BusterBoot", box, dark, {0.0f, -0.7f, 0.05f}, {0.24f, 0.16f, 0.34f});
    return hip;
  };
  legLeft_ = leg(-1.0f);
  legRight_ = leg(1.0f);
  LookKit::addPart(body, "BusterTorso", capsule, suit, {0.0f, 1.14f, 0.0f}, {0.62f, 0.4f, 0.48f});
  LookKit::addPart(body, "BusterBelt", cylinder, dark, {0.0f, 0.86f, 0.0f}, {0.6f, 0.05f, 0.48f});
  LookKit::addPart(body, "BusterBadge", ball, kit.unlit("gunGlow"), {0.12f, 1.28f, 0.23f}, {0.1f, 0.1f, 0.04f});
  // The gear's joints on the body: the pack's on the back and the blaster's at the hip.
  LookKit::addPivot(body, "BusterBack", {0.0f, 1.18f, -0.32f});
  engine::Transform& gun = LookKit::addPivot(body, "BusterBlaster", {0.18f, 0.95f, 0.2f});
  // This is the joint on the body, not the prop of the same name built under the root further
  // down. Posing moves the joint and the blaster follows it.
  gun_ = gun;
  engine::Transform& head = LookKit::addPivot(body, "BusterHead", {0.0f, 1.56f, 0.0f});
  head_ = head;
  LookKit::addPart(head, "BusterFace", ball, skin, {0.0f, 0.16f, 0.0f}, Vec3(0.38f));
  LookKit::addPart(head, "BusterCap", ball, kit.lit("busterCap"), {0.0f, 0.25f, -0.01f}, {0.41f, 0.24f, 0.41f});
  LookKit::addPart(head, "BusterBrim", box, kit.lit("busterCap"), {0.0f, 0.25f, 0.2f}, {0.32f, 0.04f, 0.2f});
  for (float side : {-1.0f, 1.0f})
    LookKit::addPart(head, "BusterEye", ball, kit.lit("eye"), {0.075f * side, 0.17f, 0.17f}, Vec3(0.055f));
  auto arm = [&](float side) -> engine::Transform& {
    engine::Transform& shoulder = LookKit::addPivot(body, "BusterArm", {0.38f * side, 1.38f, 0.0f});
    LookKit::addPart(shoulder, "BusterSleeve", capsule, suit, {0.0f, -0.22f, 0.0f}, {0.16f, 0.2f, 0.16f});
    LookKit::addPart(shoulder, "BusterGlove", ball, dark, {0.0f, -0.46f, 0.0f}, Vec3(0.16f));
    return shoulder;
  };
  armLeft_ = arm(-1.0f);
  armRight_ = arm(1.0f);
  // The gear: props with their own joints, put on the body's joints of the same names so
  // that they follow the poses. The proton pack, with its glowing cell:
  engine::Transform& pack = LookKit::addPivot(root, "BusterBack", Vec3(0.0f));
  LookKit::addPart(pack, "BusterPack", box, kit.lit("busterPack"), Vec3(0.0f), {0.46f, 0.58f, 0.24f});
  LookKit::addPart(pack, "BusterPackCell", cylinder, kit.unlit("gunGlow"), {0.0f, -0.16f, -0.13f}, {0.16f, 0.03f, 0.16f},
                   {90.0f, 0.0f, 0.0f});
  LookKit::addPart(pack, "BusterAntenna", cylinder, dark, {0.14f, 0.44f, -0.04f}, {0.03f, 0.2f, 0.03f});
  attachProp(object(), body, pack);
  // The blaster:
  engine::Transform& blaster = LookKit::addPivot(root, "BusterBlaster", Vec3(0.0f));
  LookKit::addPart(blaster, "BusterBarrel", cylinder, kit.lit("gun"), {0.0f, 0.0f, 0.12f}, {0.1f, 0.22f, 0.1f},
                   {90.0f, 0.0f, 0.0f});
  LookKit::addPart(blaster, "BusterGrip", box, kit.lit("gun"), {0.0f, -0.08f, 0.0f}, {0.07f, 0.16f, 0.08f});
  // The barrel ends at 0.12 + 0.22 = 0.34, so the glow sits just past its tip. The beam starts
  // from this part.
  muzzle_ = LookKit::addPart(blaster, "BusterMuzzle", ball, kit.unlit("gunGlow"), {0.0f, 0.0f, 0.36f}, Vec3(0.09f));
  attachProp(object(), body, blaster);

  dressShot(kit);
}

void BusterLook::dressShot(LookKit& kit) {
  GhostBuster* b = buster_.get();
  if (b == nullptr) return;
  // The beam: from the blaster to the ghost, shown while the shot lasts.
  engine::SceneObject& beam = transform().world().createObject("BusterBeam", &transform());
  auto& line = beam.addComponent<engine::LineRenderer>();
  line.setSharedMaterial(&kit.transparent("beam"));
  line.setStartWidth(0.07f);
  line.setEndWidth(0.16f);
  // updateBeam hands over the same number of points, so both go by kBeamPoints.
  line.setPositionCount(kBeamPoints);
  line.setEnabled(false);
  beam_ = line;
  // The game's shot particles: sparks streaming from the blaster toward the ghost.
  if (engine::ParticleSystem* fx = b->fx.get()) {
    fx->main.duration = 1.0f;
    fx->main.looping = true;
    fx->main.startLifetime = engine::ParticleRange::between(0.25f, 0.6f);
    fx->main.startSpeed = engine::ParticleRange::between(3.5f, 6.5f);
    fx->main.startSize = engine::ParticleRange::between(0.08f, 0.2f);
    fx->main.maxParticles = 120;
    // At 70 sparks a second living 0.6 seconds at most, about 42 are alive at once, well under the
    // cap of 120.
    fx->emission.rateOverTime = 70.0f;
    fx->shape.shape = engine::ParticleShape::Cone;
    fx->shape.angle = 9.0f;
    fx->shape.radius = 0.06f;
    engine::SceneObject& holder = fx->object();
    // A renderer that is already there keeps its own material.
    if (holder.getComponent<engine::ParticleSystemRenderer>() == nullptr)
      holder.addComponent<engine::ParticleSystemRenderer>().setSharedMaterial(&kit.particle());
  }
  // The check keeps a marker that already has its look from being dressed twice.
  if (engine::SceneObject* marker = b->hitCircle.get())
    if (marker->getComponent<HitMarkerLook>() == nullptr) marker->addComponent<HitMarkerLook>().build(kit);
  // Colours come last, once the beam they apply to exists.
  repaint(kit);
}

void BusterLook::repaint(LookKit& kit) {
  if (engine::LineRenderer* line = beam_.get()) line->setColor(kit.palette().get("beam"));
  const GhostBuster* b = buster_.get();
  if (engine::ParticleSystem* fx = b != nullptr ? b->fx.get() : nullptr) {
    const engine::Color spark = kit.palette().get("spark");
    const engine::Color glow = kit.palette().get("gunGlow");
    // Two of the three spark colours follow the palette; the pale yellow is fixed.
    fx->main.startColor = engine::ParticleStartColor::among({spark, glow, {1.0f, 0.95f, 0.5f, 1.0f}});
  }
}

bool BusterLook::beamShown() const {
  const engine::LineRenderer* line = beam_.get();
  return line != nullptr && line->enabled();
}

void BusterLook::updateBeam(bool firing) {
  engine::LineRenderer* line = beam_.get();
  if (line == nullptr) return;
  const GhostBuster* b = buster_.get();
  const engine::SceneObject* marker = b != nullptr ? b->hitCircle.get() : nullptr;
  const engine::Transform* tip = muzzle_.get();
  // The beam needs a marker to end on and a muzzle to start from; if either is gone it is hidden
  // even during a shot.
  const bool show = firing && marker != nullptr && tip != nullptr;
  if (line->enabled() != show) line->setEnabled(show);
  if (!show) return;
  const Vec3 from = tip->position();
  const Vec3 to = marker->transform().position() + Vec3(0.0f, 0.1f, 0.0f);
  const Vec3 along = to - from;
  // A level direction across the beam, for the sideways crackle. When the beam is vertical or has
  // no length the cross product is close to zero and cannot be normalised, so the x axis stands
  // in.
  Vec3 side = glm::cross(along, Vec3{0.0f, 1.0f, 0.0f});
  side = glm::length(side) > 1e-4f ? glm::normalize(side) : Vec3{1.0f, 0.0f, 0.0f};
  const auto now = static_cast<float>(world().time().time());
  std::vector<Vec3> points(kBeamPoints);
  for (int i = 0; i < kBeamPoints; ++i) {
    const float t = static_cast<float>(i) / (kBeamPoints - 1);
    // A crackle that never leaves the ends: largest in the middle, changing fast.
    const float envelope = std::sin(t * 3.1415927f);
    // The point's index shifts the phase, so neighbours move differently. The sum stays within
    // 1.5, which is at most 0.135 sideways at the middle; the lift adds up to 0.045 up or down.
    const float jitter = std::sin(now * 53.0f + static_cast<float>(i) * 2.3f) + 0.5f * std::sin(now * 31.0f + static_cast<float>(i) * 4.1f);
    const float lift = 0.5f * std::sin(now * 41.0f + static_cast<float>(i) * 3.7f);
    points[static_cast<std::size_t>(i)] = from + along * t + (side * jitter + Vec3{0.0f, lift, 0.0f}) * (0.09f * envelope);
  }
  line->setPositions(std::move(points));
}

void BusterLook::onLateFrame() {
  engine::Transform* body = body_.get();
  if (body == nullptr) return;
  const engine::Animator* anim = anim_.get();
  // With no animator the empty name falls through to the idle pose, whose waves are all zero at
  // time zero.
  const std::string_view state = anim != nullptr ? std::string_view(anim->currentStateName()) : std::string_view();
  const BusterPose target = busterPose(state, anim != nullptr ? anim->normalisedTime() : 0.0f,
                                       anim != nullptr ? anim->stateTime() : 0.0f);
  const float dt = world().time().deltaTime();
  // The share taken depends on the frame time, so the easing runs alike at any frame rate: about
  // 0.23 at 60 frames a second and 0.41 at 30, which equals two of the shorter steps. The first
  // frame takes the target whole, as there is no earlier pose to ease from.
  pose_ = posed_ ? blendPose(pose_, target, 1.0f - std::exp(-16.0f * dt)) : target;
  posed_ = true;
  const BusterPose& p = pose_;

  body->setLocalPosition({0.0f, p.bob, 0.0f});
  body->setLocalEulerAngles({p.lean, 0.0f, 0.0f});
  if (auto* h = head_.get()) h->setLocalEulerAngles({0.0f, p.headYaw, 0.0f});
  if (auto* l = legLeft_.get()) l->setLocalEulerAngles({-p.legs, 0.0f, 0.0f});
  if (auto* r = legRight_.get()) r->setLocalEulerAngles({p.legs, 0.0f, 0.0f});
  // `side` is -1 for the left arm and 1 for the right, so one swing value moves the arms in
  // opposite directions and mirrors their roll.
  auto poseArm = [&](engine::Transform* arm, float side) {
    if (arm == nullptr) return;
    // Positive pitch forward: the swing, then the aim, then the cheer take over.
    float forward = lerp(side * p.arms, side > 0.0f ? 80.0f : 62.0f, p.aim);
    // Fully aimed, the right arm is raised 80 degrees and the left 62, both rolled 8 inward; in a
    // full cheer they reach about 165 and spread 28 outward. Cheer is mixed in last, so at 1 it
    // overrides the raise of the aim.
    forward = lerp(forward, 165.0f + side * p.arms, p.cheer);
    arm->setLocalEulerAngles({-forward, 0.0f, side * (6.0f + 22.0f * p.cheer) - side * 14.0f * p.aim});
  };
  poseArm(armLeft_.get(), -1.0f);
  poseArm(armRight_.get(), 1.0f);
  if (auto* g = gun_.get()) {
    // From the hip, pointing down, up to the shoulder, levelled at the target.
    g->setLocalPosition({lerp(0.26f, 0.2f, p.aim), lerp(0.95f, 1.3f, p.aim), lerp(0.16f, 0.42f, p.aim) - p.recoil});
    // Full recoil of 0.05 pulls the aimed gun back by that much and tips it by 3 degrees; at rest
    // it hangs at 35. This overrides the position given to the joint in build.
    g->setLocalEulerAngles({lerp(35.0f, -p.recoil * 60.0f, p.aim), 0.0f, 0.0f});
  }
  // The beam goes by the state itself, not the eased pose, so it starts and stops at once while
  // the arms are still moving. It follows the posing because it reads the muzzle's position.
  updateBeam(state == "shoot");
}
