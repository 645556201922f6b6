/*
 * Starts a routine that waits out the shared delay and then raises one of two signals, the win one
 * if gameState is true and the lose one if it is false.
 */
#include "level/EndPanelBehaviour.h"

#include "engine/log/Log.h"
#include "engine/random/Random.h"

void EndPanelBehaviour::ShowPanel() { startRoutine(ActivateDelay()); }

engine::Routine EndPanelBehaviour::ActivateDelay() {
  co_await engine::wait::seconds(delayToShowEndPanel->get());
  bool won = false;
  // Tested after the wait, not before it, so a gameState connected during the delay still counts.
  if (!gameState) {
    // A panel that was never connected still shows one of its screens.
    engine::Log::error(kMissingStateError);
    // With no flag to read, a draw of 0 or 1 decides, and 1 means a win.
    won = engine::Random::rangeInt(0, 1) == 1;
  } else {
    won = gameState->get();
  }
  if (won) OnActivateWinScreen->raise();
  else OnActivateLoseScreen->raise();
}

void EndPanelBehaviour::describe(engine::TypeBuilder<EndPanelBehaviour>& t) {
  t.field("winPanel", &EndPanelBehaviour::winPanel)
      .field("losePanel", &EndPanelBehaviour::losePanel)
      .field("gameState", &EndPanelBehaviour::gameState)
      .field("delayToShowEndPanel", &EndPanelBehaviour::delayToShowEndPanel)
      .field("OnActivateWinScreen", &EndPanelBehaviour::OnActivateWinScreen)
      .field("OnActivateLoseScreen", &EndPanelBehaviour::OnActivateLoseScreen)
      .method("ShowPanel", &EndPanelBehaviour::ShowPanel);
}
