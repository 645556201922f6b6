/*
 * Seeds both generators from one value, while a later draw from either leaves the other's state
 * alone.
 */
#include "engine/random/Random.h"

#include "engine/random/EffectsRandom.h"

namespace engine {

std::uint64_t& Random::state() {
  static std::uint64_t s = 0x853c49e6748fea9bULL;
  return s;
}

void Random::seed(std::uint64_t value) {
  RandomDraws<Random>::seed(value);
  EffectsRandom::seed(value);
}

}  // namespace engine
