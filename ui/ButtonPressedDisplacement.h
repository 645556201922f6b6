#pragma once
// Presses a button's text in: while the button is held its text moves down by offsetY
// (and right by offsetX), in the local units of the text's parent, and goes back on
// release. Scene data binds Down and Up to the button's pointer-down and pointer-up lists.
//
//   shift.textRect = Ref<RectTransform>(RectTransform::on(label));
//   shift.Down();   // text at rest + (offsetX, -offsetY)
//   shift.Up();     // back at rest
//
// The resting place is taken once, before the first frame, so Up always returns there. A
// button that is not interactable moves nothing: a release after the button was switched
// off leaves the text down until a release on a live button.
#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

class ButtonPressedDisplacement final : public engine::Component {
  ENGINE_COMPONENT(ButtonPressedDisplacement, engine::Component)

public:
  int offsetX = 0;
  int offsetY = 4;
  engine::Ref<engine::RectTransform> textRect;

  void Down();
  void Up();

  void onFirstFrame() override;

  static void describe(engine::TypeBuilder<ButtonPressedDisplacement>& t);

private:
  engine::Vec3 pos{0.0f, 0.0f, 0.0f};
  engine::Ref<engine::Button> button;
};
