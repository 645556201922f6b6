/*
 * Runs the pause button and carries the sound and vibration switches between the preferences and
 * their shared variables. onCreate loads the switches; a press flips the open flag, and the sprite
 * and event follow from it. Save writes the switches back, but nothing here calls it, so a change
 * is kept only when something else does.
 */
#include "ui/PauseMangerBehaviour.h"

#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "util/GameUtilities.h"

void PauseMangerBehaviour::onCreate() {
  engine::Preferences& prefs = world().preferences();
  AudioStatus->set(GameUtilities::PrefsGetBool(prefs, kAudioKey, true));
  VibrationStatus->set(GameUtilities::PrefsGetBool(prefs, kVibrationKey, true));
}

void PauseMangerBehaviour::ClickedPauseButton() {
  // The flag must flip first, because the sprite and the event below both read its new value: a
  // press while closed shows spritePauseDown and raises onOpenPanel.
  isOpen->set(!isOpen->get());
  imageButtonPause->sprite = engine::Ref<engine::Sprite>(GetPauseButtonSprite());
  if (isOpen->get()) onOpenPanel->raise();
  else onClosePanel->raise();
}

void PauseMangerBehaviour::HideOnEndScreen() {
  // Deactivates the whole object that holds the image, not just the image.
  if (isToHideOnEndScreen->get()) imageButtonPause->object().setActive(false);
}

// Depends on the flag alone, so the button's look has no state of its own to keep in step.
engine::Sprite* PauseMangerBehaviour::GetPauseButtonSprite() const {
  return isOpen->get() ? spritePauseDown.get() : spritePauseUp.get();
}

// Stores the switches as they stand at the call, whoever changed them, since this class keeps no
// copy.
void PauseMangerBehaviour::Save() {
  engine::Preferences& prefs = world().preferences();
  GameUtilities::PrefsSetBool(prefs, kAudioKey, AudioStatus->get());
  GameUtilities::PrefsSetBool(prefs, kVibrationKey, VibrationStatus->get());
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
