#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Cloner.h"
#include "engine/core/MissingReference.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPreferences.h"

namespace engine {

namespace {
World* gCurrent = nullptr;
std::uint64_t gWorldsMade = 0;
// A frame list is walked in order but its components lie wherever they were made, which the
// processor cannot guess: the loop asks for the components a few places ahead, and for
// their transforms once the component itself has arrived.
constexpr std::size_t kAhead = 8;
inline void prefetchComponent(const Component* c) {
  if (c == nullptr) return;
  __builtin_prefetch(c);
  __builtin_prefetch(reinterpret_cast<const char*>(c) + 64);
}
inline void prefetchTransformOf(const Component* c) {
  if (c != nullptr) __builtin_prefetch(&c->transform());
}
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
  services_.clear();
  routines_.clear();
  roots_.clear();
  objects_.clear();
  if (gCurrent == this) gCurrent = nullptr;
}

World* World::current() { return gCurrent; }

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
  std::vector<const Transform*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(&(*it)->transform());
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    if (t->object().name() == name) return &t->object();
    const auto& kids = t->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

SceneObject& World::instantiate(const SceneObject& original, Transform* parent) {
  return Cloner::clone(*this, original, parent, nullptr, nullptr);
}

SceneObject& World::instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                                Transform* parent) {
  return Cloner::clone(*this, original, parent, &position, &rotation);
}

// --- Lifecycle -------------------------------------------------------------------------

void World::sync(Component& c) {
  if (!started_ || deferCreation_ > 0 || c.destroyRequested_) return;
  SceneObject& o = *c.object_;
  if (o.isTemplate_) return;
  if (!o.activeInHierarchy_) {
    if (c.enableCalled_) {
      c.enableCalled_ = false;
      runGuarded(&c, [&] { c.onDisable(); });
    }
    return;
  }
  if (!c.created_) {
    c.created_ = true;
    runGuarded(&c, [&] { c.onCreate(); });
    if (c.destroyRequested_ || !o.activeInHierarchy_) return;
  }
  if (c.enabled_ && !c.enableCalled_) {
    c.enableCalled_ = true;
    runGuarded(&c, [&] { c.onEnable(); });
    if (!c.started_) queueStart(c);
  } else if (!c.enabled_ && c.enableCalled_) {
    c.enableCalled_ = false;
    runGuarded(&c, [&] { c.onDisable(); });
  }
}

void World::syncSubtree(SceneObject& root) {
  // Callbacks may add or remove children: walk by ids so that nothing freed is touched.
  std::vector<ObjectId> order;
  std::vector<const Transform*> stack{&root.transform()};
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    order.push_back(t->object().id());
    const auto& kids = t->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
  }
  for (ObjectId id : order) {
    auto* o = static_cast<SceneObject*>(EngineObject::find(id));
    if (o == nullptr) continue;
    for (std::size_t i = 0; i < o->components_.size(); ++i) sync(*o->components_[i]);
    if (!o->activeInHierarchy_) routines_.stopAll(*o);
  }
}

void World::queueStart(Component& c) {
  if (c.queuedForStart_) return;
  c.queuedForStart_ = true;
  startQueue_.push_back(&c);
}

void World::list(Component& c) {
  const std::uint32_t calls = c.typeInfo().callbacks;
  if ((calls & kCallsFrame) != 0 && c.frameSlot_ < 0) {
    c.frameSlot_ = static_cast<std::int32_t>(frameList_.size());
    frameList_.push_back(&c);
  }
  if ((calls & kCallsLateFrame) != 0 && c.lateSlot_ < 0) {
    c.lateSlot_ = static_cast<std::int32_t>(lateList_.size());
    lateList_.push_back(&c);
  }
  if ((calls & kCallsPhysicsStep) != 0 && c.physicsSlot_ < 0) {
    c.physicsSlot_ = static_cast<std::int32_t>(physicsList_.size());
    physicsList_.push_back(&c);
  }
}

void World::unlist(Component& c) {
  if (c.frameSlot_ >= 0) frameList_[static_cast<std::size_t>(c.frameSlot_)] = nullptr;
  if (c.lateSlot_ >= 0) lateList_[static_cast<std::size_t>(c.lateSlot_)] = nullptr;
  if (c.physicsSlot_ >= 0) physicsList_[static_cast<std::size_t>(c.physicsSlot_)] = nullptr;
  c.frameSlot_ = c.lateSlot_ = c.physicsSlot_ = -1;
  if (c.queuedForStart_) {
    std::replace(startQueue_.begin(), startQueue_.end(), &c, static_cast<Component*>(nullptr));
    c.queuedForStart_ = false;
  }
  listsDirty_ = true;
}

void World::compact(std::vector<Component*>& list, std::int32_t Component::*slot) {
  std::size_t out = 0;
  for (Component* c : list) {
    if (c == nullptr) continue;
    c->*slot = static_cast<std::int32_t>(out);
    list[out++] = c;
  }
  list.resize(out);
}

// --- Frame -----------------------------------------------------------------------------

void World::startScene() {
  started_ = true;
  routines_.setClocks(0, 0.0, 0.0);
  const std::vector<SceneObject*> roots = roots_;
  std::vector<ObjectId> ids;
  for (SceneObject* r : roots) ids.push_back(r->id());
  for (ObjectId id : ids)
    if (auto* r = static_cast<SceneObject*>(EngineObject::find(id))) syncSubtree(*r);
}

void World::runFirstFrames() {
  // Components that become active during this pass start in it too.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    if (c == nullptr) continue;
    c->queuedForStart_ = false;
    if (c->started_ || c->destroyRequested_ || !c->enableCalled_) continue;  // re-queued when enabled
    c->started_ = true;
    runGuarded(c, [c] { c->onFirstFrame(); });
    list(*c);
  }
  startQueue_.clear();
}

void World::runList(std::vector<Component*>& components, void (Component::*callback)()) {
  // Each list is run for one callback: called by name, it is one virtual call per
  // component, cheaper than a call through the member pointer.
  auto each = [&]<void (Component::*Callback)()>() {
    const std::size_t n = components.size();
    for (std::size_t i = 0; i < n && i < kAhead; ++i) prefetchComponent(components[i]);
    for (std::size_t i = 0; i < components.size(); ++i) {
      if (i + kAhead < n) prefetchComponent(components[i + kAhead]);
      if (i + kAhead / 2 < n) prefetchTransformOf(components[i + kAhead / 2]);
      Component* c = components[i];
      if (c == nullptr || !c->enableCalled_ || c->destroyRequested_) continue;
      runGuarded(c, [c] { (c->*Callback)(); });
    }
  };
  if (callback == &Component::onFrame) each.template operator()<&Component::onFrame>();
  else if (callback == &Component::onLateFrame) each.template operator()<&Component::onLateFrame>();
  else if (callback == &Component::onPhysicsStep) each.template operator()<&Component::onPhysicsStep>();
  else
    for (std::size_t i = 0; i < components.size(); ++i) {
      Component* c = components[i];
      if (c == nullptr || !c->enableCalled_ || c->destroyRequested_) continue;
      runGuarded(c, [c, callback] { (c->*callback)(); });
    }
}

void World::physicsSteps() {
  const double step = static_cast<double>(time_.fixedDeltaTime());
  physicsAccumulator_ = std::min(physicsAccumulator_ + static_cast<double>(time_.deltaTime()),
                                 step * kMaxPhysicsStepsPerFrame);
  while (physicsAccumulator_ + kClockMargin >= step) {
    physicsAccumulator_ -= step;
    time_.setInPhysicsStep(true);
    runList(physicsList_, &Component::onPhysicsStep);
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
  runList(frameList_, &Component::onFrame);
  routines_.resumeAll(time_.frameCount(), time_.time(), time_.unscaledTime());
  for (std::size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->onAnimate();
  runList(lateList_, &Component::onLateFrame);
  for (std::size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->onRender();
  endOfFrame();
}

void World::quit() {
  std::vector<ObjectId> ids;
  forEachLive(kCallsQuit, [&](Component& c) { ids.push_back(c.id()); });
  for (ObjectId id : ids)
    if (auto* c = static_cast<Component*>(EngineObject::find(id))) runGuarded(c, [c] { c->onQuit(); });
  preferences().save();
}

// --- Destruction -----------------------------------------------------------------------

void World::destroy(SceneObject& object) {
  if (object.destroyRequested_) return;
  std::vector<Transform*> stack{&object.transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    SceneObject& o = t->object();
    o.destroyRequested_ = true;
    for (auto& c : o.components_) c->destroyRequested_ = true;
    o.updateLive();
    routines_.stopAll(o);
    for (Transform* child : t->children()) stack.push_back(child);
  }
  destroyQueue_.push_back(&object);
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
  if (component.destroyRequested_) return;
  component.destroyRequested_ = true;
  component.updateLive();
  routines_.stopAll(component);
  componentDestroyQueue_.push_back(&component);
}

void World::destroyComponentNow(Component& c) {
  routines_.stopAll(c);
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    runGuarded(&c, [&] { c.onDisable(); });
  }
  if (c.created_) runGuarded(&c, [&] { c.onDestroy(); });
  unlist(c);
  auto& comps = c.object_->components_;
  auto it = std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != comps.end()) comps.erase(it);
}

void World::destroyNow(SceneObject& object) {
  std::vector<SceneObject*> subtree;
  std::vector<Transform*> stack{&object.transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    subtree.push_back(&t->object());
    const auto& kids = t->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
  }
  std::vector<ObjectId> ids;
  for (SceneObject* o : subtree) ids.push_back(o->id());

  // Disabled first, then destroyed, over the whole subtree. Callbacks may reach other
  // objects, so every object is looked up again by id.
  auto each = [&](auto&& visit) {
    for (ObjectId id : ids)
      if (auto* o = static_cast<SceneObject*>(EngineObject::find(id))) visit(*o);
  };
  each([&](SceneObject& o) {
    routines_.stopAll(o);
    for (auto& c : o.components_)
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        Component* raw = c.get();
        runGuarded(raw, [raw] { raw->onDisable(); });
      }
  });
  each([&](SceneObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Component* raw = o.components_[i].get();
      if (raw->created_) runGuarded(raw, [raw] { raw->onDestroy(); });
    }
  });
  each([&](SceneObject& o) {
    for (std::size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->onObjectDestroyed(o);
  });

  auto* root = static_cast<SceneObject*>(EngineObject::find(ids.front()));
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
  // Free children before parents; objects added below the subtree during the callbacks
  // go with it.
  std::vector<SceneObject*> doomed;
  std::vector<Transform*> walk{&rt};
  while (!walk.empty()) {
    Transform* t = walk.back();
    walk.pop_back();
    doomed.push_back(&t->object());
    for (Transform* child : t->children_) walk.push_back(child);
  }
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
    SceneObject* o = *it;
    for (auto& c : o->components_) {
      routines_.stopAll(*c);
      unlist(*c);
    }
    const std::size_t slot = o->worldSlot_;
    if (slot != objects_.size() - 1) {
      std::swap(objects_[slot], objects_.back());
      objects_[slot]->worldSlot_ = slot;
    }
    objects_.pop_back();
  }
}

void World::endOfFrame() {
  if (!delayedDestroys_.empty()) {
    const double now = time_.time();
    std::vector<ObjectId> due;
    std::erase_if(delayedDestroys_, [&](const Delayed& d) {
      if (now + kClockMargin < d.at) return false;
      due.push_back(d.object);
      return true;
    });
    for (ObjectId id : due)
      if (auto* o = static_cast<SceneObject*>(EngineObject::find(id))) destroy(*o);
  }

  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<ObjectId> objects;
    for (SceneObject* o : destroyQueue_) objects.push_back(o->id());
    std::vector<ObjectId> components;
    for (Component* c : componentDestroyQueue_) components.push_back(c->id());
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    for (ObjectId id : components)
      if (auto* c = static_cast<Component*>(EngineObject::find(id))) destroyComponentNow(*c);
    for (ObjectId id : objects)
      if (auto* o = static_cast<SceneObject*>(EngineObject::find(id))) destroyNow(*o);
  }

  if (pendingScene_) {
    auto build = std::move(pendingScene_);
    pendingScene_ = nullptr;
    std::vector<ObjectId> doomed;
    for (SceneObject* r : roots_)
      if (!r->isPersistent()) doomed.push_back(r->id());
    for (ObjectId id : doomed)
      if (auto* o = static_cast<SceneObject*>(EngineObject::find(id))) destroy(*o);
    endOfFrame();
    // The new scene starts as a scene does: every creation before any first frame.
    DeferCreation building(*this);
    build(*this);
  }

  if (listsDirty_) {
    compact(frameList_, &Component::frameSlot_);
    compact(lateList_, &Component::lateSlot_);
    compact(physicsList_, &Component::physicsSlot_);
    listsDirty_ = false;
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
    auto* o = static_cast<SceneObject*>(EngineObject::find(id));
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
