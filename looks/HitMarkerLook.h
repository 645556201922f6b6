#pragma once
// The buster's hit marker, which the game moves onto the ghost (half a unit above it) at
// the shot and keeps far below the floor until then: a red target ring on the floor
// around the ghost that spins and pulses, with a second ring closing in on it.
#include "engine/core/Component.h"
#include "engine/render/MeshRenderer.h"
#include "looks/LookKit.h"

class HitMarkerLook final : public engine::Component {
  ENGINE_COMPONENT(HitMarkerLook, engine::Component)

public:
  // Below this height the marker is parked out of sight, and nothing is drawn.
  static constexpr float kParkedBelow = -10.0f;

  void build(LookKit& kit);
  void onLateFrame() override;
  bool shown() const;
  static void describe(engine::TypeBuilder<HitMarkerLook>&) {}

private:
  engine::Ref<engine::Transform> ring_;
  engine::Ref<engine::Transform> closing_;
  float shownFor_ = 0.0f;
};
