/*
 * Builds the bed out of primitive parts placed under the bed's own transform, sized from the level
 * builder's bed width and length. The sleeper's place comes from the marker held by the BedManager
 * on the same object, so that component has to be there, with its marker set, before the build.
 * Finally the finished parts are handed to the bed's shader animator.
 */
#include "looks/BedLook.h"

#include "gameplay/AutoRotator.h"
#include "gameplay/BedManager.h"
#include "level/LevelBuilder.h"
#include "looks/EffectTargets.h"

using engine::PrimitiveType;
using engine::Vec3;

void BedLook::build(LookKit& kit) {
  // A second call would add every part again on top of the first set.
  if (built_) return;
  built_ = true;
  engine::Transform& bed = transform();
  const float w = LevelBuilder::kBedWidth;
  const float l = LevelBuilder::kBedLength;
  engine::Mesh& box = kit.mesh(PrimitiveType::Box);
  engine::Mesh& ball = kit.mesh(PrimitiveType::Sphere);
  engine::Material& wood = kit.lit("bedFrame");
  LookKit::addPart(bed, "BedShadow", kit.flatQuad(), kit.shadow(), {0.0f, 0.012f, 0.0f}, {w * 1.35f, 1.0f, l * 1.2f});
  LookKit::addPart(bed, "BedFrame", box, wood, {0.0f, 0.2f, 0.0f}, {w, 0.3f, l});
  LookKit::addPart(bed, "BedHeadboard", box, wood, {0.0f, 0.6f, l * 0.5f - 0.06f}, {w + 0.1f, 1.0f, 0.14f});
  // The cylinder is two units long, so half the headboard's width spans it, and the quarter turn
  // about z lays it across. Its centre is at 1.1, the board's top edge: 0.6 plus half of 1.0.
  LookKit::addPart(bed, "BedHeadboardTop", kit.mesh(PrimitiveType::Cylinder), wood, {0.0f, 1.1f, l * 0.5f - 0.06f},
                   {0.2f, (w + 0.1f) * 0.5f, 0.2f}, {0.0f, 0.0f, 90.0f});
  LookKit::addPart(bed, "BedFootboard", box, wood, {0.0f, 0.38f, -l * 0.5f + 0.05f}, {w + 0.1f, 0.56f, 0.12f});
  LookKit::addPart(bed, "BedMattress", box, kit.lit("mattress"), {0.0f, 0.43f, 0.0f}, {w - 0.12f, 0.18f, l - 0.2f});
  LookKit::addPart(bed, "BedPillow", ball, kit.lit("pillow"), {0.0f, 0.56f, l * 0.5f - 0.5f}, {1.2f, 0.22f, 0.55f});

  Vec3 lying{0.0f, 0.55f, 0.0f};
  // Without a manager or marker the sleeper lies in the middle. Only x and z of the marker count
  // below, since the heights are fixed: x shifts the whole body, z only the bump under the
  // blanket.
  if (const auto* manager = getComponent<BedManager>())
    if (const engine::Transform* marker = manager->bodyPos.get()) lying = marker->localPosition();
  // The sleeper: head on the pillow, body under the blanket.
  LookKit::addPart(bed, "BodyHead", ball, kit.lit("skin"), {lying.x, 0.68f, l * 0.5f - 0.55f}, Vec3(0.42f));
  LookKit::addPart(bed, "BodyHair", ball, kit.lit("bedFrame"), {lying.x, 0.72f, l * 0.5f - 0.45f}, {0.44f, 0.36f, 0.4f});
  LookKit::addPart(bed, "BodyShoulders", kit.mesh(PrimitiveType::Capsule), kit.lit("pajamas"),
                   {lying.x, 0.62f, l * 0.5f - 0.98f}, {0.26f, 0.36f, 0.26f}, {0.0f, 0.0f, 90.0f});
  // The body under the blanket: a long soft bump of the blanket's colour.
  LookKit::addPart(bed, "BodyUnderBlanket", kit.mesh(PrimitiveType::Capsule), kit.lit("blanket"),
                   {lying.x, 0.64f, lying.z - 0.3f}, {0.6f, 0.62f, 0.26f}, {90.0f, 0.0f, 0.0f});
  LookKit::addPart(bed, "BedBlanket", box, kit.lit("blanket"), {0.0f, 0.62f, -0.35f}, {w - 0.04f, 0.14f, l * 0.62f});
  // The fold sits on the blanket's edge toward the head: the centre at -0.35 plus half of l *
  // 0.62. It is slightly wider and thicker than the blanket, so their faces do not coincide.
  LookKit::addPart(bed, "BedBlanketFold", box, kit.lit("mattress"), {0.0f, 0.63f, -0.35f + l * 0.31f},
                   {w - 0.02f, 0.15f, 0.16f});
  // A sparkle turning over the foot of the bed, so that the bed reads as the way to go.
  engine::Transform& sparkle = LookKit::addPivot(bed, "BedSparkle", {0.0f, 1.1f, -l * 0.5f + 0.05f});
  // The pivot turns and the gem keeps its own tilt as a child, so the spin stays upright.
  sparkle.object().addComponent<AutoRotator>().Speed = {0.0f, 90.0f, 0.0f};
  LookKit::addPart(sparkle, "BedSparkleGem", box, kit.unlit("spark"), Vec3(0.0f), Vec3(0.18f), {45.0f, 0.0f, 45.0f});
  // This comes last so that all the parts exist when they are handed over.
  effect_targets::handToAnimator(object());
}
