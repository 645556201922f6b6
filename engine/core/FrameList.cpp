#include "engine/core/FrameList.h"

#include <algorithm>

#include "engine/core/MissingReference.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"

namespace engine {

namespace {
// A frame list is walked in order but its components lie wherever they were made, which the
// processor cannot guess: the loop asks for the components a few places ahead, and for
// their transforms once the component itself has arrived. It asks for the cache lines a
// component spans, up to a few: a callback that reads fields at the far end of its object
// (a walk's legs after its own state) would otherwise wait for them, while asking for more
// than an object holds, or for the whole of a large one, costs more than it saves.
constexpr std::size_t kAhead = 8;
constexpr std::uintptr_t kLine = 64;
constexpr std::uint32_t kMostBytes = 7 * kLine;
// A list whose components span less than this stays in the processor's own cache from frame
// to frame: asking for more than the first two lines of each only costs instructions.
constexpr std::size_t kCachedBytes = 128 * 1024;
inline void prefetchComponent(const Component* c, std::uint32_t reach) {
  const char* at = reinterpret_cast<const char*>(c);
  __builtin_prefetch(at);
  for (std::uint32_t offset = kLine; offset < reach; offset += kLine) __builtin_prefetch(at + offset);
}
inline void prefetchTransformOf(const Component* c) { c->transform().prefetchPose(); }
// How far past the start of the component's first cache line its object ends: the loop
// asks for the lines below that, at least two (the base's fields and the first of its own)
// and at most kMostBytes' worth.
std::uint32_t reachOf(const Component& c) {
  const std::uintptr_t intoLine = reinterpret_cast<std::uintptr_t>(&c) % kLine;
  return static_cast<std::uint32_t>(std::clamp<std::size_t>(intoLine + c.typeInfo().size, 2 * kLine, kMostBytes));
}
}  // namespace

void FrameList::add(Component& component) {
  const int order = component.typeInfo().updateOrder;
  // Most components are of the default order and start after those already listed.
  const std::uint32_t reach = reachOf(component);
  reachTotal_ += reach;
  if (orders_.empty() || orders_.back() <= order) {
    components_.push_back(&component);
    reach_.push_back(reach);
    orders_.push_back(order);
    return;
  }
  const auto at = std::upper_bound(orders_.begin(), orders_.end(), order);
  const auto offset = at - orders_.begin();
  orders_.insert(at, order);
  components_.insert(components_.begin() + offset, &component);
  reach_.insert(reach_.begin() + offset, reach);
}

template <void (Component::*Callback)()>
void FrameList::run() const {
  // Called by name, each callback is one virtual call per component, cheaper than a call
  // through a member pointer.
  const std::size_t n = components_.size();
  const std::uint32_t most = reachTotal_ > kCachedBytes ? kMostBytes : 2 * kLine;
  for (std::size_t i = 0; i < n && i < kAhead; ++i) prefetchComponent(components_[i], std::min(reach_[i], most));
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (i + kAhead < n) prefetchComponent(components_[i + kAhead], std::min(reach_[i + kAhead], most));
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
    if (components_[i]->lifecycle() == Lifecycle::Destroyed) {
      reachTotal_ -= reach_[i];
      continue;
    }
    components_[out] = components_[i];
    reach_[out] = reach_[i];
    orders_[out] = orders_[i];
    ++out;
  }
  components_.resize(out);
  reach_.resize(out);
  orders_.resize(out);
}

}  // namespace engine
