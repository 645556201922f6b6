#pragma once
// Finds a component of a final type by comparing type listings instead of casting: the
// interface's per-frame pass asks every element for its rectangle, image and button, and a
// cast per component per element was most of its cost.
#include <type_traits>

#include "engine/core/SceneObject.h"

namespace engine {

template <class T>
  requires std::is_final_v<T>
T* exactComponent(const SceneObject& object) {
  const TypeInfo& wanted = typeOf<T>();
  for (const auto& c : object.components())
    if (&c->typeInfo() == &wanted) return static_cast<T*>(c.get());
  return nullptr;
}

}  // namespace engine
