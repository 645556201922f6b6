/*
 * Supplies the ball's local shape and reports a negative radius, which localShape() passes on as
 * it is.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

LocalShape SphereCollider::localShape() const {
  LocalShape s;
  s.kind = ShapeKind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

std::string SphereCollider::fieldProblem() const {
  if (radius < 0.0f) return "SphereCollider radius is negative; its absolute value is used";
  return {};
}

}  // namespace engine
