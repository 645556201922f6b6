#pragma once
// A transition between two states of an animation controller. It fires when every one of
// its conditions holds and, with an exit time, once the state has played that share of
// its length (1: to its end). A transition with neither conditions nor an exit time waits
// for the end of the state, as if its exit time were set.
#include <string>
#include <vector>

#include "engine/animation/AnimationCondition.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

struct AnimationTransition {
  std::string from;             // the state it leaves; unused when fromAnyState
  bool fromAnyState = false;    // may leave whichever state is playing
  std::string to;               // the state it enters
  std::vector<AnimationCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;        // normalised time of the state it leaves
  // For a transition from any state: whether it may leave the state it enters, playing
  // that state again from its start (and consuming its trigger).
  bool canTransitionToSelf = true;

  // Building in code: a condition more, returning the transition.
  AnimationTransition& when(std::string parameter, ConditionMode mode = ConditionMode::If, float threshold = 0.0f) {
    conditions.push_back(AnimationCondition{std::move(parameter), mode, threshold});
    return *this;
  }
  AnimationTransition& atExitTime(float normalisedTime = 1.0f) {
    hasExitTime = true;
    exitTime = normalisedTime;
    return *this;
  }

  static void describe(TypeBuilder<AnimationTransition>& t) {
    t.field("from", &AnimationTransition::from)
        .field("fromAnyState", &AnimationTransition::fromAnyState)
        .field("to", &AnimationTransition::to)
        .field("conditions", &AnimationTransition::conditions)
        .field("hasExitTime", &AnimationTransition::hasExitTime)
        .field("exitTime", &AnimationTransition::exitTime)
        .field("canTransitionToSelf", &AnimationTransition::canTransitionToSelf);
  }
};

}  // namespace engine
