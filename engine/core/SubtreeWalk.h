#pragma once
// The one walk over a scene hierarchy: depth first, each object before its children and the
// children in their order. Every walk of the engine goes this way, so lookups, creation,
// activation and destruction all meet the objects of a subtree in the same order.
//
//   walkSubtree(root.transform(), [&](SceneObject& o) {
//     if (!o.activeInHierarchy()) return Walk::Past;  // nothing below it is active either
//     return o.getComponent<Camera>() != nullptr ? Walk::Stop : Walk::Into;
//   });
//
// A visit may change objects but not the hierarchy; walks whose callbacks may add, move or
// destroy objects take the ids first (subtreeIds) and look each object up when its turn
// comes.
#include <type_traits>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/core/Transform.h"

namespace engine {

class SceneObject;

// What a visit asks for next: its children, none of them, or the end of the walk.
enum class Walk { Into, Past, Stop };

// Visits `root`'s object and everything below it. A visit returns a Walk, or nothing to go
// on into the children. False when a visit stopped the walk.
template <class Visit>
bool walkSubtree(const Transform& root, Visit&& visit) {
  std::vector<const Transform*> stack{&root};
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    Walk next = Walk::Into;
    if constexpr (std::is_void_v<decltype(visit(t->object()))>) visit(t->object());
    else next = visit(t->object());
    if (next == Walk::Stop) return false;
    if (next == Walk::Past) continue;
    const auto& kids = t->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
  }
  return true;
}

// The ids of the objects of a subtree, in the walk's order.
std::vector<ObjectId> subtreeIds(const Transform& root);

}  // namespace engine
