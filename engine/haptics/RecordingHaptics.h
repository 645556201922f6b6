#pragma once
// A haptics backend for tests: keeps every call, in order, with its arguments, and the
// state of the global switch.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/haptics/Haptics.h"

namespace engine {

class RecordingHaptics final : public Haptics {
public:
  struct Call {
    enum class What { Pattern, StartContinuous, StopContinuous, SetActive };
    What what;
    HapticKind kind = HapticKind::None;  // Pattern
    float intensity = 0.0f;              // StartContinuous
    float sharpness = 0.0f;
    float duration = 0.0f;
    bool active = false;                 // SetActive
  };

  void playPattern(HapticKind kind) override;
  void startContinuous(float intensity, float sharpness, float durationSeconds) override;
  void stopContinuous() override;
  void setActive(bool active) override;

  const std::vector<Call>& calls() const { return calls_; }
  // How many calls of one sort were made.
  std::size_t count(Call::What what) const;
  // The patterns played, in order.
  std::vector<HapticKind> patterns() const;
  // Whether the last setActive switched haptics on (false before any call).
  bool active() const { return active_; }
  // One line per call ("Pattern LightImpact", "StartContinuous 0.2 0.75 1", "StopContinuous",
  // "SetActive true"), for readable test failures.
  std::vector<std::string> describe() const;
  void clear() { calls_.clear(); }

private:
  std::vector<Call> calls_;
  bool active_ = false;
};

}  // namespace engine
