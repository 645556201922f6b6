#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A character's upright capsule: `height` end to end along the object's own y axis, of
// `radius`, around `center` (the base class field). It takes part in physics as a
// capsule collider does; code that sweeps a character reads its three fields.
class CharacterController : public Collider {
  ENGINE_COMPONENT(CharacterController, Collider)

public:
  ShapeField<float> radius{*this, 0.5f};
  ShapeField<float> height{*this, 2.0f};

  static void describe(TypeBuilder<CharacterController>& t) {
    t.field("radius", &CharacterController::radius).field("height", &CharacterController::height);
  }

  LocalShape localShape() const override {
    LocalShape s;
    s.kind = ShapeKind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.axis = 1;
    return s;
  }
  std::string fieldProblem() const override {
    if (radius < 0.0f || height < 0.0f) return "CharacterController radius or height is negative; its absolute value is used";
    return {};
  }
};

}  // namespace engine
