#pragma once
// Where level requests are made: at the start it hands the level list to the save manager
// and the loader and requests the current level; afterwards it turns "next level" and
// "again" into requests. For testing it can force the level a run starts with and switch
// tutorial skipping.
#include "engine/core/Component.h"
#include "level/LevelSaveManager.h"
#include "shared/IntList.h"
#include "shared/IntRef.h"
#include "shared/IntSignal.h"
#include "shared/ObjectList.h"
#include "shared/Signal.h"

class LevelManagerDebugger final : public engine::Component {
  ENGINE_COMPONENT(LevelManagerDebugger, engine::Component)

public:
  engine::Ref<ObjectList> levelSet;
  IntRef currentLevel;
  engine::Ref<IntSignal> requestLevel;
  engine::Ref<Signal> unlockedNewLevel;
  bool skipLevels = false;
  engine::Ref<IntList> skippableLevelsIndex;
  bool forceLevel = false;
  int forceLevelIndex = 0;

  bool SkipLevels() const { return skipLevels; }
  void SetSkipLevels(bool value);

  void NextLevelRaise();
  void ReloadLevelRaise();

  void onFirstFrame() override;

  static void describe(engine::TypeBuilder<LevelManagerDebugger>& t);

private:
  engine::Ref<LevelSaveManager> saveManager;
};
