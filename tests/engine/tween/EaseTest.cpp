// The easing curves: exact ends, known values, and the mirror images that tie the in,
// out and in-out members of each family together.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

Ease easeAt(int i) { return static_cast<Ease>(i); }

TEST(Ease, EveryEasingRunsFromExactly0ToExactly1WithoutJumps) {
  for (int i = 0; i < kEaseCount; ++i) {
    SCOPED_TRACE(easeName(easeAt(i)));
    EXPECT_EQ(applyEase(easeAt(i), 0.0f), 0.0f);
    EXPECT_EQ(applyEase(easeAt(i), 1.0f), 1.0f);
    EXPECT_NEAR(applyEase(easeAt(i), 1e-6f), 0.0f, 0.01f);
    EXPECT_NEAR(applyEase(easeAt(i), 1.0f - 1e-6f), 1.0f, 0.01f);
    // Outside [0, 1] the ends hold.
    EXPECT_EQ(applyEase(easeAt(i), -0.5f), 0.0f);
    EXPECT_EQ(applyEase(easeAt(i), 2.0f), 1.0f);
  }
}

TEST(Ease, KnownValuesAtHalfway) {
  struct Case {
    Ease ease;
    float expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.5f},         {Ease::InQuad, 0.25f},          {Ease::OutQuad, 0.75f},
      {Ease::InCubic, 0.125f},      {Ease::InQuart, 0.0625f},       {Ease::InQuint, 0.03125f},
      {Ease::InSine, 0.29289322f},  {Ease::InExpo, 0.03125f},       {Ease::InCirc, 0.13397460f},
      {Ease::InBack, -0.0876975f},  {Ease::InElastic, -0.015625f},  {Ease::OutBounce, 0.765625f},
      {Ease::InBounce, 0.234375f},
  };
  for (const Case& c : cases) EXPECT_NEAR(applyEase(c.ease, 0.5f), c.expected, 1e-5f) << easeName(c.ease);
}

TEST(Ease, OutMirrorsInAndInOutIsSymmetric) {
  // Families in the order of the enumeration: in, out, in-out.
  for (int family = 0; family < 10; ++family) {
    const Ease in = easeAt(1 + 3 * family);
    const Ease out = easeAt(2 + 3 * family);
    const Ease inOut = easeAt(3 + 3 * family);
    SCOPED_TRACE(easeName(in));
    for (float t = 0.05f; t < 1.0f; t += 0.1f) {
      EXPECT_NEAR(applyEase(out, t), 1.0f - applyEase(in, 1.0f - t), 1e-5f) << t;
      EXPECT_NEAR(applyEase(inOut, t) + applyEase(inOut, 1.0f - t), 1.0f, 1e-5f) << t;
    }
    EXPECT_NEAR(applyEase(inOut, 0.5f), 0.5f, 1e-5f);
  }
}

TEST(Ease, InOutIsTheInCurveAtTwiceTheSpeedForTheFirstHalf) {
  // Back and elastic give their in-out halves a different overshoot, so they are not here.
  const Ease families[] = {Ease::InSine, Ease::InQuad, Ease::InCubic, Ease::InQuart,
                           Ease::InQuint, Ease::InExpo, Ease::InCirc,  Ease::InBounce};
  for (Ease in : families) {
    const Ease inOut = easeAt(static_cast<int>(in) + 2);
    for (float t = 0.02f; t < 0.5f; t += 0.06f)
      EXPECT_NEAR(applyEase(inOut, t), 0.5f * applyEase(in, 2.0f * t), 1e-5f) << easeName(in) << " " << t;
  }
}

TEST(Ease, ANumberOutsideTheSetIsLinear) {
  EXPECT_FLOAT_EQ(applyEase(static_cast<Ease>(200), 0.3f), 0.3f);
  EXPECT_STREQ(easeName(static_cast<Ease>(200)), "Linear");
  EXPECT_EQ(applyEase(Ease::OutQuad, NAN), 0.0f);
}

}  // namespace
}  // namespace engine
