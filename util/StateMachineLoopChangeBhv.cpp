/*
 * Sets the trigger and counts on each update past normalised time 1, though not at exactly 1;
 * leaving the state zeroes the count.
 */
#include "util/StateMachineLoopChangeBhv.h"

#include "engine/animation/Animator.h"

void StateMachineLoopChangeBhv::onStateUpdate(engine::Animator& animator, float normalisedTime) {
  if (normalisedTime > 1.0f) {
    animator.setTrigger(stateAfterLoop);
    ++currentLoopIndex;
  }
}

void StateMachineLoopChangeBhv::onStateExit(engine::Animator& /*animator*/) { currentLoopIndex = 0; }
