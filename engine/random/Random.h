#pragma once
// The engine's shared random generator, for everything the game decides. Seedable, so that
// a headless run with the same seed replays the same game; seeding it seeds the effects'
// generator too (EffectsRandom.h), which particles draw from so that they never move it.
// The generator is our own (a PCG variant), so the same seed gives the same numbers on
// every platform and compiler. Code that draws hundreds of thousands of numbers at a time
// (a scattering) may take the state, step it with the same functions (Pcg.h) and put it
// back: the draws are the same as one by one through here.
//
// A stretch of draws that must leave the game's sequence as it was (a level's look,
// seeded from its name) goes through ScopedRandomSeed, which puts both generators back.
//
// See examples/random.cpp.
#include <cstdint>

#include "engine/random/RandomDraws.h"

namespace engine {

// The draws (range, value, rangeInt, next) and the state's save and restore: RandomDraws.h.
class Random : public RandomDraws<Random> {
public:
  // Seeds the effects' generator with the same value.
  static void seed(std::uint64_t value);

private:
  friend class RandomDraws<Random>;
  static std::uint64_t& state();
};

// Its draws are compiled once, in RandomDraws.cpp.
extern template class RandomDraws<Random>;

}  // namespace engine
