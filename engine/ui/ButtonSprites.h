#pragma once
// The sprites of a sprite-swap button, one per state besides normal (which shows the
// target image's own sprite). A state without a sprite shows the image's own one too.
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Sprite.h"

namespace engine {

struct ButtonSprites {
  Ref<Sprite> highlighted;
  Ref<Sprite> pressed;
  Ref<Sprite> selected;
  Ref<Sprite> disabled;

  static void describe(TypeBuilder<ButtonSprites>& t) {
    t.field("highlighted", &ButtonSprites::highlighted)
        .field("pressed", &ButtonSprites::pressed)
        .field("selected", &ButtonSprites::selected)
        .field("disabled", &ButtonSprites::disabled);
  }
};

}  // namespace engine
