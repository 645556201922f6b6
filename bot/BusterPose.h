#pragma once
// Where a buster stands and where it looks at one moment of a forecast. A turn of half a
// circle may go either way round; until it is seen to start, both facings are kept.
#include "engine/math/Types.h"

struct BusterPose {
  engine::Vec2 position{0.0f};  // on the floor (x, z)
  float yaw = 0.0f;             // degrees, +z toward +x
  float otherYaw = 0.0f;        // the same as yaw unless the way round is unknown
};
