/*
 * Lists a subtree's ids in walk order, for callers that then change it.
 */
#include "engine/core/SubtreeWalk.h"

#include "engine/core/SceneObject.h"

namespace engine {

std::vector<ObjectId> subtreeIds(const Transform& root) {
  std::vector<ObjectId> ids;
  walkSubtree(root, [&](const SceneObject& o) { ids.push_back(o.id()); });
  return ids;
}

}  // namespace engine
