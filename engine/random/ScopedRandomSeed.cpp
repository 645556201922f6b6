/*
 * Saves both states before seeding, since Random::seed overwrites both, and writes them back on
 * destruction, so nested scopes unwind correctly.
 */
#include "engine/random/ScopedRandomSeed.h"

#include "engine/random/EffectsRandom.h"
#include "engine/random/Random.h"

namespace engine {

ScopedRandomSeed::ScopedRandomSeed(std::uint64_t seed)
    : game_(Random::saveState()), effects_(EffectsRandom::saveState()) {
  Random::seed(seed);
}

ScopedRandomSeed::~ScopedRandomSeed() {
  Random::restoreState(game_);
  EffectsRandom::restoreState(effects_);
}

}  // namespace engine
