#pragma once
// Holds its object's world rotation where it was at creation, whatever its parents do (a
// blob shadow under a character that turns and leans).
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"

class LockRotation final : public engine::Component {
  ENGINE_COMPONENT(LockRotation, engine::Component)

public:
  void onCreate() override { initialRotation = transform().rotation(); }
  void onFrame() override { transform().setRotation(initialRotation); }

  static void describe(engine::TypeBuilder<LockRotation>& t) {
    t.field("initialRotation", &LockRotation::initialRotation);
  }

private:
  engine::Quat initialRotation = engine::identityRotation();
};
