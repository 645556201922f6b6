#pragma once
// Keeps its object facing a target scene object, after everything else has moved in the
// frame; postRotation (Euler degrees) is applied after the look, about the object's own
// axes. The target is a constant or a shared object variable; while it is unset or its
// object is gone, the rotation stays as it is.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"
#include "shared/ObjectRef.h"

class LookAtTargetObject final : public engine::Component {
  ENGINE_COMPONENT(LookAtTargetObject, engine::Component)

public:
  ObjectRef target;
  engine::Vec3 worldUp{0.0f, 1.0f, 0.0f};
  engine::Vec3 postRotation{0.0f};

  void onLateFrame() override;

  static void describe(engine::TypeBuilder<LookAtTargetObject>& t) {
    t.field("target", &LookAtTargetObject::target)
        .field("worldUp", &LookAtTargetObject::worldUp)
        .field("postRotation", &LookAtTargetObject::postRotation);
  }
};
