#pragma once
// The base of the collider components: a shape on a scene object, placed, turned and
// scaled by the object's transform, on the object's layer. BoxCollider, SphereCollider,
// CapsuleCollider and CharacterController are the shapes.
//
// A collider takes part in physics while it is enabled on an active object: it blocks
// rays, is found by overlap queries and pushes bodies out, or, with isTrigger set, marks
// a volume whose contacts are reported (see Physics.h). Its fields may be changed at any
// time; the physics notices at once (a field must be assigned whole: see ShapeField.h).
#include <cstdint>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/LocalShape.h"
#include "engine/physics/ShapeField.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class ColliderSet;
class RigidBody;

class Collider : public Component {
  ENGINE_COMPONENT(Collider, Component)

public:
  // Fields tell the physics when they are assigned (ShapeField.h).
  ShapeField<Vec3> center{*this, Vec3(0.0f)};  // in the object's own space
  ShapeField<bool> isTrigger{*this, false};

  static void describe(TypeBuilder<Collider>& t) { t.field("center", &Collider::center).field("isTrigger", &Collider::isTrigger); }

  int layer() const { return object().layer(); }
  // The shape as the fields give it, before the transform.
  virtual LocalShape localShape() const = 0;
  // The shape placed in the world now, from the current transform and fields.
  WorldShape worldShape() const;
  // The world-space box around the shape now.
  Aabb worldBounds() const { return worldShape().bounds(); }
  // The rigid body this collider moves with: the nearest enabled one on its object or
  // its parents; null for a collider that belongs to no body.
  RigidBody* attachedRigidBody() const;
  // What is wrong with the fields (a negative size, say), or empty. Bad values are used
  // as well as they can be and reported once, when the physics first sees them.
  virtual std::string fieldProblem() const { return {}; }

  void onEnable() final;
  void onDisable() final;

private:
  friend class ColliderSet;
  friend class Physics;
  friend void detail::noteShapeFieldChanged(Collider& owner);
  ColliderSet* takingPartIn_ = nullptr;  // while it takes part
  std::int32_t proxySlot_ = -1;    // where the physics keeps it while it takes part
  std::uint64_t physicsSerial_ = 0;  // when it first took part: the order of query results
};

}  // namespace engine
