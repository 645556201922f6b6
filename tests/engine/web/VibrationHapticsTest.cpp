/*
 * Checks the vibration patterns that VibrationHaptics produces and when it hands them to the
 * motor. A pattern is a list of milliseconds that alternates pulse and pause, starting with a
 * pulse, and an empty list means no vibration or, when sent to the motor, stop. The first two
 * tests examine the static pattern functions alone; the last one puts a recording motor behind an
 * instance and counts the calls that get through as the switch changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "engine/web/VibrationHaptics.h"

namespace engine {
namespace {

class RecordingVibrator final : public Vibrator {
public:
  std::vector<std::vector<int>> calls;
  void vibrate(const std::vector<int>& milliseconds) override { calls.push_back(milliseconds); }
};

// Adds the even positions, which are the pulses, and skips the pauses between them: {5, 20, 5}
// gives 10.
int onTime(const std::vector<int>& pattern) {
  int sum = 0;
  for (std::size_t i = 0; i < pattern.size(); i += 2) sum += pattern[i];
  return sum;
}

TEST(VibrationHapticsTest, EveryKindButNoneHasAPatternOfItsOwnStrength) {
  const HapticKind felt[] = {HapticKind::Selection,    HapticKind::Success,      HapticKind::Warning,
                             HapticKind::Failure,      HapticKind::LightImpact,  HapticKind::MediumImpact,
                             HapticKind::HeavyImpact,  HapticKind::RigidImpact,  HapticKind::SoftImpact};
  for (HapticKind kind : felt) {
    SCOPED_TRACE(static_cast<int>(kind));
    const std::vector<int> p = VibrationHaptics::patternFor(kind);
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.size() % 2, 1u);  // ends on a pulse, not a pause
    for (int ms : p) EXPECT_GT(ms, 0);
  }
  EXPECT_TRUE(VibrationHaptics::patternFor(HapticKind::None).empty());
  EXPECT_LT(onTime(VibrationHaptics::patternFor(HapticKind::LightImpact)),
            onTime(VibrationHaptics::patternFor(HapticKind::MediumImpact)));
  EXPECT_LT(onTime(VibrationHaptics::patternFor(HapticKind::MediumImpact)),
            onTime(VibrationHaptics::patternFor(HapticKind::HeavyImpact)));
}

TEST(VibrationHapticsTest, AContinuousHapticPulsesForItsDurationAtItsIntensity) {
  struct Case {
    float intensity, sharpness, seconds;
    int total;   // the duration, in ms: the pulses end within a beat of it
    int on;      // in ms
  };
  // The time on is the duration times the intensity, with the intensity capped at 1: 0.2 × 1000 ms
  // is 200, and 3.0 for 250 ms is 250. The last case is first cut from 30 s to 10000 ms, so half
  // of that is 5000.
  const Case cases[] = {
      {0.2f, 0.75f, 1.0f, 1000, 200},    // the game's defaults: 5 ms of every 25
      {1.0f, 0.0f, 0.5f, 500, 500},      // full strength: one pulse
      {3.0f, 0.5f, 0.25f, 250, 250},     // more than full is full
      {0.5f, 1.0f, 30.0f, 10000, 5000},  // cut at the browser's limit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.intensity << " " << c.sharpness << " " << c.seconds);
    const std::vector<int> p = VibrationHaptics::continuousPattern(c.intensity, c.sharpness, c.seconds);
    const int length = std::accumulate(p.begin(), p.end(), 0);
    // The pattern may stop short of the duration. With 5 ms pulses every 25 ms, 40 pulses and the
    // 39 pauses between them last 980 ms of the 1000.
    EXPECT_LE(length, c.total);
    EXPECT_GT(length, c.total - 40);
    EXPECT_EQ(onTime(p), c.on);
  }
  // Zero, negative, NaN and infinite values give an empty pattern, whether they come as the
  // intensity or as the duration.
  for (float bad : {0.0f, -1.0f, NAN, INFINITY}) {
    EXPECT_TRUE(VibrationHaptics::continuousPattern(bad, 0.5f, 1.0f).empty());
    EXPECT_TRUE(VibrationHaptics::continuousPattern(0.5f, 0.5f, bad).empty());
  }
}

TEST(VibrationHapticsTest, TheSwitchStopsAndSilencesTheMotor) {
  RecordingVibrator motor;
  VibrationHaptics haptics(motor);
  haptics.stopContinuous();  // nothing runs: nothing to stop
  haptics.playPattern(HapticKind::None);
  EXPECT_TRUE(motor.calls.empty());

  haptics.startContinuous(0.2f, 0.75f, 1.0f);
  haptics.setActive(false);
  // One call for the start and one empty call for the stop that switching off sends.
  ASSERT_EQ(motor.calls.size(), 2u);
  EXPECT_TRUE(motor.calls[1].empty());  // stopped
  haptics.playPattern(HapticKind::HeavyImpact);
  haptics.startContinuous(1.0f, 1.0f, 1.0f);
  // The count is unchanged: requests made while switched off are dropped and not kept for later.
  EXPECT_EQ(motor.calls.size(), 2u);

  haptics.setActive(true);
  haptics.playPattern(HapticKind::Success);
  // Switching on sends nothing itself, so the third call is the Success pattern.
  ASSERT_EQ(motor.calls.size(), 3u);
  EXPECT_EQ(motor.calls[2], VibrationHaptics::patternFor(HapticKind::Success));
}

}  // namespace
}  // namespace engine
