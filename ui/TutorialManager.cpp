/*
 * Plays the flip-book by pulling frames from tutorialType into the temp fields and copying those
 * to the image and caption. Show rewinds and displays the first frame; onFrame counts its time
 * down and fetches the next. The image object's active flag doubles as the playing state, so Hide
 * stops the countdown as well as the display.
 */
#include "ui/TutorialManager.h"

#include "engine/core/World.h"

// The box is the caption's direct parent, so moving the caption in the hierarchy changes which
// object is switched on and off.
engine::SceneObject& TutorialManager::captionBox() const {
  engine::Transform* box = tutorialTextUI->transform().parent();
  if (box == nullptr) throw std::runtime_error("the tutorial caption has no caption box above it");
  return box->object();
}

void TutorialManager::Show() {
  // Puts the index at -1, so the GetSprite call below yields frame 0.
  tutorialType->Reset();
  tutorialType->GetSprite(tempSprite, tempTimeFrame, tutorialDescription);
  image->sprite = tempSprite;
  tutorialTextUI->text = tutorialDescription;
  image->setNativeSize();
  image->color = tutorialColor;
  tutorialTextUI->color = tutorialColor;
  image->object().setActive(true);
  captionBox().setActive(isToShowTutorialText->get());
}

void TutorialManager::Hide() {
  image->object().setActive(false);
  captionBox().setActive(false);
}

void TutorialManager::onFrame() {
  if (!image->object().activeSelf()) return;
  // The multiplier scales elapsed time: at 2, a frame of 4/30 s stays for about 0.067 s, and at 0
  // the picture stands still.
  tempTimeFrame -= world().time().deltaTime() * speedMultiplier->get();
  if (tempTimeFrame > 0.0f) return;
  // The next frame gets its full time: an overshoot below 0 is dropped.
  tutorialType->GetSprite(tempSprite, tempTimeFrame, tutorialDescription);
  apply();
}

void TutorialManager::apply() {
  image->sprite = tempSprite;
  tutorialTextUI->text = tutorialDescription;
  image->color = tutorialColor;
  tutorialTextUI->color = tutorialColor;
  image->setNativeSize();
  // Read again at each frame change, so flipping the switch shows at the next picture.
  captionBox().setActive(isToShowTutorialText->get());
}

void TutorialManager::describe(engine::TypeBuilder<TutorialManager>& t) {
  t.field("tutorialColor", &TutorialManager::tutorialColor)
      .field("speedMultiplier", &TutorialManager::speedMultiplier)
      .field("isToShowTutorialText", &TutorialManager::isToShowTutorialText)
      .field("tutorialType", &TutorialManager::tutorialType)
      .field("image", &TutorialManager::image)
      .field("tutorialTextUI", &TutorialManager::tutorialTextUI)
      .field("tutorialDescription", &TutorialManager::tutorialDescription)
      .field("tempTimeFrame", &TutorialManager::tempTimeFrame)
      .field("tempSprite", &TutorialManager::tempSprite)
      .method("Show", &TutorialManager::Show)
      .method("Hide", &TutorialManager::Hide);
}
