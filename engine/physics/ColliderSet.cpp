/*
 * Keeps a proxy in a numbered slot for each collider that takes part, and sorts the slots into a
 * tree for those at rest, a loose list for the others, and groups by rigid body. Adding, removing
 * and changing things mostly sets flags or queues a slot; refresh then recomputes the shapes and
 * rebuilds what is out of date. A collider without a body joins the tree after enough checks
 * without change and leaves it at its next change. The tree, list and groups are thus as current
 * as the last refresh.
 */
#include "engine/physics/ColliderSet.h"

#include <algorithm>
#include <utility>

#include "engine/core/CompactSort.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {

using Place = ColliderProxy::Place;

ColliderSet::~ColliderSet() {
  // The objects outlive the physics when the world goes: they must not tell it anything.
  for (std::size_t i = 0; i < proxies_.size(); ++i) {
    Collider* c = proxies_[i].collider;
    if (c == nullptr) continue;
    c->transform().unwatch(*this, static_cast<std::int32_t>(i));
    c->takingPartIn_ = nullptr;
    c->proxySlot_ = -1;
  }
}

void ColliderSet::noteChanged(std::int32_t slot, std::uint8_t change) {
  ColliderProxy& p = at(slot);
  if (p.collider == nullptr) return;
  // The first change queues the slot and later ones just add their bits, so several changes before
  // a refresh cost one recompute.
  if (p.pending == 0) changed_.push_back(slot);
  p.pending = static_cast<std::uint8_t>(p.pending | change);
}

void ColliderSet::add(Collider& collider) {
  if (collider.proxySlot_ >= 0) return;
  std::int32_t slot = 0;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::int32_t>(proxies_.size());
    proxies_.emplace_back();
  }
  collider.proxySlot_ = slot;
  // The serial is given once and kept when the collider is disabled and enabled again, so its
  // place in the order of results does not change. 0 means none given yet.
  if (collider.physicsSerial_ == 0) collider.physicsSerial_ = ++nextSerial_;
  ColliderProxy& p = at(slot);
  p.collider = &collider;
  p.body = nullptr;
  p.serial = collider.physicsSerial_;
  p.reportedUnusable = false;
  p.stillChecks = 0;
  p.pending = 0;
  p.changedSinceCheck = false;
  // New colliders start as moving: code often places an object right after making it.
  p.place = Place::Moving;
  looseDirty_ = true;
  collider.takingPartIn_ = this;
  collider.transform().watch(*this, slot);
  capture(p, true);
  // Needs p.collider and the Moving place set above: a body found here turns Moving into Attached.
  resolveBody(p);
}

void ColliderSet::remove(Collider& collider) {
  if (collider.proxySlot_ < 0) return;
  collider.transform().unwatch(*this, collider.proxySlot_);
  collider.takingPartIn_ = nullptr;
  ColliderProxy& p = at(collider.proxySlot_);
  // The tree keeps this item until the next rebuild; the null marks its entry as gone in the
  // meantime.
  if (p.treeIndex >= 0) resting_[static_cast<std::size_t>(p.treeIndex)].collider = nullptr;
  p.treeIndex = -1;
  // Must run while p.place still holds the old place, which decides whether the tree or the loose
  // list is out of date.
  setPlace(p, Place::Free);
  if (p.body != nullptr) groupsDirty_ = true;
  p.collider = nullptr;
  p.body = nullptr;
  freeSlots_.push_back(collider.proxySlot_);
  collider.proxySlot_ = -1;
}

void ColliderSet::add(RigidBody& body) {
  if (body.bodySlot_ >= 0) return;
  body.bodySlot_ = static_cast<std::int32_t>(bodies_.size());
  bodies_.push_back(&body);
  groupsDirty_ = true;
  // Colliders on its object and below may now belong to it.
  for (Collider* c : body.object().getComponentsInChildren<Collider>(true))
    if (c->proxySlot_ >= 0) {
      at(c->proxySlot_).bodyUnknown = true;
      bodiesUnknown_ = true;
    }
}

void ColliderSet::remove(RigidBody& body) {
  const std::int32_t slot = body.bodySlot_;
  if (slot < 0) return;
  // The last body fills the gap, so removal needs no shifting. If the body is itself the last,
  // this assigns it to itself, which is why its slot is set to -1 only afterwards.
  bodies_[static_cast<std::size_t>(slot)] = bodies_.back();
  bodies_[static_cast<std::size_t>(slot)]->bodySlot_ = slot;
  bodies_.pop_back();
  body.bodySlot_ = -1;
  groupsDirty_ = true;
  for (ColliderProxy& p : proxies_)
    if (p.body == &body) {
      p.body = nullptr;
      setPlace(p, Place::Moving);
      p.bodyUnknown = true;  // a body further up may take it
      bodiesUnknown_ = true;
    }
}

// Every change of place after add goes through here, so that the right lists are marked for
// rebuilding. Leaving or entering Resting touches the tree; leaving or entering Moving or Attached
// touches the loose list.
void ColliderSet::setPlace(ColliderProxy& p, Place place) {
  if (p.place == place) return;
  if (p.place == Place::Resting || place == Place::Resting) treeDirty_ = true;
  if (p.isLoose() || place == Place::Moving || place == Place::Attached) looseDirty_ = true;
  p.place = place;
  p.stillChecks = 0;
}

void ColliderSet::capture(ColliderProxy& p, bool fieldsChanged) {
  const Collider& c = *p.collider;
  p.pose.capture(c);
  p.shape = c.worldShape();
  p.bounds = p.shape.bounds();
  p.usable = p.bounds.isFinite();
  // A little wider than the shape, so that rounding never loses a touch in the broad
  // phase (a ray running along a face, say); the exact tests decide.
  const Vec3 reach = glm::max(glm::abs(p.bounds.min), glm::abs(p.bounds.max));
  // The margin grows with the distance from the origin, as float rounding does: a box reaching out
  // to 9 is widened by 0.0001 on each side.
  const float margin = 1e-5f * (1.0f + std::max({reach.x, reach.y, reach.z}));
  p.bounds.min -= Vec3(margin);
  p.bounds.max += Vec3(margin);
  p.filter = ColliderProxy::filterFor(c.layer(), c.isTrigger);
  if (!p.usable && !p.reportedUnusable)
    Log::error("collider has a position, rotation, scale or size that is not a finite number; it takes no part "
               "until it has", &c);
  // Remembered so that the error is written once per bad spell and again if the shape recovers and
  // then fails anew.
  p.reportedUnusable = !p.usable;
  if (fieldsChanged) {
    const std::string problem = c.fieldProblem();
    if (!problem.empty()) Log::error(problem, &c);
  }
}

void ColliderSet::resolveBody(ColliderProxy& p) {
  p.bodyUnknown = false;
  RigidBody* body = p.collider->attachedRigidBody();
  if (body != p.body) {
    if (p.body != nullptr || body != nullptr) groupsDirty_ = true;
    p.body = body;
  }
  // Attached colliders are passed over by the rest count in refresh, so they stay out of the tree
  // while the body has them.
  if (body != nullptr) setPlace(p, Place::Attached);
  else if (p.place == Place::Attached) setPlace(p, Place::Moving);
}

void ColliderSet::apply(ColliderProxy& p, std::uint32_t change) {
  capture(p, (change & transform_change::kReshaped) != 0);
  // The tree holds copies of the box, shape and filter, so a resting collider that changes has to
  // leave it.
  if (p.place == Place::Resting) setPlace(p, Place::Moving);
  p.stillChecks = 0;
  p.changedSinceCheck = true;
  if ((change & transform_change::kReparented) != 0) resolveBody(p);
}

void ColliderSet::refresh(bool countStill) {
  // Bodies come first, so that the rebuild below already sees the right places and groups.
  if (bodiesUnknown_) {
    bodiesUnknown_ = false;
    for (ColliderProxy& p : proxies_)
      if (p.collider != nullptr && p.bodyUnknown) resolveBody(p);
  }
  // Recomputing reads transforms and fields only, so no change is noted meanwhile.
  for (const std::int32_t slot : changed_) {
    ColliderProxy& p = at(slot);
    // Clearing the bits here makes a second entry for the same slot harmless. One can arise when a
    // slot is freed and reused between refreshes, since add clears pending but leaves changed_
    // alone.
    const std::uint8_t change = std::exchange(p.pending, std::uint8_t{0});
    if (change != 0 && p.collider != nullptr) apply(p, change);
  }
  changed_.clear();
  // Brings loose_ up to date before the count below walks it; the second rebuild puts those that
  // have just come to rest into the tree.
  rebuild();
  if (countStill)
    for (const std::int32_t slot : loose_) {
      ColliderProxy& p = at(slot);
      if (p.place != Place::Moving) continue;
      if (std::exchange(p.changedSinceCheck, false)) continue;
      // A shape that is not finite must not rest, since the tree's median split relies on finite
      // centres.
      if (p.usable && ++p.stillChecks >= kRestAfter) setPlace(p, Place::Resting);
    }
  rebuild();
}

void ColliderSet::refreshAll() {
  for (std::size_t i = 0; i < proxies_.size(); ++i) {
    ColliderProxy& p = proxies_[i];
    if (p.collider == nullptr) continue;
    // Compares each collider with its last captured pose, which also finds changes nobody noted.
    const std::uint32_t change = p.pose.compare(*p.collider);
    if (change == PoseSnapshot::kNone) continue;
    // The moved bit is set for any difference, because pending bits of 0 would count as no change.
    std::uint8_t bits = transform_change::kMoved;
    if ((change & PoseSnapshot::kReshaped) != 0) bits = static_cast<std::uint8_t>(bits | transform_change::kReshaped);
    if ((change & PoseSnapshot::kReparented) != 0) bits = static_cast<std::uint8_t>(bits | transform_change::kReparented);
    noteChanged(static_cast<std::int32_t>(i), bits);
  }
  refresh(true);
}

void ColliderSet::recapture(const RigidBody& body) {
  for (const std::int32_t slot : collidersOf(body)) {
    ColliderProxy& p = at(slot);
    // The groups date from the last rebuild, so a slot may since have been emptied or its collider
    // given to another body.
    if (p.collider != nullptr && p.body == &body) capture(p, false);
  }
}

void ColliderSet::rebuild() {
  if (treeDirty_) {
    treeDirty_ = false;
    std::vector<BoundingTree::Item> items;
    items.reserve(proxies_.size());
    for (std::size_t i = 0; i < proxies_.size(); ++i) {
      ColliderProxy& p = proxies_[i];
      p.treeIndex = -1;
      if (p.place == Place::Resting) items.push_back({p.bounds, static_cast<std::int32_t>(i), p.filter});
    }
    tree_.build(std::move(items));
    // resting_ follows the order of the tree's items, so the index a tree query reports also finds
    // the shape here.
    resting_.clear();
    resting_.reserve(tree_.size());
    for (const BoundingTree::Item& item : tree_.items()) {
      ColliderProxy& p = at(item.slot);
      p.treeIndex = static_cast<std::int32_t>(resting_.size());
      resting_.push_back({p.shape, p.collider, p.serial, (p.filter >> 32U) != 0});
    }
  }
  if (looseDirty_) {
    looseDirty_ = false;
    loose_.clear();
    for (std::size_t i = 0; i < proxies_.size(); ++i)
      if (proxies_[i].isLoose()) loose_.push_back(static_cast<std::int32_t>(i));
  }
  if (groupsDirty_) {
    groupsDirty_ = false;
    grouped_.clear();
    for (std::size_t i = 0; i < proxies_.size(); ++i)
      if (proxies_[i].collider != nullptr && proxies_[i].body != nullptr) grouped_.push_back(static_cast<std::int32_t>(i));
    // Brings each body's colliders together, so that one range of grouped_ describes them.
    CompactSort::sort(grouped_, [this](std::int32_t a, std::int32_t b) {
      return at(a).body->bodySlot_ < at(b).body->bodySlot_;
    });
    groups_.assign(bodies_.size(), {0, 0});
    for (std::size_t i = 0; i < grouped_.size(); ++i) {
      const auto body = static_cast<std::size_t>(at(grouped_[i]).body->bodySlot_);
      // An end of 0 means the group is still empty. Sorted body slots 0, 0, 2 give the ranges
      // 0..2, 0..0 and 2..3.
      if (groups_[body].second == 0) groups_[body].first = static_cast<std::int32_t>(i);
      groups_[body].second = static_cast<std::int32_t>(i) + 1;
    }
  }
}

std::span<const std::int32_t> ColliderSet::collidersOf(const RigidBody& body) const {
  const std::int32_t slot = body.bodySlot_;
  // A body that is not registered, or was added past the end since the last rebuild, gets an empty
  // span.
  if (slot < 0 || static_cast<std::size_t>(slot) >= groups_.size()) return {};
  const auto [begin, end] = groups_[static_cast<std::size_t>(slot)];
  return {grouped_.data() + begin, static_cast<std::size_t>(end - begin)};
}

}  // namespace engine
