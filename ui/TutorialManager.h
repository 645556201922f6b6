#pragma once
// Shows a tutorial flip-book over the game: the frames one after another on an image,
// looping until hidden, with the caption in a box that designers may switch off.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shared/SharedBool.h"
#include "shared/SharedFloat.h"
#include "ui/TutorialType.h"

class TutorialManager final : public engine::Component {
  ENGINE_COMPONENT(TutorialManager, engine::Component)

public:
  engine::Color tutorialColor = engine::Color::white();
  engine::Ref<SharedFloat> speedMultiplier;
  engine::Ref<SharedBool> isToShowTutorialText;
  engine::Ref<TutorialType> tutorialType;
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Text> tutorialTextUI;

  void Show();
  void Hide();
  void onFrame() override;

  bool isShowing() const { return image && image->object().activeSelf(); }

  static void describe(engine::TypeBuilder<TutorialManager>& t);

private:
  // Puts the current frame and caption on screen.
  void apply();
  engine::SceneObject& captionBox() const;

  std::string tutorialDescription;
  float tempTimeFrame = 0.0f;
  engine::Ref<engine::Sprite> tempSprite;
};
