#pragma once
// A shared true/false value.
#include "engine/binding/Variable.h"

class SharedBool final : public engine::Variable<bool> {
  ENGINE_ASSET(SharedBool, engine::Asset)
};
