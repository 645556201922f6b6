#pragma once
// Keeps its scene object only in a development build (World::isDevelopmentBuild): at
// creation in any other build it destroys the object, so that scene data can carry
// objects meant for developers (a debug readout, a test prop) without a player seeing them.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

class DestroyOnReleaseBuild final : public engine::Component {
  ENGINE_COMPONENT(DestroyOnReleaseBuild, engine::Component)

public:
  void onCreate() override {
    if (!world().isDevelopmentBuild()) world().destroy(object());
  }

  static void describe(engine::TypeBuilder<DestroyOnReleaseBuild>&) {}
};
