#include "engine/core/FrameList.h"

#include <algorithm>

#include "engine/core/MissingReference.h"
#include "engine/core/TypeInfo.h"

namespace engine {

namespace {
// A frame list is walked in order but its components lie wherever they were made, which the
// processor cannot guess: the loop asks for the components a few places ahead, and for
// their transforms once the component itself has arrived.
constexpr std::size_t kAhead = 8;
inline void prefetchComponent(const Component* c) {
  __builtin_prefetch(c);
  __builtin_prefetch(reinterpret_cast<const char*>(c) + 64);
}
inline void prefetchTransformOf(const Component* c) { __builtin_prefetch(&c->transform()); }
}  // namespace

void FrameList::add(Component& component) {
  const int order = component.typeInfo().updateOrder;
  // Most components are of the default order and start after those already listed.
  if (orders_.empty() || orders_.back() <= order) {
    components_.push_back(&component);
    orders_.push_back(order);
    return;
  }
  const auto at = std::upper_bound(orders_.begin(), orders_.end(), order);
  const auto offset = at - orders_.begin();
  orders_.insert(at, order);
  components_.insert(components_.begin() + offset, &component);
}

template <void (Component::*Callback)()>
void FrameList::run() const {
  // Called by name, each callback is one virtual call per component, cheaper than a call
  // through a member pointer.
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n && i < kAhead; ++i) prefetchComponent(components_[i]);
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (i + kAhead < n) prefetchComponent(components_[i + kAhead]);
    if (i + kAhead / 2 < n) prefetchTransformOf(components_[i + kAhead / 2]);
    Component* c = components_[i];
    if (c->lifecycle() != Lifecycle::Started) continue;
    runGuarded(c, [c] { (c->*Callback)(); });
  }
}

template void FrameList::run<&Component::onFrame>() const;
template void FrameList::run<&Component::onLateFrame>() const;
template void FrameList::run<&Component::onPhysicsStep>() const;

void FrameList::dropDestroyed() {
  std::size_t out = 0;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (components_[i]->lifecycle() == Lifecycle::Destroyed) continue;
    components_[out] = components_[i];
    orders_[out] = orders_[i];
    ++out;
  }
  components_.resize(out);
  orders_.resize(out);
}

}  // namespace engine
