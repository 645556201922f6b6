#pragma once
// The draws of the engine's two generators, written once for both: Random's, for what the
// game decides, and EffectsRandom's, for what is only shown. Each generator derives from
// RandomDraws<itself> and keeps its own state behind `static std::uint64_t& state()`, so
// a draw from one never steps the other.
#include <cstdint>

namespace engine {

template <class Generator>
class RandomDraws {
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
  static std::uint64_t saveState() { return Generator::state(); }
  static void restoreState(std::uint64_t saved) { Generator::state() = saved; }
};

}  // namespace engine
