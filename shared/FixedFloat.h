#pragma once
// A designer-set number, read-only at run time.
#include "engine/binding/Variable.h"

class FixedFloat final : public engine::Constant<float> {
  ENGINE_ASSET(FixedFloat, engine::Asset)
};
