#pragma once
// The order a camera draws its renderers in: every opaque thing first, nearest first (so
// that hidden pixels are rejected early), then every transparent thing, farthest first (so
// that each blends over what lies behind it). Equal depths go by the renderers' sorting
// order, lower first, and then by the order they were handed over.
#include <vector>

#include "engine/render/Shader.h"

namespace engine {

struct DrawOrderKey {
  int index = 0;  // in the list the backend was given
  RenderQueue queue = RenderQueue::Opaque;
  float depth = 0.0f;  // along the camera's view axis
  int sortingOrder = 0;
};

void sortForDrawing(std::vector<DrawOrderKey>& keys);

}  // namespace engine
