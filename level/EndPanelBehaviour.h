#pragma once
// After a delay in game time, tells the interface whether to show the win or the lose
// screen, reading the outcome at the end of the wait.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "shared/FixedFloat.h"
#include "shared/SharedBool.h"
#include "shared/Signal.h"

class EndPanelBehaviour final : public engine::Component {
  ENGINE_COMPONENT(EndPanelBehaviour, engine::Component)

public:
  engine::Ref<engine::SceneObject> winPanel;
  engine::Ref<engine::SceneObject> losePanel;
  engine::Ref<SharedBool> gameState;
  engine::Ref<FixedFloat> delayToShowEndPanel;
  engine::Ref<Signal> OnActivateWinScreen;
  engine::Ref<Signal> OnActivateLoseScreen;

  void ShowPanel();

  static constexpr const char* kMissingStateError =
      "ERROR:Connect the SHARED bool gameState!!!! in EndGamePanel SceneNode";
  static void describe(engine::TypeBuilder<EndPanelBehaviour>& t);

private:
  engine::Routine ActivateDelay();
};
