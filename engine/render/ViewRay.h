#pragma once
// A ray from a camera through a screen pixel: it starts on the near plane and its direction
// has length 1.
#include "engine/math/Types.h"

namespace engine {

struct ViewRay {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};

  Vec3 pointAt(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
