/*
 * Finds the trigger pairs that touch after a step and calls onTriggerContact for those that did
 * not touch the step before. detect() collects pairs in next_, queues the new ones in pending_ and
 * makes the list the new touching_; deliver() works through pending_ by way of tell(). Pairs hold
 * serials and object ids, not pointers, so a callback may destroy a collider. forget() may be
 * called between the two or from within a callback.
 */
#include "engine/physics/TriggerContacts.h"

#include <algorithm>

#include "engine/core/MissingReference.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderSet.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/ShapeContact.h"

namespace engine {

namespace {

bool takesPart(const Collider* c) { return c != nullptr && c->isLive(); }

Collider* findCollider(ObjectId id) { return EngineObject::find<Collider>(id); }

}  // namespace

void TriggerContacts::detect(ColliderSet& colliders, std::span<const std::int32_t> looseTriggers) {
  next_.clear();
  for (RigidBody* body : colliders.bodies()) {
    for (const std::int32_t slot : colliders.collidersOf(*body)) {
      const ColliderProxy& p = colliders.at(slot);
      if (p.collider == nullptr || p.body != body || !p.usable || p.collider->isDestroyRequested()) continue;
      const Aabb box = p.bounds;
      // The upper 32 bits of a filter are non-zero for a trigger, so a solid asks for those bits
      // alone.
      const bool pTrigger = (p.filter >> 32U) != 0;
      // A solid meets only triggers; a trigger meets everything.
      const std::uint64_t wanted = pTrigger ? ~std::uint64_t{0} : ~std::uint64_t{0} << 32U;
      const std::span<const std::int32_t> loose =
          pTrigger ? std::span<const std::int32_t>(colliders.looseSlots()) : looseTriggers;
      colliders.forEachTouchingBox(box, wanted, loose, [&](const ColliderSet::Candidate& q) {
        // Colliders of one body never pair up. A candidate without a body is exempt from the
        // serial test below, as it is met only from this side.
        if (q.collider == p.collider || q.body == p.body || q.collider->isDestroyRequested()) return;
        // Two bodies' colliders meet twice, once from each side: keep one.
        if (q.body != nullptr && q.serial < p.serial) return;
        const bool qTrigger = q.trigger;
        if (!pTrigger && !qTrigger) return;
        if (!contact::between(p.shape, q.shape).overlapping) return;
        Pair pair;
        pair.low = std::min(p.serial, q.serial);
        pair.high = std::max(p.serial, q.serial);
        // The trigger's object is told first; between two triggers, the older one's.
        const bool pFirst = pTrigger && (!qTrigger || p.serial < q.serial);
        pair.first = pFirst ? p.collider->id() : q.collider->id();
        pair.second = pFirst ? q.collider->id() : p.collider->id();
        next_.push_back(pair);
      });
    }
  }
  // Sorting brings repeated pairs together for unique() and lets the loop below walk both lists
  // just once.
  std::sort(next_.begin(), next_.end());
  next_.erase(std::unique(next_.begin(), next_.end(), sameKey), next_.end());
  // Pairs in next_ but not in touching_ have just started to touch.
  auto was = touching_.begin();
  // With 1-4 and 2-5 touching before and 2-5 and 3-6 now, only 3-6 is queued.
  for (const Pair& pair : next_) {
    while (was != touching_.end() && *was < pair) ++was;
    if (was == touching_.end() || !sameKey(*was, pair)) pending_.push_back(pair);
  }
  // next_ takes over the old list, whose storage the next detect() clears and fills again.
  touching_.swap(next_);
}

void TriggerContacts::deliver() {
  // Callbacks may disable colliders (forget marks their calls) but never add calls.
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    const Pair pair = pending_[i];
    if (pair.dropped) continue;
    // When the pair is dropped during the first object's calls, the other object is not told.
    if (!tell(i, pair.first, pair.second)) continue;
    tell(i, pair.second, pair.first);
  }
  pending_.clear();
}

bool TriggerContacts::tell(std::size_t pending, ObjectId receiver, ObjectId other) {
  Collider* r = findCollider(receiver);
  Collider* o = findCollider(other);
  if (!takesPart(r) || !takesPart(o)) return false;
  // Ids are gathered first because a callback may add or remove components while the list is being
  // walked.
  std::vector<ObjectId> receivers;
  for (const auto& c : r->object().components())
    if ((c->typeInfo().callbacks & kCallsTriggerContact) != 0) receivers.push_back(c->id());
  for (const ObjectId id : receivers) {
    // Each call may change the scene: look everything up again.
    r = findCollider(receiver);
    o = findCollider(other);
    if (pending_[pending].dropped || !takesPart(r) || !takesPart(o)) return false;
    auto* c = EngineObject::find<Component>(id);
    // A receiver that an earlier call removed or switched off is passed over; the others are still
    // told.
    if (c == nullptr || !c->isLive()) continue;
    runGuarded(c, [c, o] { c->onTriggerContact(*o); });
  }
  return true;
}

void TriggerContacts::forget(std::uint64_t serial) {
  // Erasing keeps the order of the rest, so touching_ stays sorted for detect().
  std::erase_if(touching_, [serial](const Pair& p) { return p.low == serial || p.high == serial; });
  // Calls are marked, not erased, because deliver() may be in the middle of pending_ and goes by
  // index.
  for (Pair& p : pending_)
    if (p.low == serial || p.high == serial) p.dropped = true;
}

}  // namespace engine
