/*
 * Holds a float in an engine::Variable, unlike FixedFloat's read-only engine::Constant.
 */
#pragma once
// A shared number.
#include "engine/binding/Variable.h"

class SharedFloat final : public engine::Variable<float> {
  ENGINE_ASSET(SharedFloat, engine::Asset)
};
