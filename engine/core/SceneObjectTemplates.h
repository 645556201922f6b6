/*
 * Searches for components by type, downward through children or upward through parents, with
 * Component's versions forwarding to the object that owns it. Downward searches recurse depth
 * first and test each object before its children.
 */
#pragma once
// Template members of SceneObject and Component that need both SceneObject and Transform
// complete; included at the end of Transform.h.
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
  // An inactive object ends its whole branch, since nothing below it can be active either.
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* found = getComponent<T>()) return found;
  for (Transform* child : transform_->children())
    if (T* found = child->object().getComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* c : getComponents<T>()) out.push_back(c);
  for (Transform* child : transform_->children())
    for (T* c : child->object().getComponentsInChildren<T>(includeInactive)) out.push_back(c);
  return out;
}

template <class T>
T* SceneObject::getComponentInParent(bool includeInactive) const {
  for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
    // Skips only this object and climbs on: with an inactive child under an active root, the root
    // is still searched.
    if (!includeInactive && !t->object().activeInHierarchy()) continue;
    if (T* found = t->object().getComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
  return object_->getComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent() const {
  // Takes the default includeInactive of false, so inactive objects are skipped.
  return object_->getComponentInParent<T>();
}

}  // namespace engine
