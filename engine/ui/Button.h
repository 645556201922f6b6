#pragma once
// A button: a rectangle that takes presses of the primary pointer, three designer callback
// lists, and a look per state applied to a target image. See UiService.h for when and how
// presses are handled.
//
//   auto& button = object.addComponent<Button>();   // adds the object's RectTransform
//   button.transition = Button::Transition::SpriteSwap;
//   button.sprites.pressed = &pressedSprite;
//   button.onClick.add([] { ... });                 // or designer entries
//   button.setInteractable(false);                  // ignores presses, shows Disabled
//
// Rules: a press that starts on the button (the topmost element under the pointer belongs
// to it) calls onPointerDown; when that press ends, wherever it ends, onPointerUp; and if it
// ends on the button too, onClick, after onPointerUp. A press that starts elsewhere never
// clicks. A button that is not interactable, or not enabled on an active object, ignores
// presses; a press taken while it was interactable still gets its onPointerUp if the button
// is live when the press ends, but no click unless it is still interactable.
//
// States, first that applies: Disabled (not interactable); Pressed (a press that started on
// it is held over it); Selected (the last press landed on it; any other press clears
// that); Highlighted (the pointer is held over it, the press having started elsewhere);
// Normal. There is no hover: touch screens have none.
//
// Transitions: ColorTint puts colors' state colour (times colors.multiplier) over the
// target image's colour; SpriteSwap shows sprites' state sprite over the image's own
// (Normal, and states without a sprite, show the image's own sprite); None leaves the
// image alone. The target is targetImage, or the Image on the button's own object when
// that is unassigned. Changes show at once, without fading.
#include "engine/binding/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/ui/ButtonColors.h"
#include "engine/ui/ButtonSprites.h"
#include "engine/ui/Image.h"

namespace engine {

class RectTransform;

class Button final : public Component {
  ENGINE_COMPONENT(Button, Component)

public:
  enum class Transition { None, ColorTint, SpriteSwap };
  enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

  Transition transition = Transition::ColorTint;
  Ref<Image> targetImage;
  ButtonColors colors;
  ButtonSprites sprites;
  CallbackList onClick;
  CallbackList onPointerDown;
  CallbackList onPointerUp;

  bool interactable() const { return interactable_; }
  // Applies the new look at once; a button that stops being interactable loses the
  // selection.
  void setInteractable(bool interactable);

  State state() const;
  // The image the transition changes (see above), or null.
  Image* target() const;
  RectTransform& rectTransform();

  // Calls onClick as a click does, when the button is interactable and live.
  void click();
  // Puts the current state's look on the target image. The interface's pass does it every
  // frame; call it to see a change of fields (transition, sprites, colours) at once.
  void applyState();

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

  static void describe(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable_)
        .field("transition", &Button::transition)
        .field("targetImage", &Button::targetImage)
        .field("colors", &Button::colors)
        .field("sprites", &Button::sprites)
        .field("onClick", &Button::onClick)
        .field("onPointerDown", &Button::onPointerDown)
        .field("onPointerUp", &Button::onPointerUp)
        .method("Press", &Button::click);
  }

private:
  friend class UiService;

  // Runs a callback list the way the engine runs game code: an error stops that call only.
  void invoke(const CallbackList& list);
  // Takes back what this button put on the image it styled last.
  void unstyle();

  bool interactable_ = true;
  Ref<Image> styled_;
};

}  // namespace engine
