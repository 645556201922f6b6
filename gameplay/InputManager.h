#pragma once
// Counts taps during a level: the first tap after gameplay starts closes the steering
// tutorial; once the reaper has come, the next tap closes the tapping tutorial and every
// tap after it hits the reaper, until the fifteenth hit kills it. A press the interface
// takes (the pause button, a panel) is no tap.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/UpdateOrder.h"
#include "gameplay/FrameStepMark.h"
#include "shared/Signal.h"
#include "ui/TutorialManager.h"
#include "ui/TutorialType.h"

class InputManager final : public engine::Component {
  ENGINE_COMPONENT(InputManager, engine::Component)

public:
  // A tap counts in the frame it lands, before the tutorial it closes takes its frame step.
  static constexpr int kUpdateOrder = engine::update_order::kInput;
  engine::Ref<Signal> hitReaper;
  engine::Ref<Signal> showTutorial;
  engine::Ref<Signal> hideTutorial;
  engine::Ref<Signal> reaperDeath;
  engine::Ref<TutorialType> move;
  engine::Ref<TutorialType> tap;
  engine::Ref<TutorialManager> TM;

  void GameStarted();
  void TutorialOpen();
  void onFrame() override;

  int hitPointsLeft() const { return reaperHP; }

  static void describe(engine::TypeBuilder<InputManager>& t);

private:
  void tapStep();
  // The pointer went down this frame, and not on the interface.
  bool playerTapped();

  bool onReaper = false;
  bool isClosed = false;
  // Fixed in code: the reaper always takes fifteen hits, whatever its health bar shows.
  int reaperHP = 15;
  FrameStepMark frameStep;
};
