/*
 * Turns haptic requests into on and off times in milliseconds and hands them to the motor. The
 * static functions only compute patterns; playing and starting send them, unless haptics are off
 * or the pattern is empty. continuous_ tells whether the last pattern sent was a continuous one,
 * which decides whether a stop reaches the motor.
 */
#include "engine/web/VibrationHaptics.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<int> VibrationHaptics::patternFor(HapticKind kind) {
  switch (kind) {
    case HapticKind::Selection: return {8};
    case HapticKind::LightImpact: return {12};
    case HapticKind::SoftImpact: return {18};
    case HapticKind::RigidImpact: return {22};
    case HapticKind::MediumImpact: return {28};
    case HapticKind::HeavyImpact: return {45};
    case HapticKind::Success: return {20, 70, 35};
    case HapticKind::Warning: return {35, 90, 35};
    case HapticKind::Failure: return {45, 60, 45, 60, 45};
    case HapticKind::None: break;
  }
  return {};
}

std::vector<int> VibrationHaptics::continuousPattern(float intensity, float sharpness, float durationSeconds) {
  if (!std::isfinite(intensity) || !std::isfinite(durationSeconds) || intensity <= 0.0f || durationSeconds <= 0.0f)
    return {};
  const float strength = std::min(intensity, 1.0f);
  const float sharp = std::isfinite(sharpness) ? std::clamp(sharpness, 0.0f, 1.0f) : 0.5f;
  const int total = static_cast<int>(std::lround(std::min(durationSeconds, kMaxContinuousSeconds) * 1000.0f));
  // Durations under half a millisecond round to zero and give no pattern.
  if (total <= 0) return {};
  // A soft haptic beats every 40 ms, a sharp one every 20 ms.
  const int beat = static_cast<int>(std::lround(40.0f - 20.0f * sharp));
  // At least 1 ms stays on, however faint. Intensity 0.5 and sharpness 0.5 give a 30 ms beat with
  // 15 on, so 100 ms becomes 15, 15, 15, 15, 15, 15, 10.
  const int on = std::clamp(static_cast<int>(std::lround(static_cast<float>(beat) * strength)), 1, beat);
  // With no off time left in the beat, one unbroken pulse does the same without zero-length gaps.
  if (on == beat) return {total};
  std::vector<int> pattern;
  for (int at = 0; at < total; at += beat) {
    pattern.push_back(std::min(on, total - at));
    // No gap follows the last pulse, so the pattern ends with an on time.
    if (at + beat < total) pattern.push_back(beat - on);
  }
  return pattern;
}

void VibrationHaptics::playPattern(HapticKind kind) {
  if (!active_) return;
  const std::vector<int> pattern = patternFor(kind);
  if (pattern.empty()) return;
  // Cleared so that a later stopContinuous() does not cut this pattern short.
  continuous_ = false;
  motor_.vibrate(pattern);
}

void VibrationHaptics::startContinuous(float intensity, float sharpness, float durationSeconds) {
  if (!active_) return;
  const std::vector<int> pattern = continuousPattern(intensity, sharpness, durationSeconds);
  if (pattern.empty()) return;
  continuous_ = true;
  motor_.vibrate(pattern);
}

void VibrationHaptics::stopContinuous() {
  if (!continuous_) return;
  continuous_ = false;
  motor_.vibrate({});
}

void VibrationHaptics::setActive(bool active) {
  if (!active && active_) stopContinuous();
  active_ = active;
}

}  // namespace engine
