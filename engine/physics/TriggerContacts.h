#pragma once
// Trigger contacts: which collider pairs touch a trigger volume, step after step, and the
// calls for the pairs that start to touch.
//
// A pair counts when one of its colliders is a trigger, at least one of the two belongs
// to a rigid body, they belong to different bodies and their shapes overlap (touching
// counts). detect() runs after the step's movement and push-out and only records; deliver()
// then makes the calls, so no callback runs while the step is being worked out.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/ObjectId.h"

namespace engine {

class Collider;
class ColliderSet;

class TriggerContacts {
public:
  // `looseTriggers`: the triggers among the colliders that are not at rest.
  void detect(ColliderSet& colliders, std::span<const std::int32_t> looseTriggers);
  // For each pair that started to touch: onTriggerContact on the components of the
  // trigger's object (they get the other collider), then on those of the other object
  // (they get the trigger). A pair whose collider has been disabled or destroyed, or
  // whose object has been deactivated or destroyed, in the meantime is dropped.
  void deliver();
  // The collider no longer takes part: its pairs count as left, its calls are dropped.
  void forget(std::uint64_t serial);

  std::size_t touchingCount() const { return touching_.size(); }

private:
  struct Pair {
    std::uint64_t low;   // serials, low < high: the key
    std::uint64_t high;
    ObjectId first;      // told first: the trigger (the older one when both are)
    ObjectId second;
    bool dropped = false;

    friend bool operator<(const Pair& a, const Pair& b) { return a.low != b.low ? a.low < b.low : a.high < b.high; }
  };

  static bool sameKey(const Pair& a, const Pair& b) { return a.low == b.low && a.high == b.high; }
  // Calls the components of `receiver`'s object; false when the pair is to be dropped.
  bool tell(std::size_t pending, ObjectId receiver, ObjectId other);

  std::vector<Pair> touching_;  // sorted
  std::vector<Pair> next_;
  std::vector<Pair> pending_;
};

}  // namespace engine
