#include "ui/PauseMangerBehaviour.h"

#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"

void PauseMangerBehaviour::onCreate() {
  engine::Preferences& prefs = world().preferences();
  AudioStatus->set(prefs.getInt(kAudioKey, 1) == 1);
  VibrationStatus->set(prefs.getInt(kVibrationKey, 1) == 1);
}

void PauseMangerBehaviour::ClickedPauseButton() {
  isOpen->set(!isOpen->get());
  imageButtonPause->sprite = engine::Ref<engine::Sprite>(GetPauseButtonSprite());
  if (isOpen->get()) onOpenPanel->raise();
  else onClosePanel->raise();
}

void PauseMangerBehaviour::HideOnEndScreen() {
  if (isToHideOnEndScreen->get()) imageButtonPause->object().setActive(false);
}

engine::Sprite* PauseMangerBehaviour::GetPauseButtonSprite() const {
  return isOpen->get() ? spritePauseDown.get() : spritePauseUp.get();
}

void PauseMangerBehaviour::Save() {
  engine::Preferences& prefs = world().preferences();
  prefs.setInt(kAudioKey, AudioStatus->get() ? 1 : 0);
  prefs.setInt(kVibrationKey, VibrationStatus->get() ? 1 : 0);
}

void PauseMangerBehaviour::describe(engine::TypeBuilder<PauseMangerBehaviour>& t) {
  t.field("onOpenPanel", &PauseMangerBehaviour::onOpenPanel)
      .field("onClosePanel", &PauseMangerBehaviour::onClosePanel)
      .field("isOpen", &PauseMangerBehaviour::isOpen)
      .field("AudioStatus", &PauseMangerBehaviour::AudioStatus)
      .field("VibrationStatus", &PauseMangerBehaviour::VibrationStatus)
      .field("isToHideOnEndScreen", &PauseMangerBehaviour::isToHideOnEndScreen)
      .field("spritePauseUp", &PauseMangerBehaviour::spritePauseUp)
      .field("spritePauseDown", &PauseMangerBehaviour::spritePauseDown)
      .field("imageButtonPause", &PauseMangerBehaviour::imageButtonPause)
      .method("ClickedPauseButton", &PauseMangerBehaviour::ClickedPauseButton)
      .method("HideOnEndScreen", &PauseMangerBehaviour::HideOnEndScreen)
      .method("Save", &PauseMangerBehaviour::Save);
}
