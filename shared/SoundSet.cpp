/*
 * Picks one clip of a sound set at random, throwing when it has none.
 */
#include "shared/SoundSet.h"

#include <stdexcept>

#include "engine/random/Random.h"

engine::Ref<engine::AudioClip> SoundSet::GetSound() const {
  if (soundsElements.empty()) throw std::runtime_error("the sound set '" + name() + "' has no clips to play");
  // Three clips give 2; an empty set would give -1.
  const int last = static_cast<int>(soundsElements.size()) - 1;
  return soundsElements[static_cast<std::size_t>(engine::Random::rangeInt(0, last))];
}
