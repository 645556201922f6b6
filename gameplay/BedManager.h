#pragma once
// The ghost's goal. It publishes where the body lies; the first time the ghost (the
// object on layer 6) enters its trigger volume, it places the ghost beside the bed facing
// the reaper's spot, announces the reaper, and brings the reaper in, facing the ghost.
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "shared/SharedVector3.h"
#include "shared/Signal.h"

class BedManager final : public engine::Component {
  ENGINE_COMPONENT(BedManager, engine::Component)

public:
  engine::Ref<engine::Transform> bodyPos;
  engine::Ref<engine::Transform> reaperPos;
  engine::Ref<engine::Transform> ghostPos;
  engine::Ref<SharedVector3> bedPos;
  engine::Ref<Signal> reaperSpawn;
  engine::Ref<engine::SceneObject> reaperPrefab;

  void onCreate() override;
  void onTriggerContact(engine::Collider& other) override;
  // Its trigger volume (the box colliders on its object that are triggers) and the three
  // markers: where the ghost is placed, the body, the reaper's spot.
  void onDrawGuides(engine::Guides& guides) const override;

  bool ghostArrived() const { return hasEnter; }
  engine::SceneObject* reaper() const { return reaper_.get(); }

  static constexpr int kGhostLayer = 6;
  static constexpr float kMarkerGuideRadius = 0.2f;
  static void describe(engine::TypeBuilder<BedManager>& t);

private:
  void NewReaper(engine::Vec3 facing);

  bool hasEnter = false;
  engine::Ref<engine::SceneObject> reaper_;
};
