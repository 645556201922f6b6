/*
 * Turns a marker by the bed's yaw first, then adds the bed's position, whose y is world z.
 */
#include "level/LevelPlan.h"

#include "engine/math/Rotation.h"

engine::Vec3 LevelPlan::bedMarker(const engine::Vec3& local) const {
  return engine::Vec3(bed.position.x, 0.0f, bed.position.y) + engine::rotation::fromEuler({0.0f, bed.yaw, 0.0f}) * local;
}
