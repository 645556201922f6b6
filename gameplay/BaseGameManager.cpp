/*
 * Writes a level's start, win or failure into the shared gameState flag, then raises that moment's
 * signal if one is assigned; a retry skips the flag.
 */
#include "gameplay/BaseGameManager.h"

void BaseGameManager::StartGameplay() {
  // Set before the signal, so listeners read the new outcome. Unlike the signals, gameState must
  // be assigned.
  gameState->set(false);
  if (OnGameplayStart) OnGameplayStart->raise();
}

void BaseGameManager::LevelWin() {
  gameState->set(true);
  if (OnLevelWin) OnLevelWin->raise();
}

void BaseGameManager::LevelFail() {
  // The same value as at the start: the flag alone cannot tell a failed level from one in play.
  gameState->set(false);
  if (OnLevelFail) OnLevelFail->raise();
}

void BaseGameManager::LevelRetry() {
  if (OnLevelRetry) OnLevelRetry->raise();
}

void BaseGameManager::describe(engine::TypeBuilder<BaseGameManager>& t) {
  t.field("OnGameplayStart", &BaseGameManager::OnGameplayStart)
      .field("OnLevelWin", &BaseGameManager::OnLevelWin)
      .field("OnLevelFail", &BaseGameManager::OnLevelFail)
      .field("OnLevelRetry", &BaseGameManager::OnLevelRetry)
      .field("RequestNextLevel", &BaseGameManager::RequestNextLevel)
      .field("RequestReloadLevel", &BaseGameManager::RequestReloadLevel)
      .field("gameState", &BaseGameManager::gameState)
      .method("StartGameplay", &BaseGameManager::StartGameplay)
      .method("LevelWin", &BaseGameManager::LevelWin)
      .method("LevelFail", &BaseGameManager::LevelFail)
      .method("LevelRetry", &BaseGameManager::LevelRetry);
}
