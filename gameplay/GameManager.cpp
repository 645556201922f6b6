/*
 * Reads gameState as the panel closes to choose which request to raise.
 */
#include "gameplay/GameManager.h"

void GameManager::OnLevelLoaded() { StartGameplay(); }

void GameManager::OnHideEndGamePanel() {
  if (gameState->get()) RequestNextLevel->raise();
  else RequestReloadLevel->raise();
}
