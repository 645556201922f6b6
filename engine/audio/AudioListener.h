#pragma once
// Marks the object that hears the scene (normally the main camera). See AudioService.h.
#include "engine/core/Component.h"

namespace engine {

class AudioListener final : public Component {
  ENGINE_COMPONENT(AudioListener, Component)

public:
  void onEnable() override;
  void onDisable() override;

  static void describe(TypeBuilder<AudioListener>&) {}
};

}  // namespace engine
