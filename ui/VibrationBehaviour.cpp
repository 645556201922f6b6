/*
 * Sends named patterns and a continuous vibration to the current haptics backend. The fixed-kind
 * methods, Custom and CustomNamed all end in StartVibration, which alone checks the switch and
 * logs, so a new pattern method should go through it too. The backend is asked for at each call
 * and not kept here.
 */
#include "ui/VibrationBehaviour.h"

#include "engine/haptics/Haptics.h"
#include "engine/log/Log.h"

using engine::HapticKind;
using engine::Haptics;

void VibrationBehaviour::Light() { StartVibration(HapticKind::LightImpact); }
void VibrationBehaviour::Soft() { StartVibration(HapticKind::SoftImpact); }
void VibrationBehaviour::Medium() { StartVibration(HapticKind::MediumImpact); }
void VibrationBehaviour::Heavy() { StartVibration(HapticKind::HeavyImpact); }
void VibrationBehaviour::Success() { StartVibration(HapticKind::Success); }
void VibrationBehaviour::Failure() { StartVibration(HapticKind::Failure); }
void VibrationBehaviour::Custom(HapticKind type) { StartVibration(type); }

void VibrationBehaviour::CustomNamed(const std::string& type) {
  // The name is resolved before the switch is checked, so an unknown one is reported even while
  // vibration is off.
  const auto kind = engine::hapticKindFromName(type);
  if (!kind) {
    engine::Log::error("there is no haptic kind named '" + type + "'", this);
    return;
  }
  Custom(*kind);
}

// Reads the three fields at the time of the call, so changed values apply from the next StartLoop.
void VibrationBehaviour::StartLoop() { CustomLoop(loopInstensity, loopSharpness, loopDuration); }

void VibrationBehaviour::CustomLoop(float intensity, float sharpness, float duration) {
  Haptics::current().startContinuous(intensity, sharpness, duration);
}

void VibrationBehaviour::StopLoop() { Haptics::current().stopContinuous(); }

// Runs whatever the switch says; silencing patterns is left to StartVibration.
void VibrationBehaviour::onFirstFrame() { Haptics::current().setActive(true); }

void VibrationBehaviour::StartVibration(HapticKind type) {
  // Read for each pattern, so a flipped switch counts from the next one; a pattern already started
  // is not stopped here. A silenced pattern leaves no log line either.
  if (!vibrationStatus->get()) return;
  Haptics::current().playPattern(type);
  engine::Log::info("Vibration " + std::string(engine::hapticKindName(type)));
}

// The published name Custom leads to CustomNamed, because scene data supplies text and not a
// HapticKind.
void VibrationBehaviour::describe(engine::TypeBuilder<VibrationBehaviour>& t) {
  t.field("vibrationStatus", &VibrationBehaviour::vibrationStatus)
      .field("loopInstensity", &VibrationBehaviour::loopInstensity)
      .field("loopSharpness", &VibrationBehaviour::loopSharpness)
      .field("loopDuration", &VibrationBehaviour::loopDuration)
      .method("Light", &VibrationBehaviour::Light)
      .method("Soft", &VibrationBehaviour::Soft)
      .method("Medium", &VibrationBehaviour::Medium)
      .method("Heavy", &VibrationBehaviour::Heavy)
      .method("Success", &VibrationBehaviour::Success)
      .method("Failure", &VibrationBehaviour::Failure)
      .method("Custom", &VibrationBehaviour::CustomNamed)
      .method("StartLoop", &VibrationBehaviour::StartLoop)
      .method("StopLoop", &VibrationBehaviour::StopLoop);
}
