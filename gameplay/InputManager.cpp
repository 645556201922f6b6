#include "gameplay/InputManager.h"

#include "engine/core/World.h"

void InputManager::GameStarted() {
  reaperHP = 15;
  TM->tutorialType = move;
  isClosed = false;
  onReaper = false;
  showTutorial->raise();
}

void InputManager::TutorialOpen() {
  TM->tutorialType = tap;
  isClosed = false;
  onReaper = true;
  showTutorial->raise();
}

void InputManager::onFrame() {
  if (!world().input().pointerDown()) return;
  if (!isClosed) {
    hideTutorial->raise();
    isClosed = true;
    return;
  }
  if (!onReaper) return;
  --reaperHP;
  if (reaperHP > 0) {
    hitReaper->raise();
  } else {
    reaperDeath->raise();
    onReaper = false;
  }
}

void InputManager::describe(engine::TypeBuilder<InputManager>& t) {
  t.field("onReaper", &InputManager::onReaper)
      .field("hitReaper", &InputManager::hitReaper)
      .field("showTutorial", &InputManager::showTutorial)
      .field("hideTutorial", &InputManager::hideTutorial)
      .field("reaperDeath", &InputManager::reaperDeath)
      .field("move", &InputManager::move)
      .field("tap", &InputManager::tap)
      .field("TM", &InputManager::TM)
      .field("isClosed", &InputManager::isClosed)
      .field("reaperHP", &InputManager::reaperHP)
      .method("GameStarted", &InputManager::GameStarted)
      .method("TutorialOpen", &InputManager::TutorialOpen);
}
