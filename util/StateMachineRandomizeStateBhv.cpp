/*
 * Draws one integer on each entry to the state and writes it as it is, or scaled to a float for a
 * blend.
 */
#include "util/StateMachineRandomizeStateBhv.h"

#include "engine/animation/Animator.h"
#include "engine/random/Random.h"

void StateMachineRandomizeStateBhv::onStateEnter(engine::Animator& animator) { RandomizeAnimation(animator); }

void StateMachineRandomizeStateBhv::RandomizeAnimation(engine::Animator& animator) {
  if (useBlendTree) {
    const int r = engine::Random::rangeInt(0, Max);
    // With Min 0 and Max 4, r = 3 writes 0.25 * 3 = 0.75.
    animator.setFloat(parameterName, (1.0f / static_cast<float>(Max - Min)) * static_cast<float>(r));
  } else {
    animator.setInteger(parameterName, engine::Random::rangeInt(Min, Max));
  }
}
