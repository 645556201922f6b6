#pragma once
// A component: a piece of behaviour on a scene object. The engine calls it at fixed
// moments; override the callbacks you need (only overridden per-frame callbacks cost
// anything):
//
//   onCreate        once, when its object is first active (inside the call that created it,
//                   or when the scene starts); before any first-frame callback of the scene
//   onEnable        each time it becomes enabled on an active object (right after onCreate)
//   onDisable       each time it stops being so (also before destruction)
//   onFirstFrame    once, before its first per-frame callback
//   onFrame         every frame
//   onLateFrame     every frame, after all per-frame callbacks, routines and tweens
//   onPhysicsStep   every physics step (0..n per frame)
//   onTriggerContact  when a collider starts to touch a trigger volume it takes part in
//   onAfterRender   after its camera rendered: a full-screen pass from source to destination
//   onDestroy       once, when it is destroyed (at the end of the frame)
//   onQuit          when the application quits
//   onDrawGuides    while designer guides are shown, once a frame: what the component wants
//                   a level designer to see, drawn through engine/guides/Guides.h (routes,
//                   radii, trigger volumes, labels); it must not change the game
//
// Which of these have run is the component's lifecycle (Lifecycle.h). The per-frame ones
// run in update order: a type may declare when against other types (UpdateOrder.h).
//
// Declare a component with ENGINE_COMPONENT(Type, Base) at the top of its class body and
// list its designer fields and bindable operations in a static describe(TypeBuilder<Type>&).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/EngineObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeMacros.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

class SceneObject;
class Transform;
class World;
class Collider;
class Guides;
class RenderTexture;
class Routine;

class Component : public EngineObject {
public:
  using EngineBase = void;
  static constexpr const char* kTypeName = "Component";

  ~Component() override;

  SceneObject& object() const { return *object_; }
  Transform& transform() const { return *transform_; }
  World& world() const;
  const std::string& name() const override;
  void setName(std::string name) override;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Components on this component's object, its children or its parents. (The object's
  // class comes in as a template parameter, so that it must be complete only where these
  // are called: SceneObject.h includes this header, not the other way round.)
  template <class T, class Object = SceneObject>
  T* getComponent() const { return static_cast<const Object*>(object_)->template getComponent<T>(); }
  template <class T, class Object = SceneObject>
  T* getComponentInChildren(bool includeInactive = false) const {
    return static_cast<const Object*>(object_)->template getComponentInChildren<T>(includeInactive);
  }
  template <class T, class Object = SceneObject>
  T* getComponentInParent() const { return static_cast<const Object*>(object_)->template getComponentInParent<T>(); }

  // Starts a frame routine owned by this component: its first step runs inside this call.
  // It stops when this component's object is deactivated or destroyed, or by its handle.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle handle);
  void stopAllRoutines();

  // Where it is in its life (see Lifecycle.h), for the engine and for tests.
  Lifecycle lifecycle() const { return lifecycle_; }
  // onCreate ran, and onDestroy has not.
  bool wasCreated() const { return lifecycle_ != Lifecycle::New && lifecycle_ != Lifecycle::Destroyed; }
  bool isDestroyRequested() const { return engine::isDestroyRequested(lifecycle_); }

  // Engine callbacks. Public so that the engine and tools can call them; game code lets the
  // engine do it.
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onFirstFrame() {}
  virtual void onFrame() {}
  virtual void onLateFrame() {}
  virtual void onPhysicsStep() {}
  virtual void onTriggerContact(Collider& other);
  virtual void onAfterRender(const RenderTexture& source, RenderTexture& destination);
  virtual void onDestroy() {}
  virtual void onQuit() {}
  virtual void onDrawGuides(Guides& /*guides*/) const {}

protected:
  Component() { setLive(false); }

private:
  friend class SceneObject;  // puts it on its object
  friend class World;        // moves it along its life

  void updateLive() { setLive(object_ != nullptr && isActiveAndEnabled() && !isDestroyRequested()); }

  // What a frame list tests and the transform come first, next to the object's own header,
  // so that calling a component in a frame reads as few cache lines as can be.
  Lifecycle lifecycle_ = Lifecycle::New;
  bool enabled_ = true;
  Transform* transform_ = nullptr;  // its object's, kept here: asked for in every frame
  SceneObject* object_ = nullptr;
};

}  // namespace engine
