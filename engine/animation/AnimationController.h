#pragma once
// An animation controller: the parameters, states and transitions that animators play.
// A data asset, shared by every animator that names it.
//
//   auto& c = assets.create<AnimationController>("BusterController");
//   c.addTrigger("walk").addTrigger("shoot").addTrigger("win");
//   c.addState("idle");
//   c.addState("walk", 0.8f);
//   c.addState("shoot", 0.5f, /*loop=*/false);
//   c.addTransitionFromAnyState("walk").when("walk");
//   c.addTransitionFromAnyState("shoot").when("shoot");
//   c.addTransition("shoot", "idle").atExitTime();      // back to idle once the shot played
//
// Every field is designer data. Animators read the controller when they first play it:
// a change made afterwards reaches animators bound from then on, after changed().
// References returned by the add functions are good until the next add of the same kind.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationParameter.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/AnimationTransition.h"
#include "engine/animation/ControllerLayout.h"
#include "engine/binding/Asset.h"

namespace engine {

class AnimationController final : public Asset {
  ENGINE_ASSET(AnimationController, Asset)

public:
  std::vector<AnimationParameter> parameters;
  std::vector<AnimationState> states;
  std::vector<AnimationTransition> transitions;
  // The state an animator starts in; empty: the first state.
  std::string defaultState;

  AnimationController& addTrigger(std::string name);
  AnimationController& addBool(std::string name, bool initial = false);
  AnimationController& addInt(std::string name, int initial = 0);
  AnimationController& addFloat(std::string name, float initial = 0.0f);
  AnimationState& addState(std::string name, float length = 1.0f, bool loop = true);
  AnimationTransition& addTransition(std::string from, std::string to);
  AnimationTransition& addTransitionFromAnyState(std::string to);

  const AnimationParameter* findParameter(std::string_view name) const;
  const AnimationState* findState(std::string_view name) const;

  // The resolved form that animators play, built on first use.
  std::shared_ptr<const ControllerLayout> layout() const;
  // Call after changing the fields once animators have started playing: animators bound
  // afterwards see the change (those already playing keep what they have).
  void changed() { layout_.reset(); }

  static void describe(TypeBuilder<AnimationController>& t) {
    t.field("parameters", &AnimationController::parameters)
        .field("states", &AnimationController::states)
        .field("transitions", &AnimationController::transitions)
        .field("defaultState", &AnimationController::defaultState);
  }

private:
  AnimationController& addParameter(std::string name, ParameterKind kind, float initial);

  mutable std::shared_ptr<const ControllerLayout> layout_;
};

}  // namespace engine
