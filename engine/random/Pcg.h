#pragma once
// The step both of the engine's generators take (a PCG variant): the same seed gives the
// same numbers on every platform and compiler.
#include <cstdint>
#include <utility>

namespace engine::detail {

inline std::uint32_t pcgNext(std::uint64_t& state) {
  constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
  constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
  const std::uint64_t old = state;
  state = old * kMultiplier + kIncrement;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
  const auto rot = static_cast<std::uint32_t>(old >> 59U);
  return (xorshifted >> rot) | (xorshifted << ((32U - rot) & 31U));
}

inline void pcgSeed(std::uint64_t& state, std::uint64_t value) {
  state = 0;
  pcgNext(state);
  state += value;
  pcgNext(state);
}

// A uniform float in [0, 1]: 24 bits fill a float's mantissa exactly, and dividing by
// 2^24 - 1 reaches both 0 and 1.
inline float pcgValue(std::uint64_t& state) {
  constexpr float kScale = 1.0f / 16777215.0f;
  return static_cast<float>(pcgNext(state) >> 8U) * kScale;
}

// A uniform integer in [lo, hi]; rejection keeps every value equally likely.
inline int pcgRangeInt(std::uint64_t& state, int lo, int hi) {
  if (lo > hi) std::swap(lo, hi);
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1U;
  const std::uint64_t limit = (std::uint64_t{1} << 32U) - ((std::uint64_t{1} << 32U) % span);
  std::uint64_t r = pcgNext(state);
  while (r >= limit) r = pcgNext(state);
  return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(r % span));
}

}  // namespace engine::detail
