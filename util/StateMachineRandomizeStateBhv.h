#pragma once
// On an animation state: on entering it, writes a random value into a controller
// parameter, so that the transitions (or a blend) pick one of several variants:
//
//   "behaviours": [ { "type": "StateMachineRandomizeStateBhv", "Min": 0, "Max": 2,
//                     "parameterName": "idleVariant" } ]
//
// An integer from Min to Max, both included; with useBlendTree, a float
// r / (Max - Min) for an integer r from 0 to Max (evenly spaced from 0 to 1 when Min is
// 0). Min and Max must then differ.
#include <string>

#include "engine/animation/StateBehaviour.h"

class StateMachineRandomizeStateBhv final : public engine::StateBehaviour {
  ENGINE_STATE_BEHAVIOUR(StateMachineRandomizeStateBhv, engine::StateBehaviour)

public:
  int Min = 0;
  int Max = 0;
  std::string parameterName;
  bool useBlendTree = false;

  void onStateEnter(engine::Animator& animator) override;

  static void describe(engine::TypeBuilder<StateMachineRandomizeStateBhv>& t) {
    t.field("Min", &StateMachineRandomizeStateBhv::Min)
        .field("Max", &StateMachineRandomizeStateBhv::Max)
        .field("parameterName", &StateMachineRandomizeStateBhv::parameterName)
        .field("useBlendTree", &StateMachineRandomizeStateBhv::useBlendTree);
  }

private:
  void RandomizeAnimation(engine::Animator& animator);
};
