/*
 * Places a collider's local shape in the world and ties the component to the physics. Enabling
 * adds it and disabling removes it; in between, assigning a shape field sends a note to the set
 * that holds it. The world shape is computed afresh on each call.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace engine {

WorldShape Collider::worldShape() const {
  const LocalShape l = localShape();
  const Transform& t = transform();
  const Vec3 scale = glm::abs(t.lossyScale());
  const Quat rotation = t.rotation();
  const Vec3 c = t.transformPoint(l.center);
  switch (l.kind) {
    case ShapeKind::Box:
      return WorldShape::box(c, rotation, glm::abs(l.size) * scale * 0.5f);
    case ShapeKind::Sphere: {
      const float r = std::abs(l.radius) * std::max({scale.x, scale.y, scale.z});
      return WorldShape::rounded(c, c, r);
    }
    case ShapeKind::Capsule: {
      const int k = l.axis >= 0 && l.axis <= 2 ? l.axis : 1;
      const float across = std::max(scale[(k + 1) % 3], scale[(k + 2) % 3]);
      const float r = std::abs(l.radius) * across;
      // Height includes the caps, so the radius comes off each half. With radius 0.5, height 2 and
      // scale (3, 1, 1), r is 1.5 and half is 0: a ball.
      const float half = std::max(0.0f, std::abs(l.height) * scale[k] * 0.5f - r);
      Vec3 local{0.0f};
      local[k] = 1.0f;
      const Vec3 along = rotation * local * half;
      return WorldShape::rounded(c - along, c + along, r);
    }
  }
  return WorldShape::box(c, rotation, Vec3(0.0f));
}

// Searches upwards from the collider's own object, so a body there wins over one on a parent.
RigidBody* Collider::attachedRigidBody() const {
  for (const Transform* t = &transform(); t != nullptr; t = t->parent())
    for (const auto& c : t->object().components())
      if (auto* body = dynamic_cast<RigidBody*>(c.get()); body != nullptr && body->isTakingPart()) return body;
  return nullptr;
}

void detail::noteShapeFieldChanged(Collider& owner) {
  // Without a set there is nobody to tell; taking part later reads all fields anew.
  if (owner.takingPartIn_ != nullptr) owner.takingPartIn_->noteChanged(owner.proxySlot_, transform_change::kReshaped);
}

void Collider::onEnable() { world().service<Physics>().add(*this); }

void Collider::onDisable() {
  // The objects outlive the physics when the world goes, so it may be absent here.
  if (auto* physics = world().findService<Physics>()) physics->remove(*this);
}

}  // namespace engine
