#include "engine/random/RandomDraws.h"

#include "engine/random/EffectsRandom.h"
#include "engine/random/Pcg.h"
#include "engine/random/Random.h"

namespace engine {

template <class Generator>
void RandomDraws<Generator>::seed(std::uint64_t value) {
  detail::pcgSeed(Generator::state(), value);
}

template <class Generator>
std::uint32_t RandomDraws<Generator>::next() {
  return detail::pcgNext(Generator::state());
}

template <class Generator>
float RandomDraws<Generator>::value() {
  return detail::pcgValue(Generator::state());
}

template <class Generator>
float RandomDraws<Generator>::range(float a, float b) {
  return a + (b - a) * value();
}

template <class Generator>
int RandomDraws<Generator>::rangeInt(int lo, int hi) {
  return detail::pcgRangeInt(Generator::state(), lo, hi);
}

// Compiled here once, out of line: a caller's compiler never folds a draw into its own
// arithmetic (a fused multiply and add rounds differently), so a seed gives the same
// numbers wherever they are drawn.
template class RandomDraws<Random>;
template class RandomDraws<EffectsRandom>;

}  // namespace engine
