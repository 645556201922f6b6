#pragma once
// A particle setting that is one value, or a random value between two (both ends in).
#include "engine/core/TypeBuilder.h"
#include "engine/random/EffectsRandom.h"

namespace engine {

struct ParticleRange {
  float min = 0.0f;
  float max = 0.0f;

  static ParticleRange constant(float v) { return {v, v}; }
  static ParticleRange between(float lo, float hi) { return {lo, hi}; }
  bool isConstant() const { return min == max; }
  // A constant takes nothing from the shared generator, so adding or removing a constant
  // setting does not change the other random settings.
  float pick() const { return isConstant() ? min : EffectsRandom::range(min, max); }

  static void describe(TypeBuilder<ParticleRange>& t) {
    t.field("min", &ParticleRange::min).field("max", &ParticleRange::max);
  }
};

}  // namespace engine
