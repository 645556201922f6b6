// The shared random generator: one for the whole game, seedable, and the same numbers for
// the same seed on every platform, so a headless run with a seed replays the same game.
#include <cstdio>
#include <vector>

#include "engine/random/Random.h"
#include "engine/random/ScopedRandomSeed.h"

int main() {
  // --- Initialise ------------------------------------------------------------------------
  engine::Random::seed(42);

  // --- Update ----------------------------------------------------------------------------
  std::vector<int> rolls;
  for (int i = 0; i < 8; ++i) rolls.push_back(engine::Random::rangeInt(1, 6));  // both ends included
  const float spread = engine::Random::range(-0.5f, 0.5f);

  engine::Random::seed(42);  // the same seed again...
  std::vector<int> again;
  for (int i = 0; i < 4; ++i) again.push_back(engine::Random::rangeInt(1, 6));
  float scenery = 0.0f;
  {
    // A look seeded on its own (a level's decorations from its name): its draws do not
    // shift the game's, which carry on below as if nothing had been drawn.
    engine::ScopedRandomSeed seeded(7);
    scenery = engine::Random::value();
  }
  for (int i = 4; i < 8; ++i) again.push_back(engine::Random::rangeInt(1, 6));

  // --- Show what happened ----------------------------------------------------------------
  std::printf("dice:");
  for (int r : rolls) std::printf(" %d", r);
  std::printf("; spread %.3f; scenery %.3f\n", spread, scenery);
  if (again != rolls) return 1;  // ...gives the same numbers, the scenery's draw aside
  for (int r : rolls)
    if (r < 1 || r > 6) return 1;
  if (spread < -0.5f || spread > 0.5f) return 1;

  // --- Shut down -------------------------------------------------------------------------
  // Nothing to release: the generator is a single shared state.
  return 0;
}
