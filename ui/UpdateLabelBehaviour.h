#pragma once
// The level label: "level 12" when a level starts, cleared at its end when the designer
// asks for it. Which number it shows is scene data (the levels-played count in the game).
//
//   label.levelPlaying = Ref<SharedInt>(levelsPlayed);
//   label.ShowLabel();   // "level 12"
//   label.HideLabel();   // "" when isToHideAtLevelEnd holds
//
// Without levelPlaying the label shows "Error:nullRef" and the log says which link is
// missing, so a broken scene is seen at once rather than showing a stale number.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "shared/FixedBool.h"
#include "shared/SharedInt.h"

class UpdateLabelBehaviour final : public engine::Component {
  ENGINE_COMPONENT(UpdateLabelBehaviour, engine::Component)

public:
  std::string prependLabel = "level";
  engine::Ref<engine::Text> label;
  engine::Ref<FixedBool> isToHideAtLevelEnd;
  engine::Ref<SharedInt> levelPlaying;

  void ShowLabel();
  void HideLabel();

  static void describe(engine::TypeBuilder<UpdateLabelBehaviour>& t);
};
