#pragma once
// Stops and restarts game time: paused, the time scale is 0, so everything that moves or
// waits in scaled time (walks, turns, routines, tweens, physics) stands still while the
// interface and whatever runs in real time go on; resumed, the scale is exactly 1.
//
//   { "target": "Pause#PauseBehaviour", "method": "SetPauseState", "argument": true }
#include "engine/core/Component.h"

class PauseBehaviour final : public engine::Component {
  ENGINE_COMPONENT(PauseBehaviour, engine::Component)

public:
  void SetPauseState(bool isPaused);

  static void describe(engine::TypeBuilder<PauseBehaviour>& t) {
    t.method("SetPauseState", &PauseBehaviour::SetPauseState);
  }
};
