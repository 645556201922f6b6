#pragma once
// On an animation state: once the state has played more than one full cycle, sets a
// trigger on every update until the state is left (a taunt that ends after one loop).
//
//   "behaviours": [ { "type": "StateMachineLoopChangeBhv", "stateAfterLoop": "idle" } ]
#include <string>

#include "engine/animation/StateBehaviour.h"

class StateMachineLoopChangeBhv final : public engine::StateBehaviour {
  ENGINE_STATE_BEHAVIOUR(StateMachineLoopChangeBhv, engine::StateBehaviour)

public:
  std::string stateAfterLoop;

  void onStateUpdate(engine::Animator& animator, float normalisedTime) override;
  void onStateExit(engine::Animator& animator) override;

  // Updates in which the trigger was set during this stay in the state.
  int loopIndex() const { return currentLoopIndex; }

  static void describe(engine::TypeBuilder<StateMachineLoopChangeBhv>& t) {
    t.field("stateAfterLoop", &StateMachineLoopChangeBhv::stateAfterLoop);
  }

private:
  int currentLoopIndex = 0;
};
