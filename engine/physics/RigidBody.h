#pragma once
// A body that the physics moves: every physics step a body that is not kinematic moves by
// its velocity (gravity added to the velocity first when useGravity is set) and is then
// pushed out of the solid colliders it has got into (see Physics.h). The colliders on its
// object and on its children move with it.
//
// - velocity: world units per second; code may read and set it at any time (the ghost
//   zeroes it every frame, the velocity limiter caps it every physics step).
// - isKinematic: moved only by code (its transform), never by the physics; it still
//   pushes other bodies out of its solid colliders and takes part in trigger contacts.
// - useGravity: off by default. The game moves its bodies by their transforms or by
//   velocities it sets, and nothing in it is meant to fall; a body on a level without a
//   floor collider would otherwise sink. Switch it on for a body that should fall.
#include <cstdint>

#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"

namespace engine {

class RigidBody final : public Component {
  ENGINE_COMPONENT(RigidBody, Component)

public:
  Vec3 velocity{0.0f};
  bool isKinematic = false;
  bool useGravity = false;

  static void describe(TypeBuilder<RigidBody>& t) {
    t.field("velocity", &RigidBody::velocity)
        .field("isKinematic", &RigidBody::isKinematic)
        .field("useGravity", &RigidBody::useGravity);
  }

  // Whether the physics moves this body now (enabled on an active object).
  bool isTakingPart() const { return bodySlot_ >= 0; }

  void onEnable() final;
  void onDisable() final;

private:
  friend class ColliderSet;
  std::int32_t bodySlot_ = -1;
};

}  // namespace engine
