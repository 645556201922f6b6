#pragma once
// A second random generator, for what is only shown: particles and the like. What the
// game decides (and a trace records) draws from Random; effects drawing from a stream of
// their own keep the game's draws the same whether or not they run, as in a headless
// replay of a played game, where the effects are dressed differently or not at all.
// Seeding Random seeds this one too, so a seeded run also looks the same every time.
// The draws (range, value, rangeInt, ...) are Random's own, on this generator's state
// (RandomDraws.h).
#include <cstdint>

#include "engine/random/RandomDraws.h"

namespace engine {

class EffectsRandom : public RandomDraws<EffectsRandom> {
private:
  friend class RandomDraws<EffectsRandom>;
  static std::uint64_t& state();
};

// Its draws are compiled once, in RandomDraws.cpp.
extern template class RandomDraws<EffectsRandom>;

}  // namespace engine
