/*
 * Answers overlap and ray queries and runs the physics step, both on the collider set's cached
 * shapes. A query first brings those shapes up to date, lets the broad phase pick colliders by
 * layer and box, then tests each one exactly. The step moves bodies, pushes them out of solids,
 * then finds and delivers trigger contacts, each stage relying on the shapes the one before left
 * in the cache.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/ShapeContact.h"
#include "engine/physics/ShapeRaycast.h"

namespace engine {

namespace {

// How far beyond touching a pushed-out body is left, so that it no longer overlaps what
// it was pushed out of (overlap tests count touching).
constexpr float kSkin = 1e-4f;
// Push-out passes per step: a body pushed out of one wall into another gets out of both.
constexpr int kPushPasses = 4;

bool isFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Solids on the mask's layers, and triggers on them when asked for (see ColliderProxy).
std::uint64_t queryFilter(LayerMask mask, QueryTriggers triggers) {
  const std::uint64_t solids = mask.bits;
  // The low half of the filter selects solids, the high half triggers: layer 6 alone sets bit 6,
  // and Include sets bit 38 as well.
  return triggers == QueryTriggers::Include ? solids | (solids << 32U) : solids;
}

// Every solid collider, of a body or not.
constexpr std::uint64_t kSolids = 0xFFFFFFFFULL;

// Insertion sort: a query finds a handful of colliders, often already in order.
template <class T, class Less>
void sortSmall(std::vector<T>& v, Less less) {
  for (std::size_t i = 1; i < v.size(); ++i) {
    T item = v[i];
    std::size_t j = i;
    for (; j > 0 && less(item, v[j - 1]); --j) v[j] = v[j - 1];
    v[j] = item;
  }
}

}  // namespace

Physics::Physics(World& world) : world_(world) {}

void Physics::setGravity(const Vec3& gravity) {
  if (!isFinite(gravity)) {
    Log::error("Physics gravity must be finite; it stays as it was");
    return;
  }
  gravity_ = gravity;
}

void Physics::remove(Collider& collider) {
  // A negative slot means the collider has no place in the set, so there is nothing to forget or
  // remove.
  if (collider.proxySlot_ < 0) return;
  contacts_.forget(collider.physicsSerial_);
  colliders_.remove(collider);
}

void Physics::syncTransforms() { colliders_.refreshAll(); }

void Physics::prepareQuery() {
  const std::uint64_t frame = world_.time().frameCount();
  // The first query of a frame refreshes even when no change was told, because that is how still
  // colliders count towards rest. Later queries of the frame do not count, so asking often does
  // not hurry a collider into the tree.
  const bool checkResting = frame != checkedFrame_;
  // The second and later queries of a frame in which nothing moved: nothing to bring up
  // to date.
  if (!checkResting && colliders_.upToDate()) return;
  checkedFrame_ = frame;
  colliders_.refresh(checkResting);
}

// --- Queries -----------------------------------------------------------------------------

std::vector<Collider*> Physics::overlapSphere(const Vec3& center, float radius, LayerMask mask, QueryTriggers triggers) {
  std::vector<Collider*> results;
  overlapSphere(center, radius, mask, results, triggers);
  return results;
}

std::size_t Physics::overlapSphere(const Vec3& center, float radius, LayerMask mask, std::vector<Collider*>& results,
                                   QueryTriggers triggers) {
  // Cleared before the arguments are checked, so a rejected call also leaves the caller with an
  // empty list.
  results.clear();
  if (!isFinite(center) || !std::isfinite(radius) || radius < 0.0f) {
    Log::error("overlapSphere needs a finite centre and a finite radius of 0 or more; got radius " +
               std::to_string(radius));
    return 0;
  }
  prepareQuery();
  found_.clear();
  colliders_.forEachTouchingSphere(center, radius, queryFilter(mask, triggers), [&](const ColliderSet::Candidate& c) {
    if (contact::withSphere(c.shape, center, radius) && !c.collider->isDestroyRequested())
      found_.push_back({c.serial, c.collider});
  });
  // Loose colliders are visited before resting ones, so the visiting order changes as colliders
  // come to rest; sorting by serial hides that from the caller.
  sortSmall(found_, [](const Found& a, const Found& b) { return a.serial < b.serial; });
  for (const Found& f : found_) results.push_back(f.collider);
  return results.size();
}

bool Physics::validRay(const Vec3& origin, const Vec3& direction, float maxDistance) const {
  if (!isFinite(origin) || !isFinite(direction) || glm::dot(direction, direction) <= 0.0f) {
    Log::error("raycast needs a finite origin and a finite, non-zero direction");
    return false;
  }
  // Written as a negated test so that NaN is refused too, while infinity, the default distance,
  // passes.
  if (!(maxDistance >= 0.0f)) {
    Log::error("raycast needs a distance of 0 or more; got " + std::to_string(maxDistance));
    return false;
  }
  return true;
}

bool Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
  return castRay(origin, direction, maxDistance, mask, triggers, nullptr);
}

bool Physics::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
  return castRay(origin, direction, maxDistance, mask, triggers, &hit);
}

bool Physics::castRay(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                      QueryTriggers triggers, RaycastHit* hit) {
  if (!validRay(origin, direction, maxDistance)) return false;
  prepareQuery();
  // With unit length, distances along the ray are world units: direction (0, 0, 5) with a limit of
  // 10 reaches 10 units, not 50.
  const Vec3 dir = glm::normalize(direction);
  bool found = false;
  float bestDistance = 0.0f;
  Vec3 bestNormal{0.0f};
  Collider* best = nullptr;
  std::uint64_t bestSerial = 0;
  colliders_.raycast(origin, dir, maxDistance, queryFilter(mask, triggers), [&](const ColliderSet::Candidate& c,
                                                                                 float reach) {
    float t = 0.0f;
    Vec3 n{0.0f};
    // Infinity is never less than the reach, so a miss leaves the search as far-reaching as it
    // was.
    if (!ray::hitShape(c.shape, origin, dir, reach, t, n) || c.collider->isDestroyRequested()) return kUnlimited;
    if (hit == nullptr) {
      found = true;
      return -1.0f;  // any hit will do: stop
    }
    // At equal distances the lower serial wins, whichever collider the broad phase happens to
    // visit first.
    if (!found || t < bestDistance || (t == bestDistance && c.serial < bestSerial)) {
      found = true;
      bestDistance = t;
      bestNormal = n;
      best = c.collider;
      bestSerial = c.serial;
    }
    // Returning the distance shortens the reach, so colliders whose boxes start farther away are
    // skipped from here on.
    return t;
  });
  if (found && hit != nullptr) {
    hit->collider = best;
    hit->distance = bestDistance;
    hit->point = origin + dir * bestDistance;
    hit->normal = bestNormal;
  }
  return found;
}

// --- The step ------------------------------------------------------------------------------

void Physics::onPhysicsStep(float step) {
  // Counts this step's one check towards rest; the refresh after the move must not count, or a
  // step would count twice.
  colliders_.refresh(true);
  moveBodies(step);
  colliders_.refresh(false);  // the moved bodies' colliders
  sortLoose();
  for (RigidBody* body : colliders_.bodies())
    if (!body->isKinematic && !body->isDestroyRequested()) pushOut(*body);
  contacts_.detect(colliders_, looseTriggers_);
  contacts_.deliver();
}

// Splits the loose slots as the last refresh left them, so it has to follow that refresh and
// precede the push-out and contact detection. Solids of bodies that are not kinematic go in
// neither list.
void Physics::sortLoose() {
  pushers_.clear();
  looseTriggers_.clear();
  for (const std::int32_t slot : colliders_.looseSlots()) {
    const ColliderProxy& p = colliders_.at(slot);
    if (!p.usable || !p.isLoose()) continue;
    if ((p.filter >> 32U) != 0) looseTriggers_.push_back(slot);
    else if (p.body == nullptr || p.body->isKinematic) pushers_.push_back(slot);
  }
}

void Physics::moveBodies(float step) {
  for (RigidBody* body : colliders_.bodies()) {
    if (body->isKinematic || body->isDestroyRequested()) continue;
    Vec3& v = body->velocity;
    if (!isFinite(v)) {
      Log::error("RigidBody velocity is not a finite number; it is set to zero", body);
      v = Vec3(0.0f);
    }
    // Velocity changes before position, so gravity acts within the same step: from rest, -9.81
    // over 0.02 s gives -0.1962 and a move of -0.003924.
    if (body->useGravity) v += gravity_ * step;
    // Leaving the transform unwritten keeps a still body from being noted as changed.
    if (v == Vec3(0.0f)) continue;
    Transform& t = body->transform();
    t.setPosition(t.position() + v * step);
  }
}

// Works on the cached shapes alone, adding up the offsets, and writes the transform once at the
// end.
void Physics::pushOut(RigidBody& body) {
  const std::span<const std::int32_t> slots = colliders_.collidersOf(body);
  if (slots.empty()) return;
  Vec3 total{0.0f};
  for (int pass = 0; pass < kPushPasses; ++pass) {
    bool pushed = false;
    for (const std::int32_t slot : slots) {
      ColliderProxy& p = colliders_.at(slot);
      if (p.body != &body || !p.usable || p.collider->isTrigger || p.collider->isDestroyRequested()) continue;
      // A copy, because the visitor shifts p.bounds while the broad phase is still comparing
      // against this box.
      const Aabb box = p.bounds;
      colliders_.forEachTouchingBox(box, kSolids, pushers_, [&](const ColliderSet::Candidate& q) {
        if (q.body == &body || q.collider->isDestroyRequested()) return;
        if (q.body != nullptr && !q.body->isKinematic) return;
        const Penetration pen = contact::between(p.shape, q.shape);
        // Mere touching has no depth and needs no push.
        if (!pen.overlapping || pen.depth <= 0.0f) return;
        // The normal points the way the body must go: a depth of 0.25 moves it 0.2501 along it.
        const Vec3 offset = pen.normal * (pen.depth + kSkin);
        total += offset;
        pushed = true;
        // The whole body moves: all its colliders, so later tests see where it is now.
        for (const std::int32_t s : slots) {
          ColliderProxy& own = colliders_.at(s);
          own.shape.translate(offset);
          own.bounds.min += offset;
          own.bounds.max += offset;
        }
        const float into = glm::dot(body.velocity, pen.normal);
        // Only the part going into the surface is removed, so the body can slide: velocity (3, -2,
        // 0) against normal (0, 1, 0) becomes (3, 0, 0).
        if (into < 0.0f) body.velocity -= pen.normal * into;
      });
    }
    // A pass without a push means later passes would find the same, so they are skipped.
    if (!pushed) break;
  }
  if (total == Vec3(0.0f)) return;
  Transform& t = body.transform();
  t.setPosition(t.position() + total);
  // Computes the shapes again from the transform just written, so contact detection sees the body
  // where it ended up.
  colliders_.recapture(body);
}

}  // namespace engine
