#pragma once
// Finds a component of a final type by comparing type listings instead of casting: the
// interface's per-frame pass asks every element for its rectangle, image and button, and a
// cast per component per element was most of its cost.
#include <type_traits>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

template <class T>
  requires std::is_final_v<T>
T* exactComponent(const SceneObject& object) {
  const TypeInfo& wanted = typeOf<T>();
  for (const auto& c : object.components())
    if (&c->typeInfo() == &wanted) return static_cast<T*>(c.get());
  return nullptr;
}

// The nearest such component on the object or above it, inactive objects included (a
// canvas and the elements' lookups of it run for every element in every frame).
template <class T>
  requires std::is_final_v<T>
T* exactComponentInParent(const SceneObject& object) {
  for (const Transform* t = &object.transform(); t != nullptr; t = t->parent())
    if (T* found = exactComponent<T>(t->object())) return found;
  return nullptr;
}

}  // namespace engine
