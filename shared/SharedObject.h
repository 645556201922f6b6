#pragma once
// A shared reference to a scene object.
#include "engine/binding/Variable.h"
#include "engine/core/SceneObject.h"

class SharedObject final : public engine::Variable<engine::Ref<engine::SceneObject>> {
  ENGINE_ASSET(SharedObject, engine::Asset)
};
