#pragma once
// Publishes its own scene object in a shared object variable each time it is enabled, so
// that others can reach an object scene data cannot name ahead of time (a clone, say).
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "shared/SharedObject.h"

class SharedObjectSetter final : public engine::Component {
  ENGINE_COMPONENT(SharedObjectSetter, engine::Component)

public:
  void onEnable() override { objectVariable->set(engine::Ref<engine::SceneObject>(object())); }

  static void describe(engine::TypeBuilder<SharedObjectSetter>& t) {
    t.field("objectVariable", &SharedObjectSetter::objectVariable);
  }

private:
  engine::Ref<SharedObject> objectVariable;
};
