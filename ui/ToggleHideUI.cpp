/*
 * Both public methods store state first and then let ApplyState rewrite every entry from it, so
 * repeating SetState with the same value changes nothing further.
 */
#include "ui/ToggleHideUI.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ToggleHideUI::Toggle() {
  state = !state;
  ApplyState();
}

void ToggleHideUI::SetState(bool isHidden) {
  state = isHidden;
  ApplyState();
}

void ToggleHideUI::ApplyState() {
  const engine::Color clear{0.0f, 0.0f, 0.0f, 0.0f};
  for (const engine::Ref<engine::SceneObject>& entry : images) {
    engine::SceneObject& item = *entry;
    if (&item != &object()) {
      _Toggle(item);
      continue;
    }
    if (auto* image = item.getComponent<engine::Image>()) image->color = state ? engine::Color::white() : clear;
    if (auto* label = item.getComponentInChildren<engine::Text>(true))
      label->color = state ? engine::Color{0.0f, 0.0f, 0.0f, 1.0f} : clear;
  }
}

// Sets the active flag on the item and then on each descendant, so a child that was switched off
// separately before hiding comes back on at the next show.
void ToggleHideUI::_Toggle(engine::SceneObject& item) {
  item.setActive(state);
  for (engine::Transform* child : item.transform().children()) _Toggle(child->object());
}
