#include "engine/random/Random.h"

#include <utility>

namespace engine {

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
}  // namespace

std::uint64_t& Random::state() {
  static std::uint64_t s = 0x853c49e6748fea9bULL;
  return s;
}

void Random::seed(std::uint64_t value) {
  state() = 0;
  next();
  state() += value;
  next();
}

std::uint32_t Random::next() {
  std::uint64_t& s = state();
  const std::uint64_t old = s;
  s = old * kMultiplier + kIncrement;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
  const auto rot = static_cast<std::uint32_t>(old >> 59U);
  return (xorshifted >> rot) | (xorshifted << ((32U - rot) & 31U));
}

float Random::value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches both 0 and 1.
  constexpr float kScale = 1.0f / 16777215.0f;
  return static_cast<float>(next() >> 8U) * kScale;
}

float Random::range(float a, float b) { return a + (b - a) * value(); }

int Random::rangeInt(int lo, int hi) {
  if (lo > hi) std::swap(lo, hi);
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1U;
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = (std::uint64_t{1} << 32U) - ((std::uint64_t{1} << 32U) % span);
  std::uint64_t r = next();
  while (r >= limit) r = next();
  return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(r % span));
}

}  // namespace engine
