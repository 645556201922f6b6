#pragma once
// What a collider's world shape was computed from: its fields and the local pose of every
// transform from its own up to the root. Comparing costs a few float compares per level,
// far less than recomputing the shape, so colliders at rest are checked this way.
#include <cstdint>
#include <vector>

#include "engine/math/Types.h"
#include "engine/physics/LocalShape.h"

namespace engine {

class Collider;
class Transform;

class PoseSnapshot {
public:
  enum Change : std::uint32_t {
    kNone = 0,
    kMoved = 1U << 0U,       // a local pose up the chain changed
    kReshaped = 1U << 1U,    // the collider's fields, layer or trigger flag changed
    kReparented = 1U << 2U,  // a transform up the chain has another parent
  };

  void capture(const Collider& collider);
  // Which of the above differ now. Never reads a transform it has not first found to be
  // still in the chain, so parents destroyed since the capture are never touched.
  std::uint32_t compare(const Collider& collider) const;

private:
  struct Link {
    const Transform* transform;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  std::vector<Link> chain_;
  LocalShape shape_;
  int layer_ = 0;
  bool trigger_ = false;
};

}  // namespace engine
