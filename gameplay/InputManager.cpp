#include "gameplay/InputManager.h"

#include "engine/core/World.h"
#include "engine/ui/UiService.h"

void InputManager::GameStarted() {
  reaperHP = 15;
  TM->tutorialType = move;
  isClosed = false;
  onReaper = false;
  showTutorial->raise();
  // A press of the frame gameplay starts in, counted by the tap step before the count
  // began again, is the player's first of the level: it closes the steering tutorial, as
  // any later press would.
  if (frameStep.ranThisFrame(world().time()) && playerTapped()) tapStep();
}

void InputManager::TutorialOpen() {
  TM->tutorialType = tap;
  isClosed = false;
  onReaper = true;
  showTutorial->raise();
}

void InputManager::onFrame() {
  frameStep.mark(world().time());
  if (playerTapped()) tapStep();
}

bool InputManager::playerTapped() {
  if (!world().input().pointerDown()) return false;
  engine::UiService* ui = world().findService<engine::UiService>();
  return ui == nullptr || !ui->takesPress(world().input().pointerPosition());
}

void InputManager::tapStep() {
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
