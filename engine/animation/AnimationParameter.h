#pragma once
// A parameter of an animation controller: a named value that game code sets on an
// animator and that transitions test.
#include <cstdint>
#include <string>

#include "engine/core/TypeBuilder.h"

namespace engine {

enum class ParameterKind : std::uint8_t {
  Trigger,  // set by game code, cleared by the transition that it fires
  Bool,
  Int,
  Float,
};

const char* parameterKindName(ParameterKind kind);

struct AnimationParameter {
  std::string name;
  ParameterKind kind = ParameterKind::Trigger;
  // The value an animator starts with: a bool is set when it is not 0, an int takes it
  // rounded; a trigger always starts cleared.
  float defaultValue = 0.0f;

  static void describe(TypeBuilder<AnimationParameter>& t) {
    t.field("name", &AnimationParameter::name)
        .field("kind", &AnimationParameter::kind)
        .field("defaultValue", &AnimationParameter::defaultValue);
  }
};

}  // namespace engine
