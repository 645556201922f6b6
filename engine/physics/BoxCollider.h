#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box: `size` edge lengths along the object's own axes, around `center`.
class BoxCollider : public Collider {
  ENGINE_COMPONENT(BoxCollider, Collider)

public:
  ShapeField<Vec3> size{*this, Vec3(1.0f)};

  static void describe(TypeBuilder<BoxCollider>& t) { t.field("size", &BoxCollider::size); }

  LocalShape localShape() const override;
  std::string fieldProblem() const override;
};

}  // namespace engine
