#pragma once
// The haptics interface on a plain vibration motor (Vibrator.h), for browsers: a motor
// cannot vary its strength or sharpness, so each haptic kind gets a short pattern of its
// own, and a continuous haptic pulses, on for a share of each beat as large as its
// intensity, with shorter beats the sharper it is.
//
//   BrowserVibrator motor;                       // navigator.vibrate, where it exists
//   VibrationHaptics haptics(motor);
//   engine::Haptics::install(&haptics);
#include <vector>

#include "engine/haptics/Haptics.h"
#include "engine/web/Vibrator.h"

namespace engine {

class VibrationHaptics final : public Haptics {
public:
  // Browsers refuse longer patterns; a continuous haptic is cut there.
  static constexpr float kMaxContinuousSeconds = 10.0f;

  explicit VibrationHaptics(Vibrator& motor) : motor_(motor) {}

  void playPattern(HapticKind kind) override;
  void startContinuous(float intensity, float sharpness, float durationSeconds) override;
  void stopContinuous() override;
  // Off stops what vibrates and ignores every call until it is on again. On at start.
  void setActive(bool active) override;
  bool active() const { return active_; }

  // The motor's pattern for a kind; empty for None (and anything unknown).
  static std::vector<int> patternFor(HapticKind kind);
  // The pulses of a continuous haptic; empty when it would not be felt (no intensity, no
  // duration, or values that are not numbers).
  static std::vector<int> continuousPattern(float intensity, float sharpness, float durationSeconds);

private:
  Vibrator& motor_;
  bool active_ = true;
  bool continuous_ = false;
};

}  // namespace engine
