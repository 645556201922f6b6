#pragma once
// A two-state button bound to a shared switch: it shows onSprite while the switch is
// true and offSprite while it is false, and pressedSprite while held down. Toggle flips
// the switch only; the picture follows when UpdateSprite runs, so scene data calls
// Toggle then UpdateSprite (and the owner of the switch saves it) from the click.
//
//   { "component": "ToggleButtonBehaviour", "onSprite": "soundOn", "offSprite": "soundOff",
//     "pressedSprite": "togglePressed", "toggleVariable": "audioStatus" }
//
// The image and the button are those of its own scene object, taken before its first
// frame, when the button is set to swap sprites.
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shared/SharedBool.h"

class ToggleButtonBehaviour final : public engine::Component {
  ENGINE_COMPONENT(ToggleButtonBehaviour, engine::Component)

public:
  engine::Ref<engine::Sprite> onSprite;
  engine::Ref<engine::Sprite> offSprite;
  engine::Ref<engine::Sprite> pressedSprite;
  engine::Ref<SharedBool> toggleVariable;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Button> button;

  void onFirstFrame() override;

  void Toggle();
  void UpdateSprite();

  static void describe(engine::TypeBuilder<ToggleButtonBehaviour>& t);
};
