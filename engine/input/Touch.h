#pragma once
#include "engine/math/Types.h"

namespace engine {

// Phases of a finger, in the engine's order.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger in one frame. Positions are in pixels, origin bottom-left.
struct Touch {
  int fingerId = 0;
  Vec2 position{0.0f};
  Vec2 rawPosition{0.0f};
  Vec2 deltaPosition{0.0f};  // since the last frame
  float deltaTime = 0.0f;    // seconds since the finger last changed
  int tapCount = 0;
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
