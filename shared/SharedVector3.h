#pragma once
// A shared 3D vector.
#include "engine/binding/Variable.h"
#include "engine/math/Types.h"

class SharedVector3 final : public engine::Variable<engine::Vec3> {
  ENGINE_ASSET(SharedVector3, engine::Asset)
};
