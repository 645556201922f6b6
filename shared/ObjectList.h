#pragma once
// A shared list of scene objects (the level templates, for one).
#include "engine/binding/ListAsset.h"
#include "engine/core/SceneObject.h"

class ObjectList final : public engine::ListAsset<engine::Ref<engine::SceneObject>> {
  ENGINE_ASSET(ObjectList, engine::Asset)
};
