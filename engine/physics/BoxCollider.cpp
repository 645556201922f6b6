/*
 * Hands the box's fields on unscaled and reports a negative size, which Collider::worldShape makes
 * positive when it places the shape.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

LocalShape BoxCollider::localShape() const {
  LocalShape s;
  s.kind = ShapeKind::Box;
  s.center = center;
  s.size = size;
  return s;
}

std::string BoxCollider::fieldProblem() const {
  if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) return "BoxCollider size has a negative part; its absolute value is used";
  return {};
}

}  // namespace engine
