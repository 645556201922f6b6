// The browser's services, without the browser: the page's canvas size, its touches, the
// preferences in local storage and haptics on the vibration motor. In the browser build
// BrowserPage (page.open(error), then page.input() as the input backend and
// page.beginFrame() before each animation frame's world.frame()), BrowserStorage (local
// storage, saved again when the page is hidden: page.setOnHidden) and BrowserVibrator
// (navigator.vibrate) feed these same classes from the page, and BrowserConsoleLogSink,
// added to the log before anything logs, sends info, warnings and errors to the
// console's matching calls. Here an in-memory storage
// and a printing motor stand in, so this runs anywhere.
#include <cstdio>
#include <map>
#include <string>

#include "engine/core/World.h"
#include "engine/haptics/Haptics.h"
#include "engine/web/CanvasMetrics.h"
#include "engine/web/StoragePreferences.h"
#include "engine/web/VibrationHaptics.h"
#include "engine/web/WebPointerInput.h"

// Local storage's stand-in: texts under keys, in memory.
class MemoryStorage final : public engine::KeyValueStorage {
public:
  std::map<std::string, std::string, std::less<>> values;
  ReadResult read(std::string_view key) override {
    auto it = values.find(key);
    return it == values.end() ? ReadResult{} : ReadResult{ReadResult::Status::Found, it->second, {}};
  }
  bool write(std::string_view key, std::string_view value, std::string&) override {
    values[std::string(key)] = value;
    return true;
  }
};

// navigator.vibrate's stand-in: prints the pattern of on and off milliseconds.
class PrintingMotor final : public engine::Vibrator {
public:
  int patterns = 0;
  void vibrate(const std::vector<int>& ms) override {
    std::printf("vibrate:");
    for (int m : ms) std::printf(" %d", m);
    std::printf("\n");
    ++patterns;
  }
};

int main() {
  // --- Initialise ------------------------------------------------------------------------
  using namespace engine;
  World world;
  WebPointerInput page;
  const CanvasMetrics canvas = CanvasMetrics::fit({390.0f, 844.0f}, 3.0f);  // a dense phone: capped at 2
  page.setMetrics(canvas);
  world.setInputBackend(&page);  // every finger; the first is primary
  MemoryStorage storage;
  StoragePreferences prefs(storage, "wisp.preferences");
  world.setPreferences(&prefs);  // saved at frame ends, as elsewhere
  PrintingMotor motor;
  VibrationHaptics haptics(motor);
  Haptics::ScopedInstall installed(haptics);

  // --- Update ----------------------------------------------------------------------------
  page.touchStart(7, {195.0f, 100.0f});  // CSS pixels from the canvas's top-left
  world.frame();
  world.preferences().setInt("LevelIndex", 4);
  Haptics::current().playPattern(HapticKind::Success);
  page.touchEnd(7, {195.0f, 100.0f});
  world.frame();

  // --- Show what happened ----------------------------------------------------------------
  const Vec2 at = world.input().pointerPosition();
  std::printf("canvas %dx%d at ratio %.1f; the touch landed at (%.0f, %.0f) px; storage holds %s\n",
              canvas.pixelWidth(), canvas.pixelHeight(), canvas.pixelRatio(), at.x, at.y,
              storage.values["wisp.preferences"].c_str());
  if (canvas.pixelWidth() != 780 || at != Vec2(390.0f, 1488.0f) || motor.patterns != 1) return 1;
  if (StoragePreferences(storage, "wisp.preferences").getInt("LevelIndex") != 4) return 1;  // the next visit

  // --- Shut down -------------------------------------------------------------------------
  world.quit();  // saves the preferences once more
  world.setInputBackend(nullptr);
  world.setPreferences(nullptr);
  return 0;
}
