// Math under the world conventions: left-handed, x right, y up, z forward; Euler angles in
// degrees applied z, then x, then y, and read back in [0, 360).
#include <cmath>
#include <cstdio>

#include "engine/math/Rotation.h"
#include "engine/math/Types.h"

namespace {
bool near(float a, float b) { return std::abs(a - b) < 1e-3f; }
}  // namespace

int main() {
  // --- Initialise ------------------------------------------------------------------------
  using namespace engine;
  const Vec3 ghost{0.0f, 0.0f, 0.0f};
  const Vec3 bed{3.0f, 0.0f, 3.0f};

  // --- Update ----------------------------------------------------------------------------
  const Quat quarter = rotation::fromEuler({0.0f, 90.0f, 0.0f});  // +z turns to +x
  const Vec3 facing = quarter * axis::forward;
  const Vec3 back = rotation::toEuler(rotation::fromEuler({0.0f, -90.0f, 0.0f}));  // in [0, 360)
  const Quat look = rotation::lookAt(bed - ghost);                 // +z toward the bed
  const float turn = rotation::angleBetween(axis::forward, look * axis::forward);

  // --- Show what happened ----------------------------------------------------------------
  std::printf("a quarter turn faces (%.1f, %.1f, %.1f); -90 reads back as %.1f; "
              "the bed is %.1f degrees off forward\n",
              facing.x, facing.y, facing.z, back.y, turn);
  if (!near(facing.x, 1.0f) || !near(facing.z, 0.0f)) return 1;
  if (!near(back.y, 270.0f) || !near(turn, 45.0f)) return 1;
  if (!near(rotation::toEuler(look).y, 45.0f)) return 1;

  // --- Shut down -------------------------------------------------------------------------
  // Plain values: nothing to release.
  return 0;
}
