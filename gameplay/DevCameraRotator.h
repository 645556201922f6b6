#pragma once
// A developer aid: spins its object about its own vertical axis at 120 degrees per second
// of game time, to look at a scene from every side; only in a development build
// (World::isDevelopmentBuild), so one left in scene data never turns a player's view.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class DevCameraRotator final : public engine::Component {
  ENGINE_COMPONENT(DevCameraRotator, engine::Component)

public:
  void onFrame() override;

  static void describe(engine::TypeBuilder<DevCameraRotator>&) {}
};
