// Animation curves: Hermite stretches between keys, the ends held outside them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/animation/AnimationCurve.h"

namespace engine {
namespace {

TEST(AnimationCurve, Evaluation) {
  AnimationCurve slopedStart;  // leaves 0 with slope 2, arrives flat at 1
  // The arguments are time, value, slope coming in and slope going out.
  slopedStart.addKey(0.0f, 0.0f, 0.0f, 2.0f);
  slopedStart.addKey(1.0f, 1.0f, 0.0f, 0.0f);
  AnimationCurve threeKeys;  // up from 0 to 4 over two seconds, then down to 1 over one
  // The latest stretch's start is added first on purpose: the curve has to put its keys in time
  // order itself.
  threeKeys.addKey(2.0f, 4.0f);
  threeKeys.addKey(0.0f, 0.0f);
  threeKeys.addKey(3.0f, 1.0f);
  AnimationCurve stepped;
  // An infinite outgoing slope turns the stretch into a step, which stays at 5 until time 1 and is
  // 7 from there.
  stepped.addKey(0.0f, 5.0f, 0.0f, std::numeric_limits<float>::infinity());
  stepped.addKey(1.0f, 7.0f);
  AnimationCurve single;
  single.addKey(0.5f, 3.0f);

  // The curve is held by reference, so the curves named here must outlive the table.
  struct Case {
    const char* name;
    const AnimationCurve& curve;
    float time;
    float expected;
  };
  const AnimationCurve linear = AnimationCurve::linear(0.0f, 0.0f, 1.0f, 1.0f);
  const AnimationCurve smooth = AnimationCurve::easeInOut(0.0f, 0.0f, 1.0f, 1.0f);
  const AnimationCurve empty;
  // Outgoing slope 2 at halfway: the Hermite weight of the end value is 0.5 and that of the
  // starting slope 0.125, so 0.5 * 1 + 0.125 * 2 = 0.75. With flat ends at a quarter, 3 * 0.0625 -
  // 2 * 0.015625 = 0.15625.
  const Case cases[] = {
      {"linear inside", linear, 0.25f, 0.25f},
      {"linear before the first key", linear, -3.0f, 0.0f},
      {"linear after the last key", linear, 5.0f, 1.0f},
      {"flat ends, halfway", smooth, 0.5f, 0.5f},
      {"flat ends, a quarter", smooth, 0.25f, 0.15625f},  // 3s^2 - 2s^3
      {"out slope 2, halfway", slopedStart, 0.5f, 0.75f},
      {"three keys, first stretch", threeKeys, 1.0f, 2.0f},
      {"three keys, on the middle key", threeKeys, 2.0f, 4.0f},
      {"three keys, second stretch", threeKeys, 2.5f, 2.5f},
      {"infinite slope holds the value", stepped, 0.99f, 5.0f},
      {"infinite slope, at the next key", stepped, 1.0f, 7.0f},
      {"one key, before", single, 0.0f, 3.0f},
      {"one key, after", single, 9.0f, 3.0f},
      {"no keys", empty, 0.3f, 0.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.evaluate(c.time), c.expected, 1e-5f) << c.name;
}

TEST(AnimationCurve, LastKeyTimeIsTheLatestKeyWhateverTheOrderOfAdding) {
  AnimationCurve c;
  // A curve without keys answers 0 rather than failing.
  EXPECT_EQ(c.lastKeyTime(), 0.0f);
  c.addKey(1.5f, 1.0f);
  c.addKey(0.0f, 0.0f);
  c.addKey(0.7f, 0.3f);
  EXPECT_EQ(c.lastKeyTime(), 1.5f);
  ASSERT_EQ(c.keys.size(), 3U);
  EXPECT_EQ(c.keys[0].time, 0.0f);
  EXPECT_EQ(c.keys[1].time, 0.7f);
}

TEST(AnimationCurve, KeysOutOfOrderOrAtOneTimeGiveAValueAndNoCrash) {
  AnimationCurve c;
  // Assigning keys directly goes around the ordering done by addKey. Two keys at time 1 also make
  // a stretch of zero length, where dividing by the length would give no finite value.
  c.keys = {{1.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 0.0f, 0.0f}};
  for (float t = -1.0f; t <= 2.0f; t += 0.25f) EXPECT_TRUE(std::isfinite(c.evaluate(t))) << t;
  // Every ordered comparison with NaN is false, so a key search may not count on one of them
  // holding.
  EXPECT_TRUE(std::isfinite(c.evaluate(std::numeric_limits<float>::quiet_NaN())));
}

}  // namespace
}  // namespace engine
