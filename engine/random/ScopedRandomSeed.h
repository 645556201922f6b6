#pragma once
// Seeds the shared generator for a stretch of draws that must not touch the game's own
// sequence, and puts both generators (Random and EffectsRandom) back as they were when it
// goes out of scope: a level's decorations, seeded from its name, look the same every time
// and leave every later game draw, and so a recorded trace, unchanged.
//
//   {
//     engine::ScopedRandomSeed seeded(hashOf(level.name));
//     spots = PoissonDiscSampling::GeneratePoints(1.1f, level.floorSize);
//   }  // Random continues where it was before the block
#include <cstdint>

namespace engine {

class ScopedRandomSeed {
public:
  explicit ScopedRandomSeed(std::uint64_t seed);
  ~ScopedRandomSeed();
  ScopedRandomSeed(const ScopedRandomSeed&) = delete;
  ScopedRandomSeed& operator=(const ScopedRandomSeed&) = delete;

private:
  std::uint64_t game_;
  std::uint64_t effects_;
};

}  // namespace engine
