/*
 * Walks the hierarchy with a queue instead of recursion: each transform taken from the front puts
 * its children at the back, behind those already waiting.
 */
#include "util/TransformExtension.h"

#include <deque>

#include "engine/core/SceneObject.h"

engine::Transform* TransformExtension::FindDeep(engine::Transform& parent, std::string_view name) {
  std::deque<engine::Transform*> queue{&parent};
  while (!queue.empty()) {
    engine::Transform* current = queue.front();
    queue.pop_front();
    if (current->object().name() == name) return current;
    for (engine::Transform* child : current->children()) queue.push_back(child);
  }
  return nullptr;
}
