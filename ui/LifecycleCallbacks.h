#pragma once
// Runs a designer callback list at each moment of its object's life, so that scene data can
// act on creation, enabling, the first frame, disabling and destruction without new code.
//
//   { "component": "LifecycleCallbacks",
//     "ActivatedCallback": { "entries": [ { "target": "Canvas/Hint", "method": "SetActive", "argument": true } ] } }
//
// The enabled and disabled lists run every time; an empty list does nothing.
#include "engine/binding/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class LifecycleCallbacks final : public engine::Component {
  ENGINE_COMPONENT(LifecycleCallbacks, engine::Component)

public:
  engine::CallbackList CreatedCallback;
  engine::CallbackList ActivatedCallback;
  engine::CallbackList FirstFrameCallback;
  engine::CallbackList DeactivatedCallback;
  engine::CallbackList RemovedCallback;

  void onCreate() override { CreatedCallback.invoke(); }
  void onEnable() override { ActivatedCallback.invoke(); }
  void onFirstFrame() override { FirstFrameCallback.invoke(); }
  void onDisable() override { DeactivatedCallback.invoke(); }
  void onDestroy() override { RemovedCallback.invoke(); }

  static void describe(engine::TypeBuilder<LifecycleCallbacks>& t) {
    t.field("CreatedCallback", &LifecycleCallbacks::CreatedCallback)
        .field("ActivatedCallback", &LifecycleCallbacks::ActivatedCallback)
        .field("FirstFrameCallback", &LifecycleCallbacks::FirstFrameCallback)
        .field("DeactivatedCallback", &LifecycleCallbacks::DeactivatedCallback)
        .field("RemovedCallback", &LifecycleCallbacks::RemovedCallback);
  }
};
