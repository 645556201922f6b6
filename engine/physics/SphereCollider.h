#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A ball of `radius` around `center`. Under a non-uniform scale it stays a ball, sized by
// the largest of the three scale factors.
class SphereCollider : public Collider {
  ENGINE_COMPONENT(SphereCollider, Collider)

public:
  ShapeField<float> radius{*this, 0.5f};

  static void describe(TypeBuilder<SphereCollider>& t) { t.field("radius", &SphereCollider::radius); }

  LocalShape localShape() const override;
  std::string fieldProblem() const override;
};

}  // namespace engine
