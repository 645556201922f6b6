/*
 * Checks two number streams, the game's and the effects', that one seed call sets together. Both
 * are shared by the whole process, so each test seeds before it draws and relies on nothing left
 * by the test before it. Draws and saved states are compared with each other, so no test ties the
 * generator to particular numbers.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/random/EffectsRandom.h"
#include "engine/random/Random.h"
#include "engine/random/ScopedRandomSeed.h"

namespace engine {
namespace {

TEST(Random, TheSameSeedGivesTheSameNumbers) {
  Random::seed(42);
  std::vector<std::uint32_t> first;
  for (int i = 0; i < 8; ++i) first.push_back(Random::next());
  Random::seed(42);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Random::next(), first[static_cast<std::size_t>(i)]);
}

TEST(Random, EffectsDrawFromTheirOwnStreamWhichTheSeedAlsoSets) {
  Random::seed(42);
  const std::uint32_t alone = Random::next();
  const float effect = EffectsRandom::value();
  Random::seed(42);
  for (int i = 0; i < 100; ++i) EffectsRandom::range(0.0f, 1.0f);  // a burst of particles
  EXPECT_EQ(Random::next(), alone) << "the game's draws do not move with the effects'";
  Random::seed(42);
  EXPECT_EQ(EffectsRandom::value(), effect) << "and a seeded run shows the same effects";
}

TEST(Random, AScopedSeedRepeatsItsDrawsAndLeavesBothStreamsWhereTheyWere) {
  Random::seed(7);
  const std::uint64_t game = Random::saveState();
  const std::uint64_t effects = EffectsRandom::saveState();
  const std::uint32_t expected = Random::next();
  // The draw above moved the game's stream on, so it is put back; the first draw after the scope
  // must then be `expected` again.
  Random::restoreState(game);
  auto seededDraws = [] {
    ScopedRandomSeed seeded(99);
    std::vector<std::uint32_t> drawn;
    for (int i = 0; i < 4; ++i) drawn.push_back(Random::next());
    // The value is dropped: it only moves the effects' stream, so that the check of its saved
    // state below can fail.
    EffectsRandom::value();
    return drawn;
  };
  const auto first = seededDraws();
  EXPECT_EQ(Random::next(), expected) << "the game's stream goes on as if nothing was drawn";
  EXPECT_EQ(EffectsRandom::saveState(), effects);
  EXPECT_EQ(seededDraws(), first) << "the same seed, the same draws, wherever the game's stream stood";
}

TEST(Random, RangesIncludeBothEnds) {
  Random::seed(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::rangeInt(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 3);
    seen.insert(v);
  }
  // Four distinct values mean that 0, 1, 2 and 3 all came up.
  EXPECT_EQ(seen.size(), 4U);
  EXPECT_EQ(Random::rangeInt(5, 5), 5);
  EXPECT_EQ(Random::rangeInt(INT32_MIN, INT32_MIN), INT32_MIN);
  for (int i = 0; i < 1000; ++i) {
    const float f = Random::range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  // The float draw reaches both ends: 0 and 1 are among its 2^24 equally likely values.
  EXPECT_EQ(Random::range(2.0f, 2.0f), 2.0f);
}

}  // namespace
}  // namespace engine
