#pragma once
// A shared whole number.
#include "engine/binding/Variable.h"

class SharedInt final : public engine::Variable<int> {
  ENGINE_ASSET(SharedInt, engine::Asset)
};
