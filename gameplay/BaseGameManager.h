#pragma once
// The common contract of game-flow managers: one shared outcome flag and the events of a
// level's moments. Derived managers add the entry points that scene data calls.
#include "engine/core/Component.h"
#include "shared/SharedBool.h"
#include "shared/Signal.h"

class BaseGameManager : public engine::Component {
  ENGINE_COMPONENT(BaseGameManager, engine::Component)

public:
  // Gameplay of a level starts: the outcome is open again.
  virtual void StartGameplay();
  virtual void LevelWin();
  virtual void LevelFail();
  // A retry leaves the outcome as it was, so retrying after a win still moves on.
  virtual void LevelRetry();

  static void describe(engine::TypeBuilder<BaseGameManager>& t);

protected:
  BaseGameManager() = default;

  // Each event is optional: a manager without one still keeps the outcome flag.
  engine::Ref<Signal> OnGameplayStart;
  engine::Ref<Signal> OnLevelWin;
  engine::Ref<Signal> OnLevelFail;
  engine::Ref<Signal> OnLevelRetry;
  engine::Ref<Signal> RequestNextLevel;
  engine::Ref<Signal> RequestReloadLevel;
  engine::Ref<SharedBool> gameState;
};
