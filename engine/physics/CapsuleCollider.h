#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule: a cylinder with two half-ball caps, `height` long end to end along the
// object's own x, y or z axis (`axis` 0, 1, 2), of `radius`, around `center`. A height
// below twice the radius makes it a ball. The height scales with the scale along the
// axis, the radius with the larger of the two others.
class CapsuleCollider : public Collider {
  ENGINE_COMPONENT(CapsuleCollider, Collider)

public:
  ShapeField<float> radius{*this, 0.5f};
  ShapeField<float> height{*this, 2.0f};
  ShapeField<int> axis{*this, 1};

  static void describe(TypeBuilder<CapsuleCollider>& t) {
    t.field("radius", &CapsuleCollider::radius).field("height", &CapsuleCollider::height).field("axis", &CapsuleCollider::axis);
  }

  LocalShape localShape() const override;
  std::string fieldProblem() const override;
};

}  // namespace engine
