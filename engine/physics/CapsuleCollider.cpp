/*
 * Hands the capsule's fields on as they stand; Collider::worldShape corrects bad ones.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

LocalShape CapsuleCollider::localShape() const {
  LocalShape s;
  s.kind = ShapeKind::Capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  s.axis = axis;
  return s;
}

std::string CapsuleCollider::fieldProblem() const {
  // The axis comes first: with both faults present, only the axis is reported.
  if (axis < 0 || axis > 2)
    return "CapsuleCollider axis " + std::to_string(axis) + " is not 0, 1 or 2 (x, y, z); the y axis is used";
  if (radius < 0.0f || height < 0.0f) return "CapsuleCollider radius or height is negative; its absolute value is used";
  return {};
}

}  // namespace engine
