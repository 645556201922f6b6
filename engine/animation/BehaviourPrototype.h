#pragma once
// A state behaviour held by an animation controller as a prototype: a value that owns one
// behaviour and copies it whole (by its member listing) when copied itself. Animators
// make their own instances with instantiate().
//
// In designer data a prototype is an object naming its type, which must be listed in the
// TypeRegistry, followed by its fields: {"type": "LoopTrigger", "trigger": "idle"}.
#include <memory>
#include <string>

#include "engine/animation/StateBehaviour.h"
#include "engine/core/FieldTraits.h"

namespace engine {

class BehaviourPrototype {
public:
  BehaviourPrototype() = default;
  explicit BehaviourPrototype(std::unique_ptr<StateBehaviour> behaviour) : behaviour_(std::move(behaviour)) {}
  BehaviourPrototype(const BehaviourPrototype& other) : behaviour_(other.instantiate()) {}
  BehaviourPrototype& operator=(const BehaviourPrototype& other) {
    if (this != &other) behaviour_ = other.instantiate();
    return *this;
  }
  BehaviourPrototype(BehaviourPrototype&&) noexcept = default;
  BehaviourPrototype& operator=(BehaviourPrototype&&) noexcept = default;
  ~BehaviourPrototype() = default;

  StateBehaviour* get() const { return behaviour_.get(); }
  explicit operator bool() const { return behaviour_ != nullptr; }

  // A new instance of the same type with every listed field copied; null (with an error
  // line) when the type cannot be made on its own, or when this prototype is empty.
  std::unique_ptr<StateBehaviour> instantiate() const;

private:
  std::unique_ptr<StateBehaviour> behaviour_;
};

template <>
struct FieldTraits<BehaviourPrototype> {
  static void remap(BehaviourPrototype& value, const RefRemapper& remapper);
  static bool read(BehaviourPrototype& out, const Json& v, DataReader& reader, const std::string& where);
  static void write(const BehaviourPrototype& value, Json& out);
};

}  // namespace engine
