#pragma once
// A reference to an engine object (scene object, component or data asset) that cannot
// dangle: it holds the object's id, and reads as empty once the object is destroyed.
//
// An unassigned or destroyed reference reads as empty (test an optional one with
// `if (ref)`); using a required one stops the calling callback with the missing-reference
// line. See examples/world.cpp and examples/log.cpp.
#include <cstddef>
#include <type_traits>

#include "engine/core/EngineObject.h"
#include "engine/core/MissingReference.h"

namespace engine {

template <class T>
class Ref {
public:
  using Target = T;

  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(T* object) : id_(object != nullptr ? object->id() : ObjectId{}) {}  // NOLINT
  Ref(T& object) : id_(object.id()) {}                                     // NOLINT
  template <class U>
    requires std::is_base_of_v<T, U>
  Ref(const Ref<U>& other) : id_(other.id()) {}  // NOLINT

  // The target, or null when unassigned or destroyed.
  T* get() const { return static_cast<T*>(EngineObject::find(id_)); }
  explicit operator bool() const { return get() != nullptr; }

  // The target; an empty reference throws the engine's missing reference, which the
  // engine turns into one error line and the end of the calling callback.
  T* operator->() const { return &require(); }
  T& operator*() const { return require(); }
  T& require() const {
    T* object = get();
    if (object == nullptr) throw MissingReference(this, id_.isNull());
    return *object;
  }

  ObjectId id() const { return id_; }
  bool isAssigned() const { return !id_.isNull(); }
  void reset() { id_ = {}; }

  // Rebinds to the object with this id. Used by cloning to point a copied reference at
  // the clone of its target; the caller guarantees the object is a T.
  void rebind(ObjectId id) { id_ = id; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
  ObjectId id_;
};

}  // namespace engine
