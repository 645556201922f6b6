/*
 * Writes the label only when ShowLabel or HideLabel is called, so a later change of levelPlaying
 * stays off screen until the next ShowLabel.
 */
#include "ui/UpdateLabelBehaviour.h"

#include "engine/log/Log.h"

void UpdateLabelBehaviour::ShowLabel() {
  if (!levelPlaying) {
    engine::Log::error("ERROR: connect levelPlaying SHARED variable in LevelLabel SceneNode!!!", this);
    label->text = "Error:nullRef";
    return;
  }
  // The separating space is added here, so prependLabel needs none at its end.
  label->text = prependLabel + " " + std::to_string(levelPlaying->get());
}

void UpdateLabelBehaviour::HideLabel() {
  // Empties the text but leaves the object's active flag alone, so ShowLabel can simply write
  // again.
  if (isToHideAtLevelEnd->get()) label->text.clear();
}

void UpdateLabelBehaviour::describe(engine::TypeBuilder<UpdateLabelBehaviour>& t) {
  t.field("prependLabel", &UpdateLabelBehaviour::prependLabel)
      .field("label", &UpdateLabelBehaviour::label)
      .field("isToHideAtLevelEnd", &UpdateLabelBehaviour::isToHideAtLevelEnd)
      .field("levelPlaying", &UpdateLabelBehaviour::levelPlaying)
      .method("ShowLabel", &UpdateLabelBehaviour::ShowLabel)
      .method("HideLabel", &UpdateLabelBehaviour::HideLabel);
}
