#include "engine/web/BrowserVibrator.h"

// Only the browser has this call; elsewhere this file is empty.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {

EM_JS(void, wisp_vibrate, (const int* pattern, int count), {
  const nav = window.navigator;
  if (typeof nav.vibrate !== "function") return;
  // Browsers refuse (and complain) before the first touch; nothing to feel then anyway.
  if (nav.userActivation && !nav.userActivation.hasBeenActive) return;
  try {
    nav.vibrate(count > 0 ? Array.from(HEAP32.subarray(pattern >> 2, (pattern >> 2) + count)) : 0);
  } catch (e) {
  }
});

}  // namespace

namespace engine {

void BrowserVibrator::vibrate(const std::vector<int>& milliseconds) {
  wisp_vibrate(milliseconds.data(), static_cast<int>(milliseconds.size()));
}

}  // namespace engine
#endif
