#pragma once
// The breadth-first search of a hierarchy by name, for rigs whose joints sit at any depth.
//
//   Transform* hand = TransformExtension::FindDeep(rig, "Hand");
#include <string_view>

#include "engine/core/Transform.h"

class TransformExtension final {
public:
  TransformExtension() = delete;
  // The first transform named `name`, breadth first, starting with `parent` itself
  // (inactive objects too): of two matches the shallower wins, and at equal depth the one
  // under the earlier child. Null when there is none.
  static engine::Transform* FindDeep(engine::Transform& parent, std::string_view name);
};
