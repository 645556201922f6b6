#pragma once
// An object a designer means to select instead of this one when picking it in an editing
// tool; the running game never reads it.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class SelectParent final : public engine::Component {
  ENGINE_COMPONENT(SelectParent, engine::Component)

public:
  engine::Ref<engine::SceneObject> targetSelection;

  static void describe(engine::TypeBuilder<SelectParent>& t) { t.field("targetSelection", &SelectParent::targetSelection); }
};
