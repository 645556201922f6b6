// Haptic feedback: game code asks whichever backend is installed. Until the app installs
// the platform's (the browser's vibration motor, say), a null backend swallows every call,
// so the same game code runs headless. Here a recording backend stands in for the motor.
#include <cstdio>
#include <string>

#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHaptics.h"

namespace {
// What the game does when the ghost is caught; it does not know who listens.
void ghostCaught() {
  engine::Haptics::current().playPattern(engine::HapticKind::Failure);
  engine::Haptics::current().startContinuous(0.6f, 0.3f, 0.25f);  // intensity, sharpness, seconds
}
}  // namespace

int main() {
  // --- Initialise ------------------------------------------------------------------------
  ghostCaught();  // nothing installed yet: the null backend takes it, nothing happens
  engine::RecordingHaptics motor;
  engine::Haptics::ScopedInstall installed(motor);  // puts the previous one back when it goes
  engine::Haptics::current().setActive(true);       // the player's on switch

  // --- Update ----------------------------------------------------------------------------
  ghostCaught();
  engine::Haptics::current().stopContinuous();

  // --- Show what happened ----------------------------------------------------------------
  for (const std::string& call : motor.describe()) std::printf("%s\n", call.c_str());
  if (motor.calls().size() != 4 || motor.patterns().size() != 1) return 1;
  if (motor.patterns().front() != engine::HapticKind::Failure || !motor.active()) return 1;

  // --- Shut down -------------------------------------------------------------------------
  // `installed` restores the null backend as it goes out of scope, before `motor` dies.
  return 0;
}
