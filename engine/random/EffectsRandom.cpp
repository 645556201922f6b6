/*
 * Keeps the effects' state in a function-local static, ready at first use.
 */
#include "engine/random/EffectsRandom.h"

namespace engine {

std::uint64_t& EffectsRandom::state() {
  static std::uint64_t s = 0xda3e39cb94b95bdbULL;
  return s;
}

}  // namespace engine
