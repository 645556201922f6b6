/*
 * Turns a chain of parent links into a JSON pointer: steps are gathered from the innermost
 * outwards, then written in reverse, outermost first.
 */
#include "engine/scene/LoadPlace.h"

#include <vector>

#include "engine/scene/JsonText.h"

namespace engine {

std::string LoadPlace::pointer() const {
  std::vector<const LoadPlace*> steps;
  for (const LoadPlace* p = this; p->parent_ != nullptr; p = p->parent_) steps.push_back(p);
  std::string out;
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    out += '/';
    out += (*it)->isIndex_ ? std::to_string((*it)->index_) : jsonPointerStep((*it)->key_);
  }
  return out;
}

}  // namespace engine
