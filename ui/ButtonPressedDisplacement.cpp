/*
 * Shifts a button's text while it is pressed. onFirstFrame finds the button and records where the
 * text rests; Down and Up rely on both, so it must run before them.
 */
#include "ui/ButtonPressedDisplacement.h"

#include "engine/core/SceneObject.h"

void ButtonPressedDisplacement::onFirstFrame() {
  button = engine::Ref<engine::Button>(object().getComponent<engine::Button>());
  // Replaces any pos that came with the scene data.
  pos = textRect->transform().localPosition();
}

void ButtonPressedDisplacement::Down() {
  if (!button->interactable()) return;
  // Measured from the resting place, not the current one, so repeated presses do not add up: a
  // rest y of 10 with offsetY 4 gives 6 each time.
  textRect->transform().setLocalPosition(
      {pos.x + static_cast<float>(offsetX), pos.y - static_cast<float>(offsetY), pos.z});
}

void ButtonPressedDisplacement::Up() {
  if (!button->interactable()) return;
  textRect->transform().setLocalPosition(pos);
}

void ButtonPressedDisplacement::describe(engine::TypeBuilder<ButtonPressedDisplacement>& t) {
  t.field("offsetX", &ButtonPressedDisplacement::offsetX)
      .field("offsetY", &ButtonPressedDisplacement::offsetY)
      .field("textRect", &ButtonPressedDisplacement::textRect)
      .field("pos", &ButtonPressedDisplacement::pos)
      .method("Down", &ButtonPressedDisplacement::Down)
      .method("Up", &ButtonPressedDisplacement::Up);
}
