/*
 * Gathers guides on the first current() of a frame and hands back the same list until the frame
 * count changes or setShown() drops it.
 */
#include "engine/guides/GuideService.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

void GuideService::setShown(bool shown) {
  shown_ = shown;
  gathered_ = false;
  guides_.clear();
}

const Guides& GuideService::current() {
  if (!shown_) return guides_;
  const std::uint64_t frame = world_.time().frameCount();
  if (gathered_ && frame == frame_) return guides_;
  guides_.clear();
  world_.forEachLive(kCallsDrawGuides, [this](Component& c) {
    guides_.beginOwner(c.object().name());
    c.onDrawGuides(guides_);
  });
  // Leaves no component's name, colour or matrix in force after the walk.
  guides_.beginOwner({});
  gathered_ = true;
  frame_ = frame;
  ++gatherings_;
  return guides_;
}

void GuideService::onRender() {
  if (shown_) current();
}

}  // namespace engine
