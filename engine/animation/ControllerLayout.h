#pragma once
// An animation controller resolved for playing: names looked up once and turned into
// indices, problems reported once, and everything copied, so that animators can hold on
// to it whatever later happens to the controller asset. Made by AnimationController.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationCondition.h"
#include "engine/animation/AnimationParameter.h"
#include "engine/animation/BehaviourPrototype.h"

namespace engine {

class AnimationController;

struct ControllerLayout {
  struct Parameter {
    std::string name;
    ParameterKind kind;
    float defaultValue;
  };
  struct Condition {
    int parameter;
    ConditionMode mode;
    float threshold;
  };
  struct Transition {
    int to;
    std::vector<Condition> conditions;
    bool hasExitTime;
    float exitTime;
    bool canTransitionToSelf;
  };
  struct State {
    std::string name;
    float length;
    bool loop;
    std::vector<BehaviourPrototype> behaviours;
    std::vector<Transition> transitions;  // leaving this state, in the controller's order
  };

  std::string controllerName;
  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::vector<Transition> fromAnyState;
  int defaultState = -1;  // -1 only when there are no states

  // Reports each problem of the controller (a transition or condition naming what does not
  // exist, an unknown default state) as one error line and leaves that piece out.
  static std::shared_ptr<const ControllerLayout> build(const AnimationController& controller);

  int findParameter(std::string_view name) const;
  int findState(std::string_view name) const;
};

}  // namespace engine
