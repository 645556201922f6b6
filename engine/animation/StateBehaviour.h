#pragma once
// Code attached to a state of an animation controller: told when its state is entered,
// on every frame that the state plays (with the state's normalised time) and when it is
// left, and given the animator that plays it.
//
//   class LoopTrigger : public engine::StateBehaviour {
//     ENGINE_STATE_BEHAVIOUR(LoopTrigger, engine::StateBehaviour)
//   public:
//     std::string trigger;                       // designer field
//     void onStateUpdate(engine::Animator& a, float t) override { if (t > 1) a.setTrigger(trigger); }
//     static void describe(engine::TypeBuilder<LoopTrigger>& b) { b.field("trigger", &LoopTrigger::trigger); }
//   };
//
// The controller holds one instance per state as a prototype; every animator plays with
// its own copy, made from the prototype's member listing (so list every designer field
// in describe, and keep per-animator state in members that are not listed: each copy
// starts them at their defaults). A type must be default-constructible to be copied.
// Callbacks run through the engine's guard, reported against the copy, which carries the
// name of the animator's object.
#include <string>
#include <utility>

#include "engine/core/EngineObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeMacros.h"

namespace engine {

class Animator;

class StateBehaviour : public EngineObject {
public:
  using EngineBase = void;
  static constexpr const char* kTypeName = "StateBehaviour";

  virtual void onStateEnter(Animator& /*animator*/) {}
  virtual void onStateUpdate(Animator& /*animator*/, float /*normalisedTime*/) {}
  virtual void onStateExit(Animator& /*animator*/) {}

  const std::string& name() const override { return name_; }
  void setName(std::string name) override { name_ = std::move(name); }

protected:
  StateBehaviour() = default;

private:
  std::string name_;
};

}  // namespace engine

// Declares a state behaviour type, as ENGINE_COMPONENT does for components.
#define ENGINE_STATE_BEHAVIOUR(Type, Base) ENGINE_TYPE_COMMON(Type, Base)
