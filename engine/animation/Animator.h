#pragma once
// Animation: an Animator component plays an animation controller (AnimationController.h)
// for its object: it holds the controller's parameters for this object, the state that
// plays and how far it has played. The Animators service advances every enabled animator
// once per frame, by the frame's scaled time, in the animation phase (after the routines,
// before onLateFrame).
//
// See examples/animation.cpp.
//
// One frame of an animator, in order:
//   1. the first time: the controller's default state is entered (its behaviours'
//      onStateEnter); later: the state's time grows by the frame time;
//   2. at most one transition fires: transitions from any state first, then those of the
//      playing state, each in the controller's order; the first whose conditions all hold
//      (and whose exit time is reached, if it has one) leaves the state (onStateExit),
//      clears the triggers it tested, and enters its target at time 0 (onStateEnter);
//   3. the behaviours of the state now playing get onStateUpdate with its normalised time.
//
// Normalised time is the share of the state's length played: it grows past 1 on later
// rounds of a looping state, and stays at 1 once a non-looping state has played to its end
// (a state of no length reads 1 at once). Before the first frame there is no state: the
// index reads -1 and the name is empty.
//
// Parameters: a name that the controller does not have, or a parameter of another kind,
// changes nothing; each such name gives one warning line per animator, naming the
// parameter and the object, and reads as false / 0.
//
// Changing the controller (setController, or the field by designer data or cloning)
// starts over at the next frame: new parameters at their initial values, the new default
// state. An animator that is disabled keeps its state and parameters, and goes on where
// it was when enabled again.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/animation/ControllerLayout.h"
#include "engine/animation/StateBehaviour.h"
#include "engine/core/Component.h"

namespace engine {

class Animator final : public Component {
  ENGINE_COMPONENT(Animator, Component)

public:
  Animator() = default;
  ~Animator() override;

  // Scene data sets triggers from callback lists: { "method": "SetTrigger", "argument": "hit" }.
  static void describe(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller_)
        .method("SetTrigger", &Animator::setTriggerNamed)
        .method("ResetTrigger", &Animator::resetTriggerNamed);
  }
  void setTriggerNamed(std::string name) { setTrigger(name); }
  void resetTriggerNamed(std::string name) { resetTrigger(name); }

  void setController(AnimationController* controller) { controller_ = Ref<AnimationController>(controller); }
  AnimationController* controller() const { return controller_.get(); }

  // --- Parameters --------------------------------------------------------------------------
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool isTriggerSet(std::string_view name);
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name);
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name);
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name);

  // --- The state playing (cheap: read every frame by whoever poses the character) -------
  int currentStateIndex() const { return state_; }
  // Empty before the first frame or without a controller.
  const std::string& currentStateName() const;
  bool isInState(std::string_view name) const { return state_ >= 0 && currentStateName() == name; }
  float normalisedTime() const;
  // Seconds since the state was entered.
  float stateTime() const { return time_; }
  // The resolved controller being played (null without a controller).
  const ControllerLayout* layout() const { return layout_.get(); }

  // One frame of `seconds` (the Animators service calls this; tests may too).
  void advance(float seconds);

  void onEnable() override;
  void onDisable() override;

private:
  friend class Animators;

  struct Value {
    bool flag = false;  // triggers and bools
    int integer = 0;
    float real = 0.0f;
  };

  // Binds the controller now in the field, if it changed (never during advance()).
  void bindIfChanged();
  // The index of a parameter of this kind, or -1 after the one-time warning.
  int parameter(std::string_view name, ParameterKind kind, bool triggerOrBool = false);
  void warnOnce(std::string_view name, const std::string& text);
  const ControllerLayout::Transition* transitionToFire() const;
  bool holds(const ControllerLayout::Condition& condition) const;
  float rawNormalisedTime() const;
  void enter(int state);
  void exitState();

  Ref<AnimationController> controller_;
  ObjectId boundController_;
  std::shared_ptr<const ControllerLayout> layout_;
  std::vector<Value> values_;
  // This animator's own behaviour instances, per state.
  std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours_;
  int state_ = -1;
  float time_ = 0.0f;
  bool advancing_ = false;
  std::vector<std::string> warned_;
  std::int32_t serviceSlot_ = -1;
};

}  // namespace engine
