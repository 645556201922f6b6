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

namespace engine {

class Random {
public:
  static void seed(std::uint64_t value);
  // A uniform float in [a, b], both ends included (a and b may come in either order).
  static float range(float a, float b);
  // A uniform float in [0, 1], both ends included.
  static float value();
  // A uniform integer in [lo, hi], both ends included; lo > hi swaps them.
  static int rangeInt(int lo, int hi);
  // The next raw 32 bits.
  static std::uint32_t next();

  // The whole state of the generator: restoring it replays the draws made since it was saved.
  static std::uint64_t saveState() { return state(); }
  static void restoreState(std::uint64_t saved) { state() = saved; }

private:
  static std::uint64_t& state();
};

}  // namespace engine
