#pragma once
// One thing a recording backend was asked to draw.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/render/MaterialSnapshot.h"

namespace engine {

enum class DrawKind : std::int32_t { Scene = 0, Blit = 1, Copy = 2 };

struct DrawRecord {
  DrawKind kind = DrawKind::Scene;
  std::uint64_t frame = 0;  // the world's frame count when it was drawn (0 outside a world)
  // Scene: the camera and the renderers it was given.
  ObjectId camera;
  std::string cameraName;
  std::vector<ObjectId> renderers;
  // Blit and copy: where from (Scene: nothing).
  ObjectId source;
  std::string sourceName;
  // Every kind: where to.
  ObjectId destination;
  std::string destinationName;
  bool toScreen = false;
  // Blit: the material and every value it had.
  MaterialSnapshot material;
};

}  // namespace engine
