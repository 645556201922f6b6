#pragma once
// The haptics backend for headless runs and devices without haptics: does nothing.
#include "engine/haptics/Haptics.h"

namespace engine {

class NullHaptics final : public Haptics {
public:
  void playPattern(HapticKind) override {}
  void startContinuous(float, float, float) override {}
  void stopContinuous() override {}
  void setActive(bool) override {}
};

}  // namespace engine
