#pragma once
// What a buster sees, drawn on the floor: a translucent fan of the vision's radius and
// angle around the buster's forward direction, cut short where a wall blocks the view,
// with a darker line just inside its outline so that it reads at a glance on the light
// floor. The mesh holds the fill first (the eye, then the rim from left to right, one
// triangle per pair of rays) and the edge line's quads after it.
// The fan is cast from the same eye (the buster's pivot), against the same layers, as the
// vision itself, so what the player sees is what the buster sees. It is rebuilt every
// frame in which the buster moved or turned, and turns red once the buster has shot.
//
//   fan.build(kit);                     // on the buster's object, beside its vision
//   const auto& edge = fan.rim();       // world points of the fan's outer edge
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Mesh.h"
#include "looks/LookKit.h"

class EnemyFieldofView;
class GhostBuster;
namespace engine {
class Physics;
class MeshRenderer;
}  // namespace engine

// The far ends of `rays` rays spread evenly across the full `angle` (degrees) around the
// yaw `yawDegrees` (0 looks along +z, 90 along +x), each `radius` long or stopped by the
// first collider on `blockers`, from left to right.
std::vector<engine::Vec3> visionRim(engine::Physics& physics, const engine::Vec3& eye, float yawDegrees, float radius,
                                    float angle, engine::LayerMask blockers, int rays);
// Enough rays for walls to cut the fan cleanly, without wasting casts on narrow cones.
int visionRayCount(float angle);

class VisionFan final : public engine::Component {
  ENGINE_COMPONENT(VisionFan, engine::Component)

public:
  // Lift above the floor, so the fan never fights with it.
  static constexpr float kLift = 0.03f;

  void build(LookKit& kit);
  void onLateFrame() override;
  // Builds the fan now (what every frame does when the buster moved).
  void rebuild();

  const std::vector<engine::Vec3>& rim() const { return rim_; }
  engine::Mesh* mesh() const { return mesh_.get(); }
  int rebuilds() const { return rebuilds_; }
  static void describe(engine::TypeBuilder<VisionFan>&) {}

private:
  engine::Ref<EnemyFieldofView> eyes_;
  engine::Ref<GhostBuster> buster_;
  engine::Ref<engine::Transform> fan_;
  engine::Ref<engine::MeshRenderer> renderer_;
  engine::Ref<engine::Material> calm_;
  engine::Ref<engine::Material> alert_;
  std::unique_ptr<engine::Mesh> mesh_;
  std::vector<engine::Vec3> rim_;
  engine::Vec3 lastEye_{0.0f};
  engine::Quat lastTurn_{1.0f, 0.0f, 0.0f, 0.0f};
  float lastRadius_ = -1.0f;
  float lastAngle_ = -1.0f;
  int rebuilds_ = 0;
  // Puts the calm or the alert look on: the material itself, swapped only when that
  // changes, or, while an effect draws with the renderer's own copy (the flash), that copy
  // kept and given the colour, so that neither the flash nor a theme's change is lost.
  void showMaterial(engine::MeshRenderer& renderer, bool alert);

  // Whether the alert look is on, and the revision of the material shown when it was last
  // looked at (a theme's repaint changes it).
  bool alerted_ = false;
  std::uint64_t shownRevision_ = 0;
};
