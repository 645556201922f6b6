#pragma once
// A value drawn over time by a designer: keys of (time, value, in and out slopes), with
// a smooth cubic (Hermite) stretch between two neighbouring keys, and the first or last
// key's value held before the first and after the last.
//
//   AnimationCurve fade = AnimationCurve::linear(0, 0, 1, 1);
//   float p = fade.evaluate(0.25f);          // 0.25
//   float length = fade.lastKeyTime();        // 1: how long a curve-driven fade takes
//
// Keys are kept in order of time (addKey does so; keys written directly must already be in
// order, or the result between them is some stretch of the curve, never a crash). An
// empty curve is 0 everywhere; a single key gives its value everywhere.
#include <vector>

#include "engine/animation/Keyframe.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

struct AnimationCurve {
  std::vector<Keyframe> keys;

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve linear(float t0, float v0, float t1, float v1);
  // From (t0, v0) to (t1, v1), starting and ending flat.
  static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
  // A key, inserted in order of time (after any key at the same time).
  void addKey(const Keyframe& key);
  void addKey(float time, float value, float inTangent = 0.0f, float outTangent = 0.0f) {
    addKey(Keyframe{time, value, inTangent, outTangent});
  }

  float evaluate(float time) const;
  // The time of the last key; 0 for an empty curve.
  float lastKeyTime() const { return keys.empty() ? 0.0f : keys.back().time; }

  static void describe(TypeBuilder<AnimationCurve>& t) { t.field("keys", &AnimationCurve::keys); }
};

}  // namespace engine
