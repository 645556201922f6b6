#pragma once
// One key of an animation curve: the value at a time, and the slopes (value per second)
// with which the curve arrives at the key and leaves it. An infinite slope holds the value
// of the key before it for the whole stretch (a step).
#include "engine/core/TypeBuilder.h"

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  static void describe(TypeBuilder<Keyframe>& t) {
    t.field("time", &Keyframe::time)
        .field("value", &Keyframe::value)
        .field("inTangent", &Keyframe::inTangent)
        .field("outTangent", &Keyframe::outTangent);
  }
};

}  // namespace engine
