/*
 * Registers the body with the world's physics on enable and removes it on disable, if that service
 * still exists.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

void RigidBody::onEnable() { world().service<Physics>().add(*this); }

void RigidBody::onDisable() {
  if (auto* physics = world().findService<Physics>()) physics->remove(*this);
}

}  // namespace engine
