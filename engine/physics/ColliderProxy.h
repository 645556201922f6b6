#pragma once
// What the physics keeps about one collider that takes part: its world shape and box as
// last computed, what they were computed from, and where it is kept.
#include <cstdint>

#include "engine/physics/Aabb.h"
#include "engine/physics/PoseSnapshot.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Collider;
class RigidBody;

struct ColliderProxy {
  enum class Place : std::uint8_t {
    Free,      // slot not in use
    Resting,   // in the tree
    Moving,    // moved lately or new: tested one by one beside the tree
    Attached,  // belongs to a body: as Moving, and never rests
  };

  Collider* collider = nullptr;  // valid from the collider's onEnable to its onDisable
  RigidBody* body = nullptr;     // valid from the body's onEnable to its onDisable
  WorldShape shape;
  Aabb bounds;
  PoseSnapshot pose;
  std::uint64_t serial = 0;
  std::uint64_t filter = 0;       // filterFor(layer, trigger) as last seen
  std::int32_t treeIndex = -1;    // its item in the tree while Resting and built
  Place place = Place::Free;
  bool usable = false;            // shape finite: takes part
  bool reportedUnusable = false;  // the error line for a non-finite shape was written
  bool bodyUnknown = true;        // the attached body is to be looked up again
  std::uint16_t stillChecks = 0;  // checks in a row without change, while Moving
  std::uint8_t pending = 0;       // changes told since the last refresh (transform_change bits)
  bool changedSinceCheck = false; // changed since the last once-per-step-or-frame check

  bool isLoose() const { return place == Place::Moving || place == Place::Attached; }

  // The bits by which queries pick colliders: the layer's bit, in the upper half for a
  // trigger. A query for layers M takes solids by M and, when it includes triggers,
  // triggers by M << 32.
  static std::uint64_t filterFor(int layer, bool trigger) {
    const std::uint64_t bit = std::uint64_t{1} << (static_cast<std::uint32_t>(layer) & 31U);
    return trigger ? bit << 32U : bit;
  }
};

}  // namespace engine
