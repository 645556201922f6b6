#include "engine/core/World.h"

#include <algorithm>
#include <utility>

#include "engine/core/Cloner.h"
#include "engine/core/MissingReference.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPreferences.h"

namespace engine {

namespace {
World* gCurrent = nullptr;
std::uint64_t gWorldsMade = 0;
// Clock comparisons allow this much rounding, so that 50 steps of 0.02 s make one second.
constexpr double kClockMargin = 1e-6;
// At most this many physics steps run in one frame; time beyond them is dropped, so that a
// long stall does not make the game spend its next frames catching up.
constexpr int kMaxPhysicsStepsPerFrame = 8;
}  // namespace

World::World(std::unique_ptr<Clock> clock) : serial_(++gWorldsMade), clock_(std::move(clock)) {
  if (!clock_) clock_ = std::make_unique<FixedStepClock>();
  gCurrent = this;
}

World::~World() {
  // Services may hold on to components: they go first. Routines go before the objects
  // whose members their frames point at. Nothing is called back: the run is over.
  serviceOrder_.clear();
  servicesBySlot_.clear();
  // The last made first: a service may hold on to one made before it.
  while (!services_.empty()) services_.pop_back();
  routines_.clear();
  roots_.clear();
  objects_.clear();
  if (gCurrent == this) gCurrent = nullptr;
}

World* World::current() { return gCurrent; }

std::size_t World::nextServiceSlot() {
  static std::size_t next = 0;
  return next++;
}

Preferences& World::preferences() {
  if (preferences_ != nullptr) return *preferences_;
  if (!fallbackPreferences_) fallbackPreferences_ = std::make_unique<MemoryPreferences>();
  return *fallbackPreferences_;
}

SceneObject& World::makeObject(std::string name, bool isTemplate) {
  auto owned = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name), isTemplate));
  SceneObject& ref = *owned;
  ref.worldSlot_ = objects_.size();
  objects_.push_back(std::move(owned));
  noteHierarchyChange();
  noteDeferred(ref);
  return ref;
}

SceneObject& World::createObject(std::string name, Transform* parent) {
  SceneObject& o = makeObject(std::move(name), false);
  addRoot(o);
  if (parent != nullptr) o.transform().setParent(parent, false);
  // A bare object has only its transform, which has no callbacks to run.
  return o;
}

SceneObject& World::createTemplate(std::string name) { return makeObject(std::move(name), true); }

void World::addRoot(SceneObject& object) {
  if (!object.isTemplate()) roots_.push_back(&object);
}

void World::removeRoot(SceneObject& object) {
  auto it = std::find(roots_.begin(), roots_.end(), &object);
  if (it != roots_.end()) roots_.erase(it);
}

std::size_t World::rootIndex(const SceneObject& object) const {
  auto it = std::find(roots_.begin(), roots_.end(), &object);
  return static_cast<std::size_t>(it - roots_.begin());
}

SceneObject* World::findObject(std::string_view name) const {
  SceneObject* found = nullptr;
  for (SceneObject* root : roots_) {
    const bool searching = walkSubtree(root->transform(), [&](SceneObject& o) {
      if (o.name() != name) return Walk::Into;
      found = &o;
      return Walk::Stop;
    });
    if (!searching) break;
  }
  return found;
}

SceneObject& World::instantiate(const SceneObject& original, Transform* parent) {
  return Cloner::clone(*this, original, parent, nullptr, nullptr);
}

SceneObject& World::instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                                Transform* parent) {
  return Cloner::clone(*this, original, parent, &position, &rotation);
}

// --- Lifecycle -------------------------------------------------------------------------

void World::transition(Component& c, Lifecycle to) {
  const Lifecycle from = c.lifecycle_;
  if (!isStep(from, to)) return;
  // The new stage first: a callback that changes the component again starts from there.
  c.lifecycle_ = to;
  if (isDestroyRequested(to) && !isDestroyRequested(from)) {
    c.updateLive();
    return;  // asked for: the callbacks come at the end of the frame
  }
  switch (to) {
    case Lifecycle::New: break;
    case Lifecycle::Created:
      if (from == Lifecycle::New) runGuarded(&c, [&] { c.onCreate(); });
      else runGuarded(&c, [&] { c.onDisable(); });
      break;
    case Lifecycle::Enabled:
      runGuarded(&c, [&] { c.onEnable(); });
      startQueue_.push_back(c.id());
      break;
    case Lifecycle::Started:
      if (from == Lifecycle::Disabled) {
        runGuarded(&c, [&] { c.onEnable(); });
        break;
      }
      runGuarded(&c, [&] { c.onFirstFrame(); });
      list(c);
      break;
    case Lifecycle::Disabled:
    case Lifecycle::Destroying: runGuarded(&c, [&] { c.onDisable(); }); break;
    case Lifecycle::Leaving: break;
    case Lifecycle::Destroyed:
      if (from == Lifecycle::Destroying) runGuarded(&c, [&] { c.onDestroy(); });
      break;
  }
}

void World::sync(Component& c) {
  if (!started_ || deferCreation_ > 0 || c.isDestroyRequested()) return;
  SceneObject& o = *c.object_;
  if (o.isTemplate_) return;
  auto disable = [&] {
    if (c.lifecycle_ == Lifecycle::Enabled) transition(c, Lifecycle::Created);
    else if (c.lifecycle_ == Lifecycle::Started) transition(c, Lifecycle::Disabled);
  };
  if (!o.activeInHierarchy_) {
    disable();
    return;
  }
  if (c.lifecycle_ == Lifecycle::New) {
    transition(c, Lifecycle::Created);
    if (c.isDestroyRequested() || !o.activeInHierarchy_) return;
  }
  if (!c.enabled_) disable();
  else if (c.lifecycle_ == Lifecycle::Created) transition(c, Lifecycle::Enabled);
  else if (c.lifecycle_ == Lifecycle::Disabled) transition(c, Lifecycle::Started);
}

void World::syncSubtree(SceneObject& root) {
  // Callbacks may add or remove children: walk by ids so that nothing freed is touched.
  for (ObjectId id : subtreeIds(root.transform())) {
    auto* o = EngineObject::find<SceneObject>(id);
    if (o == nullptr) continue;
    for (std::size_t i = 0; i < o->components_.size(); ++i) sync(*o->components_[i]);
    if (!o->activeInHierarchy_) routines_.stopAll(*o);
  }
}

void World::condemn(Component& c) {
  switch (c.lifecycle_) {
    case Lifecycle::New: transition(c, Lifecycle::Destroyed); break;
    case Lifecycle::Created:
    case Lifecycle::Disabled: transition(c, Lifecycle::Destroying); break;
    case Lifecycle::Enabled:
    case Lifecycle::Started: transition(c, Lifecycle::Leaving); break;
    default: break;  // already on its way
  }
}

void World::finishDisabling(Component& c) {
  condemn(c);  // come since its object's destruction was asked for
  transition(c, Lifecycle::Destroying);
}

void World::finishDestroying(Component& c) {
  finishDisabling(c);
  transition(c, Lifecycle::Destroyed);
}

void World::list(Component& c) {
  const std::uint32_t calls = c.typeInfo().callbacks;
  if ((calls & kCallsFrame) != 0) frameList_.add(c);
  if ((calls & kCallsLateFrame) != 0) lateList_.add(c);
  if ((calls & kCallsPhysicsStep) != 0) physicsList_.add(c);
}

void World::dropDestroyed(std::uint32_t callbacks) {
  if ((callbacks & kCallsFrame) != 0) frameList_.dropDestroyed();
  if ((callbacks & kCallsLateFrame) != 0) lateList_.dropDestroyed();
  if ((callbacks & kCallsPhysicsStep) != 0) physicsList_.dropDestroyed();
}

// --- Frame -----------------------------------------------------------------------------

void World::startScene() {
  started_ = true;
  routines_.setClocks(0, 0.0, 0.0);
  std::vector<ObjectId> ids;
  for (SceneObject* r : roots_) ids.push_back(r->id());
  for (ObjectId id : ids)
    if (auto* r = EngineObject::find<SceneObject>(id)) syncSubtree(*r);
}

void World::runFirstFrames() {
  // Components that become enabled during this pass start in it too.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = EngineObject::find<Component>(startQueue_[i]);
    if (c != nullptr && c->lifecycle_ == Lifecycle::Enabled) transition(*c, Lifecycle::Started);
  }
  startQueue_.clear();
}

void World::physicsSteps() {
  const double step = static_cast<double>(time_.fixedDeltaTime());
  physicsAccumulator_ = std::min(physicsAccumulator_ + static_cast<double>(time_.deltaTime()),
                                 step * kMaxPhysicsStepsPerFrame);
  while (physicsAccumulator_ + kClockMargin >= step) {
    physicsAccumulator_ -= step;
    time_.setInPhysicsStep(true);
    physicsList_.run<&Component::onPhysicsStep>();
    for (std::size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->onPhysicsStep(time_.fixedDeltaTime());
    time_.setInPhysicsStep(false);
  }
  if (physicsAccumulator_ < 0.0) physicsAccumulator_ = 0.0;
}

void World::frame() {
  if (!started_) startScene();
  time_.beginFrame(clock_->nextDelta());
  routines_.setClocks(time_.frameCount(), time_.time(), time_.unscaledTime());

  if (inputBackend_ != nullptr) inputBackend_->poll(input_, time_.unscaledTime());
  else input_.beginFrame();

  physicsSteps();
  runFirstFrames();
  frameList_.run<&Component::onFrame>();
  routines_.resumeAll(time_.frameCount(), time_.time(), time_.unscaledTime());
  for (std::size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->onAnimate();
  lateList_.run<&Component::onLateFrame>();
  for (std::size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->onRender();
  endOfFrame();
}

void World::quit() {
  std::vector<ObjectId> ids;
  forEachLive(kCallsQuit, [&](Component& c) { ids.push_back(c.id()); });
  for (ObjectId id : ids)
    if (auto* c = EngineObject::find<Component>(id)) runGuarded(c, [c] { c->onQuit(); });
  preferences().save();
}

// --- Destruction -----------------------------------------------------------------------

void World::destroy(SceneObject& object) {
  if (object.destroyRequested_) return;
  walkSubtree(object.transform(), [&](SceneObject& o) {
    o.destroyRequested_ = true;
    for (auto& c : o.components_) condemn(*c);
    o.updateLive();
    routines_.stopAll(o);
  });
  destroyQueue_.push_back(object.id());
}

void World::destroy(SceneObject& object, float delaySeconds) {
  if (delaySeconds <= 0.0f) {
    destroy(object);
    return;
  }
  delayedDestroys_.push_back({object.id(), time_.time() + static_cast<double>(delaySeconds)});
}

void World::destroy(Component& component) {
  if (&component == &component.object().transform()) {
    Log::error("a transform cannot be destroyed on its own; destroy its object instead", &component);
    return;
  }
  if (component.isDestroyRequested()) return;
  condemn(component);
  routines_.stopAll(component);
  componentDestroyQueue_.push_back(component.id());
}

void World::destroyComponentNow(Component& c) {
  routines_.stopAll(c);
  finishDestroying(c);
  dropDestroyed(c.typeInfo().callbacks);
  auto& comps = c.object_->components_;
  auto it = std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != comps.end()) comps.erase(it);
  noteHierarchyChange();
}

void World::destroyNow(SceneObject& object) {
  const std::vector<ObjectId> ids = subtreeIds(object.transform());
  // Disabled first, then destroyed, over the whole subtree. Callbacks may reach other
  // objects, so every object is looked up again by id; components put on these objects
  // since their destruction was asked for go with them.
  auto each = [&](auto&& visit) {
    for (ObjectId id : ids)
      if (auto* o = EngineObject::find<SceneObject>(id)) visit(*o);
  };
  each([&](SceneObject& o) {
    routines_.stopAll(o);
    for (std::size_t i = 0; i < o.components_.size(); ++i) finishDisabling(*o.components_[i]);
  });
  each([&](SceneObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) finishDestroying(*o.components_[i]);
  });
  each([&](SceneObject& o) {
    for (std::size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->onObjectDestroyed(o);
  });

  auto* root = EngineObject::find<SceneObject>(ids.front());
  if (root == nullptr) return;
  Transform& rt = root->transform();
  if (rt.parent_ != nullptr) {
    auto& siblings = rt.parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), &rt));
    rt.parent_->refreshWatched();
    rt.parent_ = nullptr;
  } else {
    removeRoot(*root);
  }
  // Objects put below the subtree during the callbacks go with it, uncalled. Nothing runs
  // from here on: the frame lists let go of every component, then children are freed before
  // their parents.
  std::vector<SceneObject*> doomed;
  walkSubtree(rt, [&](SceneObject& o) { doomed.push_back(&o); });
  std::uint32_t listed = 0;
  for (SceneObject* o : doomed)
    for (auto& c : o->components_) {
      routines_.stopAll(*c);
      transition(*c, Lifecycle::Destroyed);
      listed |= c->typeInfo().callbacks;
    }
  dropDestroyed(listed);
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
    const std::size_t slot = (*it)->worldSlot_;
    if (slot != objects_.size() - 1) {
      std::swap(objects_[slot], objects_.back());
      objects_[slot]->worldSlot_ = slot;
    }
    objects_.pop_back();
  }
  noteHierarchyChange();
}

void World::destroyDueDelayed() {
  if (delayedDestroys_.empty()) return;
  const double now = time_.time();
  std::vector<ObjectId> due;
  std::erase_if(delayedDestroys_, [&](const Delayed& d) {
    if (now + kClockMargin < d.at) return false;
    due.push_back(d.object);
    return true;
  });
  for (ObjectId id : due)
    if (auto* o = EngineObject::find<SceneObject>(id)) destroy(*o);
}

void World::destroyQueued() {
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    const std::vector<ObjectId> objects = std::exchange(destroyQueue_, {});
    const std::vector<ObjectId> components = std::exchange(componentDestroyQueue_, {});
    for (ObjectId id : components)
      if (auto* c = EngineObject::find<Component>(id)) destroyComponentNow(*c);
    for (ObjectId id : objects)
      if (auto* o = EngineObject::find<SceneObject>(id)) destroyNow(*o);
  }
}

void World::endOfFrame() {
  destroyDueDelayed();
  destroyQueued();
  // A scene load: the old scene goes, then the new one is built. A load asked for while the
  // old scene goes takes the place of the first, as a second load asked for in one frame
  // does; one asked for while the new scene is built waits for the next frame.
  std::function<void(World&)> build;
  while (pendingScene_) {
    build = std::exchange(pendingScene_, nullptr);
    std::vector<ObjectId> doomed;
    for (SceneObject* r : roots_)
      if (!r->isPersistent()) doomed.push_back(r->id());
    for (ObjectId id : doomed)
      if (auto* o = EngineObject::find<SceneObject>(id)) destroy(*o);
    destroyQueued();
  }
  if (build) {
    // The new scene starts as a scene does: every creation before any first frame.
    DeferCreation building(*this);
    build(*this);
  }

  for (std::size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->onEndOfFrame();
  if (preferences_ != nullptr && preferences_->isDirty()) preferences_->save();
  if (fallbackPreferences_ && fallbackPreferences_->isDirty()) fallbackPreferences_->save();
}

World::DeferCreation::DeferCreation(World& world) : world_(world) { ++world_.deferCreation_; }

World::DeferCreation::~DeferCreation() {
  if (--world_.deferCreation_ > 0) return;
  std::vector<ObjectId> ids = std::move(world_.deferred_);
  world_.deferred_.clear();
  if (!world_.started_) return;  // the scene start creates everything
  for (ObjectId id : ids) {
    auto* o = EngineObject::find<SceneObject>(id);
    if (o == nullptr) continue;
    // Components are only removed at the end of a frame, so indices stay valid while
    // callbacks run (and any they add are synced too).
    for (std::size_t i = 0; i < o->components_.size(); ++i) world_.sync(*o->components_[i]);
  }
}

void World::noteDeferred(SceneObject& object) {
  if (deferCreation_ == 0 || object.isTemplate()) return;
  if (deferred_.empty() || deferred_.back() != object.id()) deferred_.push_back(object.id());
}

void World::loadScene(std::function<void(World&)> build) { pendingScene_ = std::move(build); }

}  // namespace engine
