/*
 * Builds scene objects, attaches their components and carries active-state changes down the
 * hierarchy. A new component is first adopted (owner, transform and enabled flag set), then given
 * its live flag and synced with the world. Activation runs in two passes: applyActive settles the
 * flags of the whole subtree, and only then does refreshActive stop routines and sync components,
 * so callbacks start from settled flags.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

// The transform is wired by hand, since adopt copies transform_, which is still null here; it
// points to itself and takes slot 0.
SceneObject::SceneObject(World& world, std::string name, bool isTemplate) : world_(&world), isTemplate_(isTemplate) {
  setName(std::move(name));
  components_.reserve(4);
  auto t = std::make_unique<Transform>();
  t->object_ = this;
  t->Component::transform_ = t.get();
  transform_ = t.get();
  components_.push_back(std::move(t));
  updateLive();
}

void SceneObject::updateLive() {
  setLive(activeInHierarchy_ && !destroyRequested_ && !isTemplate_);
  for (auto& c : components_) c->updateLive();
}

SceneObject::~SceneObject() = default;

Component& SceneObject::adopt(std::unique_ptr<Component> component, bool enabled) {
  component->object_ = this;
  component->transform_ = transform_;
  component->enabled_ = enabled;
  components_.push_back(std::move(component));
  world_->noteHierarchyChange();
  return *components_.back();
}

void SceneObject::attach(std::unique_ptr<Component> component) {
  // Read before the move, because adopt overwrites enabled_ with the value it is given.
  const bool enabled = component->enabled_;
  Component& c = adopt(std::move(component), enabled);
  c.updateLive();
  world_->noteDeferred(*this);
  world_->sync(c);
}

Component& SceneObject::addComponent(const TypeInfo& type) {
  if (!type.create) {
    Log::error("cannot add a component of type " + type.name + ": it cannot be made on its own", this);
    return *transform_;
  }
  std::unique_ptr<EngineObject> made = type.create();
  auto* c = dynamic_cast<Component*>(made.get());
  if (c == nullptr) {
    Log::error("cannot add " + type.name + ": it is not a component", this);
    return *transform_;
  }
  // Until the cast succeeds `made` owns the object, so one that is no component is freed on
  // return.
  made.release();
  attach(std::unique_ptr<Component>(c));
  return *c;
}

Component* SceneObject::getComponent(const TypeInfo& type) const {
  for (const auto& c : components_)
    if (c->typeInfo().isA(type)) return c.get();
  return nullptr;
}

void SceneObject::setLayer(int layer) {
  // Keeps the low five bits: 32 becomes 0 and -1 becomes 31.
  const int wrapped = layer & 31;
  if (wrapped == layer_) return;
  layer_ = wrapped;
  if (transform_ != nullptr) transform_->noteOwnChange(transform_change::kReshaped);
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActive();
}

std::vector<SceneObject*> SceneObject::applyActive(bool parentActive) {
  world_->noteHierarchyChange();
  std::vector<SceneObject*> changed;
  walkSubtree(*transform_, [&](SceneObject& o) {
    // Parents come first: an object's parent already has its new state.
    const Transform* parent = o.transform_->parent();
    // The start object takes the given state; below it, one inactive ancestor makes `now` false
    // whatever activeSelf_ says.
    const bool above = &o == this ? parentActive : parent->object().activeInHierarchy_;
    const bool now = o.activeSelf_ && above;
    if (now != o.activeInHierarchy_) {
      o.activeInHierarchy_ = now;
      changed.push_back(&o);
    }
    o.updateLive();
  });
  return changed;
}

void SceneObject::refreshActive() {
  const Transform* parent = transform_->parent();
  const std::vector<SceneObject*> changed = applyActive(parent == nullptr || parent->object().activeInHierarchy());
  if (changed.empty() || isTemplate_) return;
  // Callbacks may change the hierarchy again: bring each changed object in line with its
  // state as it is when its turn comes.
  std::vector<ObjectId> ids;
  // Ids rather than pointers: a callback may destroy an object whose turn is still to come.
  for (SceneObject* o : changed) ids.push_back(o->id());
  for (ObjectId id : ids) {
    auto* o = EngineObject::find<SceneObject>(id);
    if (o == nullptr) continue;
    if (!o->activeInHierarchy_) world_->routines().stopAll(*o);
    // Indexed, with size() read each time, as a callback that adds a component may reallocate
    // components_.
    for (std::size_t i = 0; i < o->components_.size(); ++i) world_->sync(*o->components_[i]);
  }
}

}  // namespace engine
