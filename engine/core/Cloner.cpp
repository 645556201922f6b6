#include "engine/core/Cloner.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/CompactSort.h"
#include "engine/core/DataLoaded.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// Originals get their ids in creation order, so the list is nearly sorted already; one sort
// and binary searches beat a hash map for the few hundred entries of a level.
class CloneMap final : public RefRemapper {
public:
  void add(ObjectId from, ObjectId to) { entries_.push_back({from.key(), to}); }
  void seal() {
    CompactSort::sort(entries_, [](const Entry& a, const Entry& b) { return a.from < b.from; });
  }
  ObjectId map(ObjectId id) const override {
    const std::uint64_t k = id.key();
    auto it = std::lower_bound(entries_.begin(), entries_.end(), k, [](const Entry& e, std::uint64_t v) { return e.from < v; });
    return it != entries_.end() && it->from == k ? it->to : id;
  }
  void reserve(std::size_t n) { entries_.reserve(n); }

private:
  struct Entry {
    std::uint64_t from;
    ObjectId to;
  };
  std::vector<Entry> entries_;
};

struct Pair {
  const Component* from;
  Component* to;
};

}  // namespace

class ClonerImpl {
public:
  // Copies `src` and everything below it, parents first; the copy of `src` goes under
  // `parent` (the top of the scene when null).
  static SceneObject& copy(World& w, const SceneObject& src, Transform* parent, CloneMap& map, std::vector<Pair>& pairs) {
    // The originals are listed before anything is copied: the copy may go below one of
    // them, and must not be copied in turn.
    std::vector<const SceneObject*> originals;
    walkSubtree(src.transform(), [&](const SceneObject& o) { originals.push_back(&o); });
    SceneObject* root = nullptr;
    // The copies of the objects on the way down to the one being copied, with their
    // originals: the copy of an object's parent is always among them.
    std::vector<std::pair<const Transform*, Transform*>> path;
    for (const SceneObject* from : originals) {
      const Transform* above = from->transform_->parent();
      while (!path.empty() && path.back().first != above) path.pop_back();
      SceneObject& to = copyOne(w, *from, path.empty() ? parent : path.back().second, map, pairs);
      if (root == nullptr) root = &to;
      path.emplace_back(from->transform_, to.transform_);
    }
    return *root;
  }

  // The clone takes its active state from its own flags and its new parent.
  static void takeActiveState(SceneObject& root) {
    const Transform* p = root.transform().parent();
    root.applyActive(p == nullptr || p->object().activeInHierarchy());
  }

private:
  static SceneObject& copyOne(World& w, const SceneObject& src, Transform* parent, CloneMap& map,
                              std::vector<Pair>& pairs) {
    SceneObject& dst = w.makeObject(src.name(), false);
    dst.tag_ = src.tag_;
    dst.layer_ = src.layer_;
    dst.activeSelf_ = src.activeSelf_;
    map.add(src.id(), dst.id());
    map.add(src.transform_->id(), dst.transform_->id());
    pairs.push_back({src.transform_, dst.transform_});
    if (parent != nullptr) {
      dst.transform_->parent_ = parent;
      parent->children_.push_back(dst.transform_);
      parent->watched_ = true;
    } else {
      w.addRoot(dst);
    }
    for (std::size_t i = 1; i < src.components_.size(); ++i) {
      const Component& from = *src.components_[i];
      const TypeInfo& type = from.typeInfo();
      if (!type.create) {
        Log::error("cannot clone a component of type " + type.name + ": it cannot be made on its own", &src);
        continue;
      }
      std::unique_ptr<EngineObject> made = type.create();
      Component& to = dst.adopt(std::unique_ptr<Component>(static_cast<Component*>(made.release())), from.enabled());
      map.add(from.id(), to.id());
      pairs.push_back({&from, &to});
    }
    return dst;
  }
};

SceneObject& Cloner::clone(World& world, const SceneObject& original, Transform* parent, const Vec3* position,
                           const Quat* rotation) {
  if (parent != nullptr && parent->object().isTemplate()) {
    Log::error("cannot clone into a template; the clone goes to the top of the scene", &original);
    parent = nullptr;
  }
  CloneMap map;
  std::vector<Pair> pairs;
  pairs.reserve(64);
  map.reserve(128);
  // Nothing runs until every field is copied and remapped.
  World::DeferCreation quiet(world);
  SceneObject& root = ClonerImpl::copy(world, original, parent, map, pairs);
  map.seal();
  for (const Pair& p : pairs) {
    const auto& fields = p.from->typeInfo().allFields();
    for (const FieldInfo* f : fields) f->copy(p.from, p.to);
    for (const FieldInfo* f : fields) f->remap(p.to, map);
  }
  root.setName(original.name() + "(Clone)");
  if (position != nullptr) root.transform().setPosition(*position);
  if (rotation != nullptr) root.transform().setRotation(*rotation);
  ClonerImpl::takeActiveState(root);
  announceDataLoaded(root);
  // Creation and enable callbacks run when `quiet` ends, still inside this call.
  return root;
}

}  // namespace engine
