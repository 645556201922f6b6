#include "engine/random/Random.h"

#include "engine/random/EffectsRandom.h"

namespace engine {

void Random::seed(std::uint64_t value) {
  detail::pcgSeed(state_, value);
  EffectsRandom::seed(value);
}

}  // namespace engine
