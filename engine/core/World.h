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
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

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

  // The world that was made last and still exists (the game has one).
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

  // A service of this world, made on first use.
  template <class S>
  S& service() {
    auto it = services_.find(typeid(S));
    if (it != services_.end()) return static_cast<S&>(*it->second);
    auto owned = std::make_unique<S>(*this);
    S& ref = *owned;
    serviceOrder_.push_back(owned.get());
    services_.emplace(typeid(S), std::move(owned));
    return ref;
  }
  template <class S>
  S* findService() const {
    auto it = services_.find(typeid(S));
    return it != services_.end() ? static_cast<S*>(it->second.get()) : nullptr;
  }

  // Components whose type overrides a callback, for services (cameras, physics).
  template <class F>
  void forEachLive(std::uint32_t callbackBit, F&& visit) const;

  // For tests and benchmarks.
  std::size_t objectCount() const { return objects_.size(); }

private:
  friend class SceneObject;
  friend class Component;
  friend class Transform;
  friend class Cloner;
  friend class ClonerImpl;

  void noteDeferred(SceneObject& object);
  SceneObject& makeObject(std::string name, bool isTemplate);
  void addRoot(SceneObject& object);
  void removeRoot(SceneObject& object);
  std::size_t rootIndex(const SceneObject& object) const;
  void startScene();
  // Brings a component's callbacks in line with its state (created, enabled, active).
  void sync(Component& component);
  void syncSubtree(SceneObject& root);
  void list(Component& component);
  void unlist(Component& component);
  void queueStart(Component& component);
  void runFirstFrames();
  void runList(std::vector<Component*>& list, void (Component::*callback)());
  void physicsSteps();
  void endOfFrame();
  void destroyNow(SceneObject& object);
  void destroyComponentNow(Component& component);
  void compact(std::vector<Component*>& list, std::int32_t Component::*slot);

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
  std::vector<Component*> frameList_;
  std::vector<Component*> lateList_;
  std::vector<Component*> physicsList_;
  std::vector<Component*> startQueue_;
  std::vector<SceneObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  struct Delayed {
    ObjectId object;
    double at;
  };
  std::vector<Delayed> delayedDestroys_;
  std::function<void(World&)> pendingScene_;

  std::unordered_map<std::type_index, std::unique_ptr<WorldService>> services_;
  std::vector<WorldService*> serviceOrder_;
  double physicsAccumulator_ = 0.0;
  bool started_ = false;
  bool listsDirty_ = false;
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
