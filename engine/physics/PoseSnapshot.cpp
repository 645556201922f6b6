/*
 * Records what a collider's world shape depends on and later reports, as bit flags, which parts
 * differ. capture() stores the fields and one link per transform from the collider's own up to the
 * root; compare() walks the live chain beside the stored one. Before a first capture the stored
 * chain is empty, so compare() reports a reparenting.
 */
#include "engine/physics/PoseSnapshot.h"

#include <bit>
#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {

// Bit for bit, without branches: cheaper than float compares, and a value that is not a
// number equals itself, so a broken collider is not taken for a moving one.
bool same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
// The single & evaluates every part without a jump. 0.0 and -0.0 differ in their bits and so count
// as a change.
bool same(const Vec3& a, const Vec3& b) { return same(a.x, b.x) & same(a.y, b.y) & same(a.z, b.z); }
bool same(const Quat& a, const Quat& b) { return same(a.x, b.x) & same(a.y, b.y) & same(a.z, b.z) & same(a.w, b.w); }
bool same(const LocalShape& a, const LocalShape& b) {
  return (a.kind == b.kind) & same(a.center, b.center) & same(a.size, b.size) & same(a.radius, b.radius) &
         same(a.height, b.height) & (a.axis == b.axis);
}

}  // namespace

void PoseSnapshot::capture(const Collider& collider) {
  shape_ = collider.localShape();
  layer_ = collider.layer();
  trigger_ = collider.isTrigger;
  chain_.clear();
  for (const Transform* t = &collider.transform(); t != nullptr; t = t->parent())
    chain_.push_back({t, t->localPosition(), t->localRotation(), t->localScale()});
}

std::uint32_t PoseSnapshot::compare(const Collider& collider) const {
  const bool fields = same(collider.localShape(), shape_) & (collider.layer() == layer_) & (collider.isTrigger == trigger_);
  std::uint32_t change = fields ? kNone : kReshaped;
  const Transform* t = &collider.transform();
  for (std::size_t i = 0; i < chain_.size(); ++i) {
    const Link& link = chain_[i];
    // Only the pointer is compared before returning, so a stale link is not followed. A chain that
    // has become shorter ends here too, with t null.
    if (t != link.transform) return change | kReparented | kMoved;
    if (!(same(t->localPosition(), link.position) & same(t->localRotation(), link.rotation) &
          same(t->localScale(), link.scale)))
      change |= kMoved;
    t = t->parent();
  }
  // The stored links all matched but the live chain goes on: the former root now has a parent.
  if (t != nullptr) change |= kReparented | kMoved;
  return change;
}

}  // namespace engine
