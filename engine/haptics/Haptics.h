#pragma once
// Haptic feedback: the device's haptics library behind one small interface.
//
// The app installs the platform's backend once at start; until then (and in headless runs)
// a null backend swallows every call. Game code reaches whichever is installed through
// Haptics::current(); tests install a RecordingHaptics and read back what was asked, in
// order. See examples/haptics.cpp.
//
// Values are passed to the device as given: how it maps intensities, sharpness and patterns
// to the hardware (and clamps them) is the platform's business. Calls happen on the main
// thread only.
#include "engine/haptics/HapticKind.h"

namespace engine {

class Haptics {
public:
  virtual ~Haptics() = default;

  // One haptic pattern; the library's defaults otherwise (no fallback to a plain vibration,
  // no game-controller rumble).
  virtual void playPattern(HapticKind kind) = 0;
  // A continuous haptic; no fallback pattern (kind None).
  virtual void startContinuous(float intensity, float sharpness, float durationSeconds) = 0;
  // Stops the continuous haptic (no controller rumble involved).
  virtual void stopContinuous() = 0;
  // The library's global switch.
  virtual void setActive(bool active) = 0;

  // The installed backend, or the null one when none is installed.
  static Haptics& current();
  // Installs a backend (not owned; it must outlive its installation). Null goes back to the
  // null backend. Returns the one installed before, null when that was the null backend.
  static Haptics* install(Haptics* backend);

  // Installs a backend for the lifetime of this object, then puts the previous one back.
  class ScopedInstall {
  public:
    explicit ScopedInstall(Haptics& backend) : previous_(install(&backend)) {}
    ~ScopedInstall() { install(previous_); }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;

  private:
    Haptics* previous_;
  };

protected:
  Haptics() = default;
  Haptics(const Haptics&) = default;
  Haptics& operator=(const Haptics&) = default;
};

}  // namespace engine
