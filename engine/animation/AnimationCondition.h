#pragma once
// One condition of a transition: a test of one parameter.
//   If / IfNot            a trigger or bool is set / is not set
//   Greater / Less        an int or float is above / below the threshold
//   Equals / NotEqual     an int or float is / is not the threshold
// A bool or trigger tested against a threshold counts as 1 or 0.
#include <cstdint>
#include <string>

#include "engine/core/TypeBuilder.h"

namespace engine {

enum class ConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimationCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;

  static void describe(TypeBuilder<AnimationCondition>& t) {
    t.field("parameter", &AnimationCondition::parameter)
        .field("mode", &AnimationCondition::mode)
        .field("threshold", &AnimationCondition::threshold);
  }
};

}  // namespace engine
