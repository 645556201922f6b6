#pragma once
// Haptic feedback for the game's moments, through the installed haptics backend (see
// engine/haptics/Haptics.h). Scene data binds moments to the pattern operations; the shared
// vibration switch silences those, and each pattern played writes "Vibration <kind>" to the
// log. The continuous vibration is not gated by the switch: StartLoop, CustomLoop and
// StopLoop always reach the device.
//
//   vibration.vibrationStatus = Ref<SharedBool>(vibrationOn);
//   vibration.Heavy();                          // "Vibration HeavyImpact"
//   vibration.Custom(engine::HapticKind::None); // passed on as it is
//   vibration.StartLoop();                      // loopInstensity, loopSharpness, loopDuration
//   vibration.StopLoop();
//
// Designers bind Custom with the kind's name as text ("RigidImpact"); CustomLoop takes three
// values and so is for code only. Before its first frame the component switches the
// device's haptics on.
#include <string>

#include "engine/core/Component.h"
#include "engine/haptics/HapticKind.h"
#include "shared/SharedBool.h"

class VibrationBehaviour final : public engine::Component {
  ENGINE_COMPONENT(VibrationBehaviour, engine::Component)

public:
  engine::Ref<SharedBool> vibrationStatus;
  float loopInstensity = 0.2f;
  float loopSharpness = 0.75f;
  float loopDuration = 1.0f;

  void Light();
  void Soft();
  void Medium();
  void Heavy();
  void Success();
  void Failure();
  void Custom(engine::HapticKind type);
  // Custom for designer data: the kind by name. An unknown name plays nothing and says so
  // with an error line.
  void CustomNamed(const std::string& type);
  void StartLoop();
  void CustomLoop(float intensity, float sharpness, float duration);
  void StopLoop();

  void onFirstFrame() override;

  static void describe(engine::TypeBuilder<VibrationBehaviour>& t);

protected:
  void StartVibration(engine::HapticKind type);
};
