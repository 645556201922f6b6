#pragma once
// The game-flow manager of the main scene: a level that has loaded starts gameplay, and
// closing the end panel asks for the next level after a win or for the same level again.
#include "gameplay/BaseGameManager.h"

class GameManager final : public BaseGameManager {
  ENGINE_COMPONENT(GameManager, BaseGameManager)

public:
  void OnLevelLoaded();
  void OnHideEndGamePanel();

  static void describe(engine::TypeBuilder<GameManager>& t) {
    t.method("OnLevelLoaded", &GameManager::OnLevelLoaded).method("OnHideEndGamePanel", &GameManager::OnHideEndGamePanel);
  }
};
