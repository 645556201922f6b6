#pragma once
// The engine: one scene of objects, its templates, the frame loop and the services.
// Headless first: one call of frame() is one whole frame, with no blocking loop and no
// threads, so the desktop app, the browser's animation frame and the tests all drive it
// the same way. See examples/world.cpp.
//
// The order of one frame (tested as a contract):
//   1. input            the backend writes this frame's input
//   2. physics steps    0..n steps from the scaled time accumulated (fixed step 0.02 s by
//                       default): each runs the onPhysicsStep callbacks, then the physics
//                       service (movement, push-out, trigger contacts)
//   3. first frames     onFirstFrame of components that became active since last frame
//   4. per frame        onFrame
//   5. routines         frame routines whose waits are over
//   6. tweens, animation  services' onAnimate
//   7. after updates    onLateFrame
//   8. rendering        services' onRender (cameras, after-render passes)
//   9. end of frame     delayed destructions that are due, then every destruction asked
//                       for during the frame (onDisable, then onDestroy, children
//                       included), a scene load that was asked for, and the preferences
//                       saved if a value changed
//
// Objects and components made before the first frame are created when it starts (every
// onCreate before any onFirstFrame); afterwards, inside the call that makes them. Adding,
// enabling, disabling and destroying from inside any callback is safe: nothing is skipped
// or called twice, and an object whose destruction was asked for gets no further
// per-frame call.
//
// Each per-frame phase (physics steps, per frame, after updates) calls its components in
// update order: by their type's order (UpdateOrder.h: readers of input before those that
// act on what was read in the same frame), and within one order in the order they started. First frames come in the order the components were enabled. A
// component's own life is one state (Lifecycle.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameList.h"
#include "engine/core/SceneObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/WorldService.h"
#include "engine/input/InputState.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace engine {

class Preferences;

class World {
public:
  explicit World(std::unique_ptr<Clock> clock = std::make_unique<FixedStepClock>());
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that was made last and still exists (the game has one). Only for code that
  // is handed no world and has none to ask: the full-screen drawing calls (Graphics.h).
  static World* current();
  // Counts the worlds made in this run, from 1, so that state kept for one world can tell
  // a new world from an old one that stood at the same address.
  std::uint64_t serial() const { return serial_; }

  // --- Objects -----------------------------------------------------------------------
  SceneObject& createObject(std::string name, Transform* parent = nullptr);
  // An object outside the scene: it and everything below it never run.
  SceneObject& createTemplate(std::string name);
  // Copies a hierarchy with every component and listed field. References into the copied
  // hierarchy point into the clone; others stay. The clone's root is named with "(Clone)"
  // appended and keeps the original's local pose under `parent` (the top of the scene when
  // null). Creation and enable callbacks of active clones run inside this call.
  SceneObject& instantiate(const SceneObject& original, Transform* parent = nullptr);
  // The same, placed at a world position and rotation.
  SceneObject& instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                           Transform* parent = nullptr);
  // Destruction takes effect at the end of the frame.
  void destroy(SceneObject& object);
  void destroy(Component& component);
  void destroy(SceneObject& object, float delaySeconds);  // scaled game time

  const std::vector<SceneObject*>& rootObjects() const { return roots_; }
  // The first component of type T on an active object, depth first over the roots.
  template <class T>
  T* findObjectOfType() const;
  SceneObject* findObject(std::string_view name) const;  // depth first, active or not

  // At the end of this frame: destroys every root object not kept across scene loads, then
  // runs `build` to make the new scene.
  void loadScene(std::function<void(World&)> build);

  // --- Frame ---------------------------------------------------------------------------
  void frame();
  // While one of these lives, objects and components made are not created until it ends
  // (all their onCreate calls then run, before any first frame), so that code can build
  // objects and fill their fields first, as scene data does.
  class DeferCreation {
  public:
    explicit DeferCreation(World& world);
    ~DeferCreation();
    DeferCreation(const DeferCreation&) = delete;
    DeferCreation& operator=(const DeferCreation&) = delete;

  private:
    World& world_;
  };

  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }
  // Application quit: onQuit callbacks, then the preferences saved.
  void quit();
  bool hasStarted() const { return started_; }

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Clock& clock() { return *clock_; }
  InputState& input() { return input_; }
  const InputState& input() const { return input_; }
  void setInputBackend(InputBackend* backend) { inputBackend_ = backend; }
  // The preferences store the game reads and writes; a memory store until the app installs
  // a lasting one.
  Preferences& preferences();
  void setPreferences(Preferences* preferences) { preferences_ = preferences; }
  RoutineScheduler& routines() { return routines_; }

  // Whether this is a development build: what components ask before doing anything meant
  // for developers only (a developer aid that moves the scene, objects kept only for
  // development). On in a debug build and off in an optimised one unless the host turns it
  // on (the program's --dev, the page's ?dev); set it before the scene is made, since some
  // components ask at creation.
#ifdef NDEBUG
  static constexpr bool kDebugBuild = false;
#else
  static constexpr bool kDebugBuild = true;
#endif
  bool isDevelopmentBuild() const { return developmentBuild_; }
  void setDevelopmentBuild(bool on) { developmentBuild_ = on; }

  // A service of this world, made on first use. Components ask for services in their
  // callbacks, often every frame: each type of service has a place of its own in a list,
  // so that finding one is an index, not a lookup by type.
  template <class S>
  S& service() {
    const std::size_t slot = serviceSlot<S>();
    if (slot < servicesBySlot_.size() && servicesBySlot_[slot] != nullptr) return static_cast<S&>(*servicesBySlot_[slot]);
    auto owned = std::make_unique<S>(*this);
    S& ref = *owned;
    if (slot >= servicesBySlot_.size()) servicesBySlot_.resize(slot + 1, nullptr);
    servicesBySlot_[slot] = owned.get();
    serviceOrder_.push_back(owned.get());
    services_.push_back(std::move(owned));
    return ref;
  }
  template <class S>
  S* findService() const {
    const std::size_t slot = serviceSlot<S>();
    return slot < servicesBySlot_.size() ? static_cast<S*>(servicesBySlot_[slot]) : nullptr;
  }

  // Components whose type overrides a callback, for services (cameras, physics).
  template <class F>
  void forEachLive(std::uint32_t callbackBit, F&& visit) const;

  // For tests and benchmarks.
  std::size_t objectCount() const { return objects_.size(); }

  // Counts changes of the scene's shape: objects made or freed, parents and sibling order,
  // active flags, components added, enabled, disabled or freed. What is worked out from the
  // hierarchy alone (the interface's pointer targets) is kept while this stays the same.
  std::uint64_t hierarchyChanges() const { return hierarchyChanges_; }
  void noteHierarchyChange() { ++hierarchyChanges_; }

private:
  friend class SceneObject;
  friend class Component;
  friend class Transform;
  friend class ClonerImpl;

  // Each service type's place in servicesBySlot_, the same in every world: handed out in
  // the order the types are first asked for.
  static std::size_t nextServiceSlot();
  template <class S>
  static std::size_t serviceSlot() {
    static const std::size_t slot = nextServiceSlot();
    return slot;
  }

  void noteDeferred(SceneObject& object);
  SceneObject& makeObject(std::string name, bool isTemplate);
  void addRoot(SceneObject& object);
  void removeRoot(SceneObject& object);
  std::size_t rootIndex(const SceneObject& object) const;
  void startScene();
  // Brings a component's life in line with its flags (enabled, object active, destruction
  // asked for): the steps of its lifecycle that they call for, if any.
  void sync(Component& component);
  void syncSubtree(SceneObject& root);
  // The one place a component's lifecycle changes: one step (see Lifecycle.h), with the
  // callback it stands for. Anything that is not a step changes nothing.
  void transition(Component& component, Lifecycle to);
  // Takes a component out of every callback until the end of the frame finishes it.
  void condemn(Component& component);
  // The end of the frame's part of a destruction: onDisable, then onDestroy, as still due.
  void finishDisabling(Component& component);
  void finishDestroying(Component& component);
  void list(Component& component);
  // Drops the components whose life has ended from the frame lists, before they are freed.
  void dropDestroyed(std::uint32_t callbacks);
  void runFirstFrames();
  void physicsSteps();
  void endOfFrame();
  void destroyDueDelayed();
  // Every destruction asked for, and those asked for by their callbacks, until none is left.
  void destroyQueued();
  void destroyNow(SceneObject& object);
  void destroyComponentNow(Component& component);

  std::uint64_t serial_;
  std::unique_ptr<Clock> clock_;
  Time time_;
  InputState input_;
  InputBackend* inputBackend_ = nullptr;
  Preferences* preferences_ = nullptr;
  std::unique_ptr<Preferences> fallbackPreferences_;
  RoutineScheduler routines_;

  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
  FrameList frameList_;
  FrameList lateList_;
  FrameList physicsList_;
  // Components enabled and waiting for their first frame; one may be listed twice (enabled,
  // disabled and enabled again), and starts at its first place.
  std::vector<ObjectId> startQueue_;
  std::vector<ObjectId> destroyQueue_;
  std::vector<ObjectId> componentDestroyQueue_;
  struct Delayed {
    ObjectId object;
    double at;
  };
  std::vector<Delayed> delayedDestroys_;
  std::function<void(World&)> pendingScene_;

  std::vector<std::unique_ptr<WorldService>> services_;  // in the order they were made
  std::vector<WorldService*> servicesBySlot_;            // by serviceSlot, null where none
  std::vector<WorldService*> serviceOrder_;
  double physicsAccumulator_ = 0.0;
  std::uint64_t hierarchyChanges_ = 0;
  bool started_ = false;
  bool developmentBuild_ = kDebugBuild;
  int deferCreation_ = 0;
  std::vector<ObjectId> deferred_;  // objects made or given components while deferring
};

template <class T>
T* World::findObjectOfType() const {
  for (SceneObject* root : roots_)
    if (T* found = root->getComponentInChildren<T>(false)) return found;
  return nullptr;
}

template <class F>
void World::forEachLive(std::uint32_t callbackBit, F&& visit) const {
  for (const auto& o : objects_) {
    if (o->isTemplate() || !o->isLive()) continue;
    for (const auto& c : o->components())
      if ((c->typeInfo().callbacks & callbackBit) != 0 && c->isLive()) visit(*c);
  }
}

}  // namespace engine
