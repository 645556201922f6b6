#pragma once
// A shared 2D vector.
#include "engine/binding/Variable.h"
#include "engine/math/Types.h"

class SharedVector2 final : public engine::Variable<engine::Vec2> {
  ENGINE_ASSET(SharedVector2, engine::Asset)
};
