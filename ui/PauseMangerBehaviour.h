#pragma once
// The pause button: each press flips the shared open flag, shows the button's down or up
// sprite and raises the open or close event, which scene data turns into showing the
// panel and stopping game time. It also keeps the sound and vibration switches: they are
// read from the preferences store when the component is created ("audioON",
// "vibrationON"; only a stored 1 is on, nothing stored is on) and written by Save.
//
//   pause.ClickedPauseButton();   // isOpen true, spritePauseDown, onOpenPanel raised
//   audioStatus.set(false);
//   pause.Save();                 // "audioON" = 0, "vibrationON" = 1
//   pause.HideOnEndScreen();      // the button goes for good when isToHideOnEndScreen
//
// The panel itself and the time scale are not touched here: they follow the events and
// the flag.
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "shared/FixedBool.h"
#include "shared/SharedBool.h"
#include "shared/Signal.h"

class PauseMangerBehaviour final : public engine::Component {
  ENGINE_COMPONENT(PauseMangerBehaviour, engine::Component)

public:
  static constexpr const char* kAudioKey = "audioON";
  static constexpr const char* kVibrationKey = "vibrationON";

  engine::Ref<Signal> onOpenPanel;
  engine::Ref<Signal> onClosePanel;
  engine::Ref<SharedBool> isOpen;
  engine::Ref<SharedBool> AudioStatus;
  engine::Ref<SharedBool> VibrationStatus;
  engine::Ref<FixedBool> isToHideOnEndScreen;
  engine::Ref<engine::Sprite> spritePauseUp;
  engine::Ref<engine::Sprite> spritePauseDown;
  engine::Ref<engine::Image> imageButtonPause;

  void onCreate() override;

  void ClickedPauseButton();
  void HideOnEndScreen();
  engine::Sprite* GetPauseButtonSprite() const;
  void Save();

  static void describe(engine::TypeBuilder<PauseMangerBehaviour>& t);
};
