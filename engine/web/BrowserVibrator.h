#pragma once
// The browser's vibration call (navigator.vibrate) as a Vibrator. Where the browser has no
// such call, or refuses it before the player has touched the page, nothing happens.
#include "engine/web/Vibrator.h"

namespace engine {

class BrowserVibrator final : public Vibrator {
public:
  void vibrate(const std::vector<int>& milliseconds) override;
};

}  // namespace engine
