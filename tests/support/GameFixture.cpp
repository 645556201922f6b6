/*
 * Finds objects for the tests by a path such as "Buster1/Alert": the first name is looked for
 * among the current level's direct children, then in the whole world, and each further name among
 * the children of the object before it.
 */
#include "support/GameFixture.h"

#include <stdexcept>

#include "shared/SharedObject.h"

namespace testing_support {

engine::SceneObject* GameFixture::level() const {
  auto* current = assets.find<SharedObject>("currentLevelObject");
  return current != nullptr ? current->get().get() : nullptr;
}

engine::SceneObject& GameFixture::find(const std::string& path) const {
  engine::SceneObject* root = level();
  std::size_t start = 0;
  engine::Transform* at = nullptr;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    engine::Transform* next = nullptr;
    if (at == nullptr) {
      // The level goes first, so its own object wins over one of the same name elsewhere. The loop
      // runs on after a match: of several children with one name, the last is taken.
      if (root != nullptr)
        for (engine::Transform* c : root->transform().children())
          if (c->object().name() == name) next = c;
      if (next == nullptr)
        if (engine::SceneObject* o = world.findObject(name)) next = &o->transform();
    } else {
      for (engine::Transform* c : at->children())
        if (c->object().name() == name) next = c;
    }
    if (next == nullptr) throw std::runtime_error("no object " + path);
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return at->object();
}

}  // namespace testing_support
