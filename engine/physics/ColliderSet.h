#pragma once
// The colliders and bodies that take part in physics, with their cached world shapes, and
// the broad phase over them.
//
// Keeping shapes fresh: each collider watches its transform (TransformWatcher.h), and its
// fields and its object's layer tell it when they change, so every change is noted as it
// happens (on the transform or any above it) and only the colliders noted are recomputed,
// before the next query or physics step. A collider nobody moves costs nothing.
//
// A collider that changed becomes Moving: tested one by one beside the tree. A moving
// collider that has kept still for kRestAfter of the once-per-step-or-frame checks goes
// back into the tree. Bodies' colliders are Attached and never rest. Each collider also
// keeps a snapshot of what its shape came from (PoseSnapshot): syncTransforms() compares
// every one, for changes made where nothing could tell (a vector field changed in place).
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/core/TransformWatcher.h"
#include "engine/physics/BoundingTree.h"
#include "engine/physics/ColliderProxy.h"

namespace engine {

class Collider;
class RigidBody;

class ColliderSet final : public TransformWatcher {
public:
  static constexpr std::uint16_t kRestAfter = 30;

  ColliderSet() = default;
  ~ColliderSet();
  ColliderSet(const ColliderSet&) = delete;
  ColliderSet& operator=(const ColliderSet&) = delete;

  // What a query visits: a collider with its cached shape.
  struct Candidate {
    const WorldShape& shape;
    Collider* collider;
    RigidBody* body;  // null for colliders of no body
    std::uint64_t serial;
    bool trigger;
  };

  // Membership, from the components' onEnable and onDisable.
  void add(Collider& collider);
  void remove(Collider& collider);
  void add(RigidBody& body);
  void remove(RigidBody& body);

  // Brings cached shapes, attachments and the tree up to date (see above); with
  // countStill, moving colliders that kept still since the last such call count a check
  // towards going back to rest.
  void refresh(bool countStill);
  // Whether refresh(false) would find nothing to do: no change told, nothing to rebuild.
  bool upToDate() const {
    return changed_.empty() && !bodiesUnknown_ && !treeDirty_ && !looseDirty_ && !groupsDirty_;
  }
  // The same, after comparing every collider with its snapshot.
  void refreshAll();
  // A collider's transform (or one above it), layer or fields changed.
  void noteChanged(std::int32_t slot, std::uint8_t change);
  void transformChanged(std::int32_t key, std::uint8_t change) override { noteChanged(key, change); }
  // Recomputes the shapes of a body's colliders after the physics moved it.
  void recapture(const RigidBody& body);

  // Every usable collider sharing a bit with `filter` (ColliderProxy::filterFor) whose box
  // meets the ball or the box (touching counts).
  template <class F>
  void forEachTouchingSphere(const Vec3& center, float radius, std::uint64_t filter, F&& visit);
  template <class F>
  void forEachTouchingBox(const Aabb& box, std::uint64_t filter, F&& visit) {
    forEachTouchingBox(box, filter, loose_, visit);
  }
  // The same, with only the given loose (Moving or Attached) slots tested beside the tree.
  template <class F>
  void forEachTouchingBox(const Aabb& box, std::uint64_t filter, std::span<const std::int32_t> loose, F&& visit);
  // Such colliders whose box the ray enters within reach; hitAt(candidate, reach) returns
  // the distance of a hit, more than the reach for none, or a negative value to stop.
  template <class F>
  void raycast(const Vec3& origin, const Vec3& direction, float maxDistance, std::uint64_t filter, F&& hitAt);

  const std::vector<RigidBody*>& bodies() const { return bodies_; }
  // The Moving and Attached slots, as of the last refresh.
  const std::vector<std::int32_t>& looseSlots() const { return loose_; }
  // The slots of the colliders attached to a body, as of the last refresh.
  std::span<const std::int32_t> collidersOf(const RigidBody& body) const;
  ColliderProxy& at(std::int32_t slot) { return proxies_[static_cast<std::size_t>(slot)]; }

  std::size_t colliderCount() const { return proxies_.size() - freeSlots_.size(); }
  std::size_t restingCount() const { return tree_.size(); }

private:
  // A resting collider as the tree's items list it: copied there so that queries read
  // the tree's neighbours side by side.
  struct Resting {
    WorldShape shape;
    Collider* collider;  // null once it stopped taking part (until the next rebuild)
    std::uint64_t serial;
    bool trigger;
  };

  void capture(ColliderProxy& proxy, bool fieldsChanged);
  void resolveBody(ColliderProxy& proxy);
  void setPlace(ColliderProxy& proxy, ColliderProxy::Place place);
  void apply(ColliderProxy& proxy, std::uint32_t change);
  void rebuild();
  static Candidate candidate(ColliderProxy& p) {
    return {p.shape, p.collider, p.body, p.serial, (p.filter >> 32U) != 0};
  }
  Candidate candidate(std::int32_t item) {
    const Resting& r = resting_[static_cast<std::size_t>(item)];
    return {r.shape, r.collider, nullptr, r.serial, r.trigger};
  }

  std::vector<ColliderProxy> proxies_;
  std::vector<std::int32_t> freeSlots_;
  std::vector<std::int32_t> loose_;  // Moving and Attached slots
  std::vector<std::int32_t> changed_;  // slots with pending changes
  BoundingTree tree_;                // Resting slots
  std::vector<Resting> resting_;     // in the order of tree_.items()
  std::vector<RigidBody*> bodies_;
  std::vector<std::int32_t> grouped_;  // attached slots, grouped by body
  std::vector<std::pair<std::int32_t, std::int32_t>> groups_;  // per body slot: range in grouped_
  std::uint64_t nextSerial_ = 0;
  bool treeDirty_ = false;
  bool looseDirty_ = false;
  bool groupsDirty_ = false;
  bool bodiesUnknown_ = false;
};

template <class F>
void ColliderSet::forEachTouchingSphere(const Vec3& center, float radius, std::uint64_t filter, F&& visit) {
  const float r2 = radius * radius;
  for (const std::int32_t slot : loose_) {
    ColliderProxy& p = at(slot);
    if (p.isLoose() && p.usable && (p.filter & filter) != 0 && p.bounds.distanceSquaredTo(center) <= r2)
      visit(candidate(p));
  }
  tree_.forEachTouchingSphere(center, radius, filter, [&](std::int32_t item) {
    if (resting_[static_cast<std::size_t>(item)].collider != nullptr) visit(candidate(item));
  });
}

template <class F>
void ColliderSet::forEachTouchingBox(const Aabb& box, std::uint64_t filter, std::span<const std::int32_t> loose,
                                     F&& visit) {
  for (const std::int32_t slot : loose) {
    ColliderProxy& p = at(slot);
    if (p.isLoose() && p.usable && (p.filter & filter) != 0 && p.bounds.overlaps(box)) visit(candidate(p));
  }
  tree_.forEachTouchingBox(box, filter, [&](std::int32_t item) {
    if (resting_[static_cast<std::size_t>(item)].collider != nullptr) visit(candidate(item));
  });
}

template <class F>
void ColliderSet::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, std::uint64_t filter,
                          F&& hitAt) {
  float reach = maxDistance;
  if (!loose_.empty()) {
    const Vec3 inv = ray::inverseOf(direction);
    for (const std::int32_t slot : loose_) {
      ColliderProxy& p = at(slot);
      float entry = 0.0f;
      if (!p.isLoose() || !p.usable || (p.filter & filter) == 0 ||
          !ray::entersBox(p.bounds.min, p.bounds.max, origin, inv, reach, entry))
        continue;
      const float t = hitAt(candidate(p), reach);
      if (t < 0.0f) return;
      if (t < reach) reach = t;
    }
  }
  tree_.raycast(origin, direction, reach, filter, [&](std::int32_t item, float treeReach) {
    if (resting_[static_cast<std::size_t>(item)].collider == nullptr) return std::numeric_limits<float>::infinity();
    return hitAt(candidate(item), treeReach);
  });
}

}  // namespace engine
