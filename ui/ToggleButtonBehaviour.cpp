/*
 * Copies the switch's value into the image only when UpdateSprite runs: once from onFirstFrame,
 * then whenever a callback asks. Nothing here listens to the switch itself.
 */
#include "ui/ToggleButtonBehaviour.h"

#include "engine/core/SceneObject.h"

void ToggleButtonBehaviour::onFirstFrame() {
  // Replaces any image and button that scene data supplied.
  image = engine::Ref<engine::Image>(getComponent<engine::Image>());
  button = engine::Ref<engine::Button>(getComponent<engine::Button>());
  button->transition = engine::Button::Transition::SpriteSwap;
  button->sprites.pressed = pressedSprite;
  // Comes last because it writes through image; it makes the first picture match the switch's
  // current value.
  UpdateSprite();
}

void ToggleButtonBehaviour::Toggle() { toggleVariable->set(!toggleVariable->get()); }

void ToggleButtonBehaviour::UpdateSprite() { image->sprite = toggleVariable->get() ? onSprite : offSprite; }

void ToggleButtonBehaviour::describe(engine::TypeBuilder<ToggleButtonBehaviour>& t) {
  t.field("onSprite", &ToggleButtonBehaviour::onSprite)
      .field("offSprite", &ToggleButtonBehaviour::offSprite)
      .field("pressedSprite", &ToggleButtonBehaviour::pressedSprite)
      .field("toggleVariable", &ToggleButtonBehaviour::toggleVariable)
      .field("image", &ToggleButtonBehaviour::image)
      .field("button", &ToggleButtonBehaviour::button)
      .method("Toggle", &ToggleButtonBehaviour::Toggle)
      .method("UpdateSprite", &ToggleButtonBehaviour::UpdateSprite);
}
