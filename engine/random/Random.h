#pragma once
// The engine's shared random generator, for everything the game decides. Seedable, so that
// a headless run with the same seed replays the same game; seeding it seeds the effects'
// generator too (EffectsRandom.h), which particles draw from so that they never move it.
// The generator is our own (a PCG variant), so the same seed gives the same numbers on
// every platform and compiler. The draws are inline: scatterings draw hundreds of
// thousands of numbers at a time.
//
// A stretch of draws that must leave the game's sequence as it was (a level's look,
// seeded from its name) goes through ScopedRandomSeed, which puts both generators back.
//
// See examples/random.cpp.
#include <cstdint>

#include "engine/random/Pcg.h"

namespace engine {

class Random {
public:
  static void seed(std::uint64_t value);
  // A uniform float in [a, b], both ends included (a and b may come in either order).
  static float range(float a, float b) { return a + (b - a) * value(); }
  // A uniform float in [0, 1], both ends included.
  static float value() { return detail::pcgValue(state_); }
  // A uniform integer in [lo, hi], both ends included; lo > hi swaps them.
  static int rangeInt(int lo, int hi) { return detail::pcgRangeInt(state_, lo, hi); }
  // The next raw 32 bits.
  static std::uint32_t next() { return detail::pcgNext(state_); }

  // The whole state of the generator: restoring it replays the draws made since it was saved.
  static std::uint64_t saveState() { return state_; }
  static void restoreState(std::uint64_t state) { state_ = state; }

private:
  static inline std::uint64_t state_ = 0x853c49e6748fea9bULL;
};

}  // namespace engine
