#pragma once
// A second random generator, for what is only shown: particles and the like. What the
// game decides (and a trace records) draws from Random; effects drawing from a stream of
// their own keep the game's draws the same whether or not they run, as in a headless
// replay of a played game, where the effects are dressed differently or not at all.
// Seeding Random seeds this one too, so a seeded run also looks the same every time.
#include <cstdint>

namespace engine {

class EffectsRandom {
public:
  static void seed(std::uint64_t value);
  // A uniform float in [a, b], both ends included (a and b may come in either order).
  static float range(float a, float b);
  // A uniform float in [0, 1], both ends included.
  static float value();
  // A uniform integer in [lo, hi], both ends included; lo > hi swaps them.
  static int rangeInt(int lo, int hi);

  // The whole state of the generator: restoring it replays the draws made since it was saved.
  static std::uint64_t saveState() { return state(); }
  static void restoreState(std::uint64_t saved) { state() = saved; }

private:
  static std::uint64_t& state();
};

}  // namespace engine
