#pragma once
// A designer's safe way through a level, written in the level file next to the level:
// walk straight to a point, or stand still for a while. The game does not use it; it
// documents how the level is meant to be won, and tools and tests can walk it.
#include <vector>

#include "engine/math/Types.h"

struct RouteStep {
  bool isWait = false;
  engine::Vec2 to{0.0f};  // a walk: where to (x, z), at full speed
  float seconds = 0.0f;   // a wait: how long to stand still
};

using LevelRoute = std::vector<RouteStep>;
