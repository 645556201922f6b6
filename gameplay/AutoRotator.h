#pragma once
// Spins its object at a constant rate: Speed is Euler degrees per second about the
// object's own x, y and z axes, in scaled game time (a pause stops it).
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"

class AutoRotator final : public engine::Component {
  ENGINE_COMPONENT(AutoRotator, engine::Component)

public:
  engine::Vec3 Speed{0.0f};

  void onFrame() override;

  static void describe(engine::TypeBuilder<AutoRotator>& t) { t.field("Speed", &AutoRotator::Speed); }
};
