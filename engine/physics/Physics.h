#pragma once
// Physics: colliders, rigid bodies, trigger contacts and the queries the game asks.
//
// See examples/physics.cpp.
//
// Shapes: BoxCollider, SphereCollider, CapsuleCollider and CharacterController, placed,
// turned and scaled by their object's transform, on its layer. A collider takes part while
// it is enabled on an active object, and no longer once its destruction has been asked for.
//
// Each physics step (after the components' onPhysicsStep callbacks):
//   1. every body that is not kinematic moves by its velocity, gravity() (default
//      (0, -9.81, 0)) added to the velocity first for a body with useGravity (off by default);
//   2. its solid colliders are pushed out of the solid colliders that belong to no body or
//      to a kinematic body, the shortest way, a hair beyond touching: a body moved into a
//      wall by its transform ends up outside it, and loses the part of its velocity that
//      went into the wall. Bodies that are not kinematic do not push one another;
//      triggers push nothing;
//   3. trigger contacts: a pair of colliders that starts to overlap (touching counts), one
//      of them a trigger, one at least on a rigid body, calls onTriggerContact once on every
//      enabled component of both objects whose type overrides it, each with the other
//      collider, the trigger's object first, each call guarded. Leaving and entering again
//      calls again; a collider disabled or destroyed counts as having left. The calls come
//      after steps 1 and 2, pair by pair in the order the colliders first took part.
//
// Queries see colliders as they are now: a change of a transform (or of one above it), of a
// collider's fields, of its layer or trigger flag is noted as it is made, and only what
// changed is computed again before the next query or step, so colliders that keep still
// cost nothing however many there are. A vector field changed in place (box.size.x = 2)
// cannot be noticed: assign whole values, or call syncTransforms(), which compares every
// collider with what its shape was computed from.
// Queries leave trigger volumes out unless given QueryTriggers::Include.
//   overlapSphere: every collider that overlaps the ball (touching counts), exact for
//     each shape, ordered by when the colliders first took part (first enabled), the
//     earliest first: the same colliders always come in the same order, wherever they are.
//   raycast: the first collider the ray enters within maxDistance, by distance, ties to
//     the earliest. A ray that starts inside a collider (or on its surface) does not hit
//     that collider, so a ray cast from inside an object's own body is not stopped by it.
// Bad arguments (a negative or non-finite radius or distance, a zero or non-finite
// direction) give an empty result and one error line.
//
// The broad phase (BoundingTree.h, ColliderSet.h) keeps resting colliders in a tree, so
// a query among hundreds of colliders tests only those near it.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/WorldService.h"
#include "engine/math/Types.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ColliderSet.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerContacts.h"

namespace engine {

class World;

class Physics final : public WorldService {
public:
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

  explicit Physics(World& world);

  // The acceleration of bodies with useGravity, world units per second squared.
  const Vec3& gravity() const { return gravity_; }
  void setGravity(const Vec3& gravity);

  std::vector<Collider*> overlapSphere(const Vec3& center, float radius, LayerMask mask = LayerMask::all(),
                                       QueryTriggers triggers = QueryTriggers::Ignore);
  // The same into a list the caller keeps (cleared first), which saves an allocation;
  // returns how many were found.
  std::size_t overlapSphere(const Vec3& center, float radius, LayerMask mask, std::vector<Collider*>& results,
                            QueryTriggers triggers = QueryTriggers::Ignore);

  // Whether the ray hits anything.
  bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kUnlimited,
               LayerMask mask = LayerMask::all(), QueryTriggers triggers = QueryTriggers::Ignore);
  // The same, with the first hit.
  bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kUnlimited,
               LayerMask mask = LayerMask::all(), QueryTriggers triggers = QueryTriggers::Ignore);

  // Checks every collider for changes now.
  void syncTransforms();

  void onPhysicsStep(float step) override;

  // Called by the components as they start and stop taking part.
  void add(Collider& collider) { colliders_.add(collider); }
  void remove(Collider& collider);
  void add(RigidBody& body) { colliders_.add(body); }
  void remove(RigidBody& body) { colliders_.remove(body); }

  std::size_t colliderCount() const { return colliders_.colliderCount(); }
  // Of those, how many are at rest in the broad phase's tree (for tests and benchmarks).
  std::size_t restingCount() const { return colliders_.restingCount(); }
  std::size_t bodyCount() const { return colliders_.bodies().size(); }
  // Pairs touching a trigger as of the last step (for tests and tools).
  std::size_t triggerPairCount() const { return contacts_.touchingCount(); }

private:
  void prepareQuery();
  bool validRay(const Vec3& origin, const Vec3& direction, float maxDistance) const;
  bool castRay(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask, QueryTriggers triggers,
               RaycastHit* hit);
  void moveBodies(float step);
  void sortLoose();
  void pushOut(RigidBody& body);

  World& world_;
  ColliderSet colliders_;
  TriggerContacts contacts_;
  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::uint64_t checkedFrame_ = std::numeric_limits<std::uint64_t>::max();
  struct Found {
    std::uint64_t serial;
    Collider* collider;
  };
  std::vector<Found> found_;
  // Per step: the loose colliders that can push bodies (solids of no body or of a
  // kinematic one), and the loose triggers.
  std::vector<std::int32_t> pushers_;
  std::vector<std::int32_t> looseTriggers_;
};

}  // namespace engine
