#pragma once
// The reaper fight's aim: when the reaper comes, a dotted arc from the ghost to the reaper
// shows where the ghost's sparks will fly, fading along its length, until the first tap
// closes the tapping tutorial; every hit then throws a spark along that arc, launched at the
// preview's own launch velocity so that it lands where the arc does. A new level clears it.
// Scene data binds the moments: the reaper's spawn to AimAtReaper, the tutorial's hiding to
// HideArc, each hit to LaunchSpark and the start of gameplay to ClearArc.
//
//   { "component": "SparkArcBehaviour", "dotMaterial": "sparkDot" },
//   { "component": "SignalListener", "event": "hitReaper", "response": { "entries": [
//       { "target": "SparkArc#SparkArcBehaviour", "method": "LaunchSpark" } ] } }
//
// The arc (a Trajectory on a child, turned toward the reaper) and its dot are made by this
// component and live as long as it. The launch speed is the one that carries a
// spark at `launchAngle` from the ghost's chest to the reaper's, level with it.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "shared/SharedFloat.h"
#include "util/Trajectory.h"

class SparkArcBehaviour final : public engine::Component {
  ENGINE_COMPONENT(SparkArcBehaviour, engine::Component)

public:
  float launchAngle = 60.0f;    // degrees above the horizontal
  float chestHeight = 0.6f;     // above the markers' feet, where sparks leave and land
  int resolution = 16;          // the arc's segments: one dot more than this
  float dotRadius = 0.1f;
  float fadePerDot = 0.045f;    // alpha lost from one dot to the next
  float faintest = 0.25f;       // the last dots' alpha
  engine::Color dotColor{1.0f, 0.86f, 0.35f, 1.0f};
  // What the dots are drawn with (a see-through shader, so that they can fade); each dot
  // takes its own copy. Without one they draw with the renderer's default.
  engine::Ref<engine::Material> dotMaterial;

  // Bound by scene data to the moments above.
  void AimAtReaper();
  void HideArc();
  void LaunchSpark();
  void ClearArc();

  Trajectory* trajectory() const { return trajectory_.get(); }
  // Sparks in flight (for tests and the look).
  std::size_t sparksInFlight() const { return sparks_.size(); }

  void onCreate() override;
  void onFrame() override;
  void onDestroy() override;

  static void describe(engine::TypeBuilder<SparkArcBehaviour>& t);

private:
  struct Spark {
    engine::Ref<engine::SceneObject> object;
    engine::Vec3 from;
    engine::Vec3 velocity;
    float age = 0.0f;
    float flight = 0.0f;
  };
  engine::Ref<Trajectory> trajectory_;
  engine::Ref<engine::Transform> aim_;
  engine::Ref<engine::SceneObject> dot_;
  std::unique_ptr<engine::Material> dotMaterial_;
  std::unique_ptr<SharedFloat> fade_;
  std::unique_ptr<SharedFloat> floor_;
  std::unique_ptr<SharedFloat> radius_;
  std::vector<Spark> sparks_;
  bool aimed_ = false;
  float flightTime_ = 0.0f;
};
