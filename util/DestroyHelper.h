#pragma once
// Destroys a target scene object, at once or after a delay of scaled game time; scene data
// binds Destroy and DestroyDelayed to events. Without a target (or once the target is
// gone) it destroys its own object.
//
//   { "component": "DestroyHelper" }    // Destroy() removes this object at the end of the frame
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class DestroyHelper final : public engine::Component {
  ENGINE_COMPONENT(DestroyHelper, engine::Component)

public:
  engine::Ref<engine::SceneObject> target;

  void Destroy();
  void DestroyDelayed(float delay);

  static void describe(engine::TypeBuilder<DestroyHelper>& t) {
    t.field("target", &DestroyHelper::target)
        .method("Destroy", &DestroyHelper::Destroy)
        .method("DestroyDelayed", &DestroyHelper::DestroyDelayed);
  }

private:
  engine::SceneObject& Target();
};
