/*
 * Works out a button's state and puts the matching tint or sprite on its target image. The state
 * is not stored: state() derives it from interactable_ and from what the UiService says is
 * hovered, pressed and selected, and applyState turns it into a look. styled_ remembers the image
 * changed last, so that unstyle can reset it when the target or transition changes or the button
 * is disabled. Clicks run their callbacks through invoke, under the engine's guard.
 */
#include "engine/ui/Button.h"

#include "engine/core/MissingReference.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiService.h"

namespace engine {

namespace {

Color colorFor(const ButtonColors& c, Button::State state) {
  Color base = c.normal;
  switch (state) {
    case Button::State::Normal: base = c.normal; break;
    case Button::State::Highlighted: base = c.highlighted; break;
    case Button::State::Pressed: base = c.pressed; break;
    case Button::State::Selected: base = c.selected; break;
    case Button::State::Disabled: base = c.disabled; break;
  }
  // The multiplier scales alpha too: at 2, an alpha of 0.25 becomes 0.5.
  const float m = c.multiplier;
  return {base.r * m, base.g * m, base.b * m, base.a * m};
}

Sprite* spriteFor(const ButtonSprites& s, Button::State state) {
  switch (state) {
    case Button::State::Normal: return nullptr;
    case Button::State::Highlighted: return s.highlighted.get();
    case Button::State::Pressed: return s.pressed.get();
    case Button::State::Selected: return s.selected.get();
    case Button::State::Disabled: return s.disabled.get();
  }
  return nullptr;
}

}  // namespace

void Button::setInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  if (!interactable) {
    if (UiService* ui = world().findService<UiService>()) ui->deselect(*this);
  }
  applyState();
}

Button::State Button::state() const {
  if (!interactable_) return State::Disabled;
  const UiService* ui = world().findService<UiService>();
  if (ui == nullptr) return State::Normal;
  // Pressed needs the pointer over the button as well, so a held press that slides off shows
  // Selected if the button is the selected one, otherwise Normal.
  const bool over = ui->hoveredButton() == this;
  if (over && ui->pressedButton() == this) return State::Pressed;
  if (ui->selectedButton() == this) return State::Selected;
  if (over) return State::Highlighted;
  return State::Normal;
}

Image* Button::target() const {
  if (targetImage.isAssigned()) return targetImage.get();
  return getComponent<Image>();
}

RectTransform& Button::rectTransform() { return RectTransform::on(object()); }

void Button::click() {
  if (!interactable_ || !isLive()) return;
  invoke(onClick);
}

void Button::invoke(const CallbackList& list) {
  runGuarded(this, [&list] { list.invoke(); });
}

void Button::unstyle() {
  if (Image* image = styled_.get()) {
    // These are fixed neutral values, not saved ones: a tint or override that other code had set
    // on the image is not brought back.
    image->setOverrideSprite(nullptr);
    image->setTint(Color::white());
  }
  styled_.reset();
}

void Button::applyState() {
  Image* image = isLive() ? target() : nullptr;
  // Comes before the early return so that an image no longer targeted is reset even when nothing
  // new gets styled. If the target changes from A to B, A is cleared here and B styled below.
  if (image == nullptr || transition == Transition::None || styled_.get() != image) unstyle();
  if (image == nullptr || transition == Transition::None) return;
  const State s = state();
  if (transition == Transition::ColorTint) {
    // Each branch also resets what the other one sets, so switching the transition on the same
    // image leaves no old sprite or tint behind.
    image->setOverrideSprite(nullptr);
    image->setTint(colorFor(colors, s));
  } else {
    image->setOverrideSprite(spriteFor(sprites, s));
    image->setTint(Color::white());
  }
  styled_ = image;
}

void Button::onCreate() { RectTransform::on(object()); }

void Button::onEnable() {
  world().service<UiService>().addButton(*this);
  applyState();
}

void Button::onDisable() {
  unstyle();
  world().service<UiService>().removeButton(*this);
}

}  // namespace engine
