#include "engine/random/Random.h"

#include "engine/random/EffectsRandom.h"
#include "engine/random/Pcg.h"

namespace engine {

std::uint64_t& Random::state() {
  static std::uint64_t s = 0x853c49e6748fea9bULL;
  return s;
}

void Random::seed(std::uint64_t value) {
  detail::pcgSeed(state(), value);
  EffectsRandom::seed(value);
}

std::uint32_t Random::next() { return detail::pcgNext(state()); }

float Random::value() { return detail::pcgValue(state()); }

float Random::range(float a, float b) { return a + (b - a) * value(); }

int Random::rangeInt(int lo, int hi) { return detail::pcgRangeInt(state(), lo, hi); }

}  // namespace engine
