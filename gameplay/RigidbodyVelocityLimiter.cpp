/*
 * Clamps the body's velocity to the cap in force, while a routine started by a temporary override
 * later puts back the cap saved at creation.
 */
#include "gameplay/RigidbodyVelocityLimiter.h"

void RigidbodyVelocityLimiter::onDataLoaded() {
  if (!rigidbody) rigidbody = getComponent<engine::RigidBody>();
}

void RigidbodyVelocityLimiter::onCreate() {
  currMaxVelocity = maxVelocity;
  initialSpeedLimit = maxVelocity;
}

void RigidbodyVelocityLimiter::onPhysicsStep() {
  engine::RigidBody* body = rigidbody.get();
  if (body == nullptr) return;
  // A negative cap would turn the body round; it holds it still instead.
  const float cap = currMaxVelocity > 0.0f ? currMaxVelocity : 0.0f;
  const float speed = glm::length(body->velocity);
  // The cap is at least zero, so speed is above zero here; velocity (6, 0, 8) under a cap of 5
  // becomes (3, 0, 4).
  if (speed > cap) body->velocity = body->velocity / speed * cap;
}

void RigidbodyVelocityLimiter::TemporarilyOverrideMaxVelocity(float newMaxVelocity, float duration) {
  currMaxVelocity = newMaxVelocity;
  // An older countdown left running would end the new override early.
  if (!tempVelocityCoroutine.isNull()) stopRoutine(tempVelocityCoroutine);
  tempVelocityCoroutine = startRoutine(RestoreInitialVelocityCoroutine(duration));
}

engine::Routine RigidbodyVelocityLimiter::RestoreInitialVelocityCoroutine(float duration) {
  co_await engine::wait::realSeconds(duration);
  RestoreInitialLimit();
}
