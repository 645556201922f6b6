#pragma once
// A platform for the host's tests: a screen that draws into a recording backend (what it
// was asked to draw can be read back), on the fixed step or on the real clock, with
// progress in memory unless the preferences file of the options is to be used.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Platform.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/render/RecordingGraphicsBackend.h"
#include "engine/time/Clock.h"

class RecordingScreen final : public Platform {
public:
  enum class Prefs { InMemory, FromOptions };

  explicit RecordingScreen(bool realTime = false, Prefs prefs = Prefs::InMemory) : realTime_(realTime), prefs_(prefs) {}

  engine::Preferences* preferences() override { return prefs_ == Prefs::InMemory ? &memory_ : nullptr; }
  engine::GraphicsBackend* openGraphics(engine::World& world, std::span<const std::string_view> shaders,
                                        std::span<const std::string_view> later) override {
    gpu_ = std::make_unique<engine::RecordingGraphicsBackend>(&world);
    shadersAhead_.assign(shaders.begin(), shaders.end());
    shadersLater_.assign(later.begin(), later.end());
    return gpu_.get();
  }
  void closeGraphics() override { gpu_.reset(); }
  engine::Clock* clock() override { return realTime_ ? &clock_ : nullptr; }

  // Presses of the guides' key, taken at the next frame.
  int guideTogglesTaken() override { return std::exchange(guideToggles, 0); }
  int guideToggles = 0;

  engine::RecordingGraphicsBackend& gpu() { return *gpu_; }
  // The shaders the host asked to have compiled before the first frame.
  const std::vector<std::string>& shadersAhead() const { return shadersAhead_; }
  const std::vector<std::string>& shadersLater() const { return shadersLater_; }

private:
  bool realTime_;
  Prefs prefs_;
  engine::MemoryPreferences memory_;
  engine::RealClock clock_;
  std::unique_ptr<engine::RecordingGraphicsBackend> gpu_;
  std::vector<std::string> shadersAhead_;
  std::vector<std::string> shadersLater_;
};
