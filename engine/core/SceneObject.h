#pragma once
// A scene object: a name, a tag, a layer (0-31), an own active flag, one transform and any
// number of components. Objects live in a World, either in its scene (they run) or as
// templates (they never run and serve only to be cloned).
//
//   SceneObject& ghost = world.createObject("Ghost");
//   auto& body = ghost.addComponent<RigidBody>();
//   ghost.setLayer(6);
//   ghost.setActive(false);        // its components get onDisable, its routines stop
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/core/SubtreeWalk.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

class SceneObject final : public EngineObject {
  ENGINE_TYPE_COMMON(SceneObject, void)

public:
  ~SceneObject() override;

  // Designers can switch objects on and off from callback lists.
  static void describe(TypeBuilder<SceneObject>& t) { t.method("SetActive", &SceneObject::setActive); }

  World& world() const { return *world_; }
  Transform& transform() const { return *transform_; }
  const std::string& name() const override { return name_; }
  void setName(std::string name) override { name_ = std::move(name); }

  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  // Layers run from 0 to 31; other values are brought into that range by their low bits.
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  bool isTemplate() const { return isTemplate_; }
  bool isDestroyRequested() const { return destroyRequested_; }
  // Kept when the world loads another scene.
  void keepAcrossSceneLoads() { persistent_ = true; }
  bool isPersistent() const { return persistent_; }

  // Adds a component. On a running, active object its onCreate and onEnable run inside
  // this call; designer fields set afterwards are therefore not seen by onCreate. Build
  // objects before the scene starts, or as templates, when onCreate must see them.
  template <class T>
  T& addComponent() {
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  Component& addComponent(const TypeInfo& type);

  template <class T>
  T* getComponent() const {
    if constexpr (kListedExactly<T>) {
      // Nothing derives from T: comparing type listings answers, which costs less than a cast.
      const TypeInfo& wanted = typeOf<T>();
      for (const auto& c : components_)
        if (&c->typeInfo() == &wanted) return static_cast<T*>(c.get());
    } else {
      for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  Component* getComponent(const TypeInfo& type) const;
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first. Inactive objects are skipped unless asked for.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  // This object first, then each parent up to the root.
  template <class T>
  T* getComponentInParent(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
  friend class World;
  friend class ClonerImpl;
  friend class Transform;

  // A final type that declares its own listing (ENGINE_COMPONENT): a component is a T
  // exactly when its listing is T's.
  template <class T>
  static constexpr bool kListedExactly = [] {
    if constexpr (std::is_final_v<T> && requires { &T::typeInfo; })
      return std::is_same_v<decltype(&T::typeInfo), const TypeInfo& (T::*)() const>;
    else
      return false;
  }();

  SceneObject(World& world, std::string name, bool isTemplate);
  // Puts a component on this object and brings it to life as the object's state says.
  void attach(std::unique_ptr<Component> component);
  // Only puts it on this object: nothing runs (a clone's components wait for the clone).
  Component& adopt(std::unique_ptr<Component> component, bool enabled);
  // Recomputes the active state of this subtree after a change of an own flag or parent.
  void refreshActive();
  // The same with the parent's state given; the objects whose state changed, in walk order.
  std::vector<SceneObject*> applyActive(bool parentActive);
  // Recomputes the live flags of this object and its components.
  void updateLive();

  World* world_;
  Transform* transform_ = nullptr;  // components_[0]
  std::string name_;
  std::vector<std::unique_ptr<Component>> components_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool isTemplate_ = false;
  bool destroyRequested_ = false;
  bool persistent_ = false;
  std::size_t worldSlot_ = 0;  // position in the world's object list
};

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  walkSubtree(*transform_, [&](const SceneObject& o) {
    if (!includeInactive && !o.activeInHierarchy_) return Walk::Past;
    found = o.getComponent<T>();
    return found != nullptr ? Walk::Stop : Walk::Into;
  });
  return found;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  walkSubtree(*transform_, [&](const SceneObject& o) {
    if (!includeInactive && !o.activeInHierarchy_) return Walk::Past;
    for (const auto& c : o.components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return Walk::Into;
  });
  return out;
}

template <class T>
T* SceneObject::getComponentInParent(bool includeInactive) const {
  for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
    if (!includeInactive && !t->object().activeInHierarchy()) continue;
    if (T* found = t->object().getComponent<T>()) return found;
  }
  return nullptr;
}

}  // namespace engine
