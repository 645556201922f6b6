#pragma once
// A shared event carrying a 2D vector.
#include "engine/binding/Event.h"

class Vector2Signal final : public engine::Event<engine::Vec2> {
  ENGINE_ASSET(Vector2Signal, engine::Asset)
};
