/*
 * Index-checked access to a line's points. Reads and writes by index pass through indexOk, which
 * logs the refusal, so a bad index never reaches the vector: a read gives zero and a write is
 * dropped.
 */
#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

namespace engine {

void LineRenderer::setPositionCount(int count) {
  // Must come before the cast below: -1 as a size_t is an enormous count that resize could not
  // satisfy.
  if (count < 0) {
    Log::error("line point count " + std::to_string(count) + " refused: it cannot be negative", this);
    return;
  }
  positions_.resize(static_cast<std::size_t>(count), Vec3{0.0f});
}

bool LineRenderer::indexOk(int index) const {
  if (index >= 0 && index < positionCount()) return true;
  Log::error("line point " + std::to_string(index) + " does not exist (the line has " +
                 std::to_string(positionCount()) + ")",
             this);
  return false;
}

Vec3 LineRenderer::position(int index) const {
  return indexOk(index) ? positions_[static_cast<std::size_t>(index)] : Vec3{0.0f};
}

void LineRenderer::setPosition(int index, const Vec3& p) {
  if (indexOk(index)) positions_[static_cast<std::size_t>(index)] = p;
}

Vec3 LineRenderer::worldPosition(int index) const {
  // A refused index yields zero here, which is still transformed when the points are in object
  // space.
  const Vec3 p = position(index);
  return useWorldSpace_ ? p : transform().transformPoint(p);
}

}  // namespace engine
