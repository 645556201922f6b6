#pragma once
// A designer-set true/false value, read-only at run time.
#include "engine/binding/Variable.h"

class FixedBool final : public engine::Constant<bool> {
  ENGINE_ASSET(FixedBool, engine::Asset)
};
