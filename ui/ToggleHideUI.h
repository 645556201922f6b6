#pragma once
// Shows and hides a set of interface objects together. Every entry but its own scene
// object is switched on or off with its whole subtree; its own object stays active (so it
// keeps listening and can be pressed to show the rest again) and only turns see-through:
// its image white or clear, its first label black or clear.
//
//   hide.images = {Ref<SceneObject>(hide.object()), Ref<SceneObject>(hud)};
//   hide.Toggle();          // shown -> hidden
//   hide.SetState(true);    // true shows, false hides, whatever the parameter's name says
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class ToggleHideUI final : public engine::Component {
  ENGINE_COMPONENT(ToggleHideUI, engine::Component)

public:
  std::vector<engine::Ref<engine::SceneObject>> images;
  bool state = true;

  void Toggle();
  void SetState(bool isHidden);

  static void describe(engine::TypeBuilder<ToggleHideUI>& t) {
    t.field("images", &ToggleHideUI::images)
        .field("state", &ToggleHideUI::state)
        .method("Toggle", &ToggleHideUI::Toggle)
        .method("SetState", &ToggleHideUI::SetState);
  }

private:
  void ApplyState();
  void _Toggle(engine::SceneObject& item);
};
