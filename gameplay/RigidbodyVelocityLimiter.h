#pragma once
// Caps the speed of the rigid body on its own object at every physics step: a faster body
// keeps its direction and is slowed to the cap. The cap can be replaced for good
// (OverrideMaxVelocity), replaced for a time after which the starting cap comes back by
// itself (TemporarilyOverrideMaxVelocity, in real time, so a pause does not hold it), or
// restored (RestoreInitialLimit).
//
//   limiter.maxVelocity = 6;
//   limiter.TemporarilyOverrideMaxVelocity(2, 1.5f);   // 2 for 1.5 s, then 6 again
//
// The body is the one on the same object, taken when scene data or a clone fills the
// component and none is set; a limiter added by code caps nothing.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/routine/Routine.h"

class RigidbodyVelocityLimiter final : public engine::Component {
  ENGINE_COMPONENT(RigidbodyVelocityLimiter, engine::Component)

public:
  float maxVelocity = 100.0f;

  void TemporarilyOverrideMaxVelocity(float newMaxVelocity, float duration);
  void OverrideMaxVelocity(float newMaxVelocity) { currMaxVelocity = newMaxVelocity; }
  void RestoreInitialLimit() { currMaxVelocity = initialSpeedLimit; }

  // The cap in force, for tests and tools.
  float currentMaxVelocity() const { return currMaxVelocity; }

  void onDataLoaded() override;
  void onCreate() override;
  void onPhysicsStep() override;

  static void describe(engine::TypeBuilder<RigidbodyVelocityLimiter>& t) {
    t.field("maxVelocity", &RigidbodyVelocityLimiter::maxVelocity)
        .field("rigidbody", &RigidbodyVelocityLimiter::rigidbody)
        .field("currMaxVelocity", &RigidbodyVelocityLimiter::currMaxVelocity)
        .field("initialSpeedLimit", &RigidbodyVelocityLimiter::initialSpeedLimit)
        .method("OverrideMaxVelocity", &RigidbodyVelocityLimiter::OverrideMaxVelocity)
        .method("RestoreInitialLimit", &RigidbodyVelocityLimiter::RestoreInitialLimit);
  }

private:
  engine::Routine RestoreInitialVelocityCoroutine(float duration);

  engine::Ref<engine::RigidBody> rigidbody;
  float currMaxVelocity = 0.0f;
  float initialSpeedLimit = 0.0f;
  engine::RoutineHandle tempVelocityCoroutine;
};
