#pragma once
// A state of an animation controller: one animation that plays for `length` seconds,
// once or in a loop, with the behaviours attached to it.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/BehaviourPrototype.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

struct AnimationState {
  std::string name;
  float length = 1.0f;  // seconds; 0 or less plays as already at its end
  bool loop = true;
  std::vector<BehaviourPrototype> behaviours;

  // Attaches a behaviour prototype of type B and returns it for its fields to be set.
  template <class B>
  B& addBehaviour() {
    auto owned = std::make_unique<B>();
    B& ref = *owned;
    behaviours.emplace_back(std::move(owned));
    return ref;
  }

  static void describe(TypeBuilder<AnimationState>& t) {
    t.field("name", &AnimationState::name)
        .field("length", &AnimationState::length)
        .field("loop", &AnimationState::loop)
        .field("behaviours", &AnimationState::behaviours);
  }
};

}  // namespace engine
