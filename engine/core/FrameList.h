#pragma once
// The components that one per-frame callback (onFrame, onLateFrame or onPhysicsStep) calls,
// in update order: by their type's order (UpdateOrder.h), and within one order in the order
// they started. A component is listed when it starts and stays listed while it is disabled;
// it leaves the list when its life has ended, before it is freed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class FrameList {
public:
  // Lists a component that has just started. The world changes a list only between its runs.
  void add(Component& component);
  // Calls `Callback` on every listed component that is started (not disabled, not on its
  // way out), in the list's order.
  template <void (Component::*Callback)()>
  void run() const;
  // Drops the components whose life has ended (Lifecycle::Destroyed).
  void dropDestroyed();

  std::size_t size() const { return components_.size(); }

private:
  std::vector<Component*> components_;
  // How many bytes of each component the loop asks for ahead of its call, side by side.
  std::vector<std::uint32_t> reach_;
  std::size_t reachTotal_ = 0;
  std::vector<int> orders_;  // each component's type's order, side by side
};

}  // namespace engine
