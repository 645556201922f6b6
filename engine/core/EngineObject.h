#pragma once
// The root of everything that a reference can point at: scene objects, components and
// data assets. Each registers itself in the object registry for its lifetime, so that a
// Ref to it can tell, in constant time, whether it still exists.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/log/LogContext.h"

namespace engine {

class EngineObject;

namespace detail {
struct RegistrySlot {
  EngineObject* object = nullptr;
  std::uint32_t generation = 1;
};
// Slot 0 is never handed out. All engine code runs on the main thread: no lock.
// Constant-initialised, so it exists before any object does; slot 0 is added by the first
// registration.
constinit inline std::vector<RegistrySlot> gRegistrySlots;
inline std::vector<RegistrySlot>& registrySlots() { return gRegistrySlots; }
}  // namespace detail

struct TypeInfo;

class EngineObject : public LogContext {
public:
  EngineObject();
  virtual ~EngineObject();
  EngineObject(const EngineObject&) = delete;
  EngineObject& operator=(const EngineObject&) = delete;

  ObjectId id() const { return id_; }

  // Each kind keeps its name where it belongs: a scene object and an asset hold their own,
  // a component's is its scene object's (so that a component, of which a scene holds many
  // and a frame reaches many, carries no name of its own).
  virtual const std::string& name() const = 0;
  virtual void setName(std::string name) = 0;
  // Log lines about this object start with its name.
  std::string_view logName() const final { return name(); }

  // The member listing of the object's run-time type.
  virtual const TypeInfo& typeInfo() const = 0;

  // Whether listeners and callbacks owned by this object may run now: for a component,
  // enabled on an active object; for a scene object, active in the hierarchy; never once
  // its destruction was asked for. Kept as a flag because every event raise reads it.
  bool isLive() const { return live_; }

  // The object registered under an id, or null when that object no longer exists.
  static EngineObject* find(ObjectId id);  // inline below: every Ref read goes through it
  // The same, as a T: null also when the object is not a T.
  template <class T>
  static T* find(ObjectId id);
  // How many engine objects exist now (for tests and leak checks).
  static std::size_t liveCount();
  // The first existing object of type T in registry order (wherever it is kept: a scene, a
  // template, a data-asset store), or null.
  template <class T>
  static T* findFirstOfType();

protected:
  void setLive(bool live) { live_ = live; }

private:
  ObjectId id_;
  bool live_ = true;
};

inline EngineObject* EngineObject::find(ObjectId id) {
  const auto& slots = detail::registrySlots();
  if (id.index == 0 || id.index >= slots.size()) return nullptr;
  const auto& slot = slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

template <class T>
T* EngineObject::findFirstOfType() {
  for (const detail::RegistrySlot& slot : detail::registrySlots())
    if (auto* found = dynamic_cast<T*>(slot.object)) return found;
  return nullptr;
}

template <class T>
T* EngineObject::find(ObjectId id) {
  EngineObject* object = find(id);
  if constexpr (std::is_same_v<T, EngineObject>) return object;
  // A final type is known by its exact type, which costs less to ask than a cast.
  else if constexpr (std::is_final_v<T>) return object != nullptr && typeid(*object) == typeid(T) ? static_cast<T*>(object) : nullptr;
  else return dynamic_cast<T*>(object);
}

}  // namespace engine
