#pragma once
// One shared instance of a component type T, found in the scene or made when there is
// none. T derives from Singleton<T>:
//
//   class Scores final : public Singleton<Scores> {
//     ENGINE_COMPONENT(Scores, Singleton<Scores>)
//     ...
//   };
//   Scores* scores = Scores::Instance();   // the scene's Scores, or a new "Scores (Singleton)"
//
// A made instance sits on an object of its own, named "<T> (Singleton)", kept across scene
// loads; one placed in the scene is found and left as it is. Once the application quits or
// any T is destroyed, Instance answers null with a warning, for the rest of that world: a
// world made afterwards (the game started again, the next test) starts afresh. A T that
// overrides onQuit or onDestroy calls Singleton<T>'s too.
//
// Finding or making the instance happens under a lock of T's own, so two threads could not
// make two; the engine's calls inside are for the main thread, so in practice all reads
// come from there.
#include <cstdint>
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

template <class T>
class Singleton : public engine::Component {
  ENGINE_COMPONENT(Singleton, engine::Component)

public:
  static T* Instance();

  void onQuit() override { ShutDown(world()); }
  void onDestroy() override { ShutDown(world()); }

  static void describe(engine::TypeBuilder<Singleton>&) {}

protected:
  Singleton() = default;

private:
  // The state belongs to one world; a new world finds it serving and empty.
  static void Follow(const engine::World& world) {
    if (m_World == world.serial()) return;
    m_World = world.serial();
    m_ShuttingDown = false;
    m_Instance.reset();
  }
  static void ShutDown(const engine::World& world) {
    Follow(world);
    m_ShuttingDown = true;
  }

  static inline bool m_ShuttingDown = false;
  static inline std::mutex m_Lock;
  static inline engine::Ref<T> m_Instance;
  static inline std::uint64_t m_World = 0;  // serial of the world the state is for
};

template <class T>
T* Singleton<T>::Instance() {
  engine::World* world = engine::World::current();
  if (world == nullptr) {
    engine::Log::error(std::string("[Singleton] Instance '") + T::kTypeName + "' asked for with no world");
    return nullptr;
  }
  Follow(*world);
  if (m_ShuttingDown) {
    engine::Log::warning(std::string("[Singleton] Instance '") + T::kTypeName + "' already destroyed. Returning null.");
    return nullptr;
  }
  const std::lock_guard<std::mutex> hold(m_Lock);
  if (!m_Instance) m_Instance = world->findObjectOfType<T>();
  if (!m_Instance) {
    engine::SceneObject& holder = world->createObject("");
    m_Instance = holder.addComponent<T>();
    holder.setName(std::string(T::kTypeName) + " (Singleton)");
    holder.keepAcrossSceneLoads();
  }
  return m_Instance.get();
}
