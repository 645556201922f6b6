/*
 * Adds each step and clamps by magnitude to exactly finalValue, so the equality test in
 * IsCompleted can hold: towards 1, 0.98 plus 0.05 gives 1.
 */
#include "util/ShaderParamFloat.h"

#include <cmath>

void ShaderParamFloat::Start() { currentValue = initialValue; }

void ShaderParamFloat::Update(float value) {
  const float next = currentValue + value;
  currentValue = std::fabs(next) > std::fabs(finalValue) ? finalValue : next;
}

bool ShaderParamFloat::IsCompleted() const { return currentValue == finalValue; }
