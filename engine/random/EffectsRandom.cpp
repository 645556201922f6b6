#include "engine/random/EffectsRandom.h"

#include "engine/random/Pcg.h"

namespace engine {

std::uint64_t& EffectsRandom::state() {
  static std::uint64_t s = 0xda3e39cb94b95bdbULL;
  return s;
}

void EffectsRandom::seed(std::uint64_t value) { detail::pcgSeed(state(), value); }

float EffectsRandom::value() { return detail::pcgValue(state()); }

float EffectsRandom::range(float a, float b) { return a + (b - a) * value(); }

int EffectsRandom::rangeInt(int lo, int hi) { return detail::pcgRangeInt(state(), lo, hi); }

}  // namespace engine
