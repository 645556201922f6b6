#pragma once
// A device's plain vibration motor, as the browser's vibration call gives it: a pattern of
// alternating on and off times in milliseconds, the first one on. An empty pattern stops
// whatever vibrates. Best effort: a device without a motor ignores it.
#include <vector>

namespace engine {

class Vibrator {
public:
  virtual ~Vibrator() = default;
  virtual void vibrate(const std::vector<int>& milliseconds) = 0;

protected:
  Vibrator() = default;
  Vibrator(const Vibrator&) = default;
  Vibrator& operator=(const Vibrator&) = default;
};

}  // namespace engine
