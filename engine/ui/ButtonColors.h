#pragma once
// The tints of a colour-tint button, one per state; the tint is the state's colour times
// the multiplier, put over the target image's own colour.
#include "engine/core/TypeBuilder.h"
#include "engine/math/Color.h"

namespace engine {

struct ButtonColors {
  Color normal = Color::white();
  Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
  Color selected{0.96f, 0.96f, 0.96f, 1.0f};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  float multiplier = 1.0f;

  static void describe(TypeBuilder<ButtonColors>& t) {
    t.field("normal", &ButtonColors::normal)
        .field("highlighted", &ButtonColors::highlighted)
        .field("pressed", &ButtonColors::pressed)
        .field("selected", &ButtonColors::selected)
        .field("disabled", &ButtonColors::disabled)
        .field("multiplier", &ButtonColors::multiplier);
  }
};

}  // namespace engine
